// What the container tests share: the test component library registered
// for the tags Fx and Button, a form view on the headless display, the
// program's side and a container that shows its form in the view, and
// helpers to build forms and read their script's globals.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "osl/display/display.h"
#include "ze_codepage.h"
#include "ze_platformglobal.h"
#include "ze_win32container.h"
#include "ze_win32formview.h"

inline const bool kContainerTestsHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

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

class Win32ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        osl::display::Install();
        Ze_DOMElement registry;
        registry.tag = u"Container";
        for (const char16_t* tag : {u"Fx", u"Button"}) {
            Ze_DOMElement entry;
            entry.tag = u"Component";
            entry.attrs.AddStr(Ze_WString(u"Id"), Ze_WString(tag), 0);
            entry.attrs.AddStr(Ze_WString(u"Name"), Ze_WString(u"FxComponent"), 0);
            entry.attrs.AddStr(Ze_WString(u"Module"), Ze_WString(u"FxComponent"), 0);
            registry.children.Add(entry, nullptr);
        }
        application.SetContainerElement(registry);
        shell.mainWindow = view.GetHandle();
        view.Attach(&container);
        container.Init(&application, Ze_WString());
        Ze_NamedStrList env;
        env.AddStr(Ze_WString(u"Version"), Ze_WString(u"1000"), 0);
        (void)container.InitContainer(view.GetHandle(), Ze_WString(ZE_COMPONENT_FIXTURE_DIR), &env);
    }
    void TearDown() override { view.Attach(nullptr); }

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

    Ze_PlatformGlobal application;
    Ze_Win32Shell shell;
    Ze_Win32FormView view{u"test", 320, 240};
    Ze_Win32Container container{shell};
};
