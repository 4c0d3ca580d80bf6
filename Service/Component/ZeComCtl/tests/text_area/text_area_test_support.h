// What the text area tests share: a text area on a form whose window
// reflects notifications back, a dataset "ds" with a column "name" holding
// "Ann", a second window to move the focus to, and readers of the recorded
// events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edit/edit_test_support.h"
#include "text_area/text_area.h"

namespace text_area_testing {

class TextAreaTest : public edit_testing::EditTest {
protected:
    void TearDown() override {
        if (area)
            (void)area->DestroyComponent();
        area.reset();
        EditTest::TearDown();
    }
    void MakeArea(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs) {
        Ze_NamedStrList list = Attributes({{u"Width", u"160"}, {u"Height", u"80"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        if (area)
            (void)area->DestroyComponent();
        area = std::make_unique<Ze_TextArea>();
        (void)area->InitObject(&context);
        ASSERT_EQ(area->SuperCreateComponent(u"a1", &list, nullptr, 11, 0).GetLastCode(), 0);
        context.events.clear();
    }
    osl::HWND AreaWindow() const { return static_cast<osl::HWND>(const_cast<void*>(area->GetHandle())); }
    void FocusArea() { osl::SetFocus(AreaWindow()); }
    void TypeInArea(const std::u16string& text) {
        for (char16_t c : text)
            osl::SendMessage(AreaWindow(), osl::WM_CHAR, c, 1);
    }
    std::string AreaText() const { return Utf8(area->GetText()); }
    std::u16string Shown() const {
        std::u16string text(static_cast<std::size_t>(osl::GetWindowTextLength(AreaWindow())) + 1, u'\0');
        text.resize(
            static_cast<std::size_t>(osl::GetWindowText(AreaWindow(), text.data(), static_cast<int>(text.size()))));
        return text;
    }
    Ze_Result Call(const char16_t* method, std::initializer_list<Ze_Variant> args, Ze_Variant* ret = nullptr) {
        Ze_VariantList list;
        for (const Ze_Variant& a : args)
            list.Add(a);
        return area->Action(method, 3, args.size() == 0 ? nullptr : &list, ret);
    }

    std::unique_ptr<Ze_TextArea> area;
};

}  // namespace text_area_testing
