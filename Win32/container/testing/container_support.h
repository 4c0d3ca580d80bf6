// What the container and program tests share: the headless form host (the test
// component library registered for the tags Fx and Button, a form view,
// the program's side and a container that shows its form in the view), and
// helpers to build forms and read their script's globals.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_form_host.h"
#include "ze_codepage.h"

inline std::string Utf8(const Ze_WString& text) {
    const Ze_AString bytes(text, -1, 65001);
    const char* p = bytes;
    return p != nullptr ? std::string(p) : std::string();
}

inline std::vector<int> MessageCodes(const Ze_Result& result) {
    std::vector<int> codes;
    for (int i = 0; i < result.Count(); ++i)
        codes.push_back(result[i].code);
    return codes;
}

class Win32ContainerTest : public ::testing::Test, protected HeadlessFormHost {
protected:
    Win32ContainerTest() : HeadlessFormHost(u"test") {}

    // A form with a log variable, the script and the form's children.
    Ze_Result Load(const std::string& script, const std::string& formAttributes, const std::string& children = "") {
        const std::string document =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Variables><Var Id=\"log\" Value=\"\"/></Variables>"
            "<Script><![CDATA[" +
            script + "]]></Script><Form " + formAttributes + ">" + children + "</Form></Window>";
        return container.SetFormStream(u"file://test/form.xml", u"test/form.xml", document.data(),
                                       static_cast<long>(document.size()));
    }
    std::string Log() {
        Ze_Variant value;
        (void)container.GetScript()->GetVarValue(u"log", value);
        return Utf8(value.ToString());
    }
};
