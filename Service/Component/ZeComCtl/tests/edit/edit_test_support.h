// What the edit tests share: an edit on a form whose window reflects
// notifications back, a dataset "ds" with a column "name" holding "Ann",
// a second window to move the focus to, and readers of the recorded events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "control_form_test_support.h"
#include "edit/edit.h"
#include "osl/controls/controls.h"
#include "osl/ui/input.h"
#include "ze_dataset.h"

namespace edit_testing {

// Under this id the context records the question asked before a commit, and a test stores its
// answer to that question under the same id.
inline constexpr int kCanChange = 99902;

using NameDatasetComp = control_testing::ViewDatasetComp;

class EditTest : public control_testing::ControlFormTest {
protected:
    void SetUp() override {
        ControlFormTest::SetUp();
        data.AddColumn(u"name", ZE_COL_STRING, 0, 1);
        // This row is made the current one below, which is why a bound edit starts with Ann.
        const int row = data.AppendRow(0);
        data.SetColumn(row, u"name", Ze_WString(u"Ann"));
        (void)datasetComp.SetRowPosition(row);
        context.dataset = &datasetComp;
        MakeFocusTarget(100);
    }
    void TearDown() override {
        if (edit)
            (void)edit->DestroyComponent();
        edit.reset();
        ControlFormTest::TearDown();
    }
    void MakeEdit(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs) {
        MakeEditFrom(std::vector<std::pair<const char16_t*, const char16_t*>>(attrs));
    }
    // Replaces the pointer without calling DestroyComponent, so a test that makes a second edit
    // destroys the first itself. The return type has to be void for ASSERT_EQ, which on failure
    // leaves this function only and not the test.
    void MakeEditFrom(const std::vector<std::pair<const char16_t*, const char16_t*>>& attrs) {
        Ze_NamedStrList list = Attributes({{u"Width", u"120"}, {u"Height", u"24"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        edit = std::make_unique<Ze_Edit>();
        (void)edit->InitObject(&context);
        ASSERT_EQ(edit->SuperCreateComponent(u"e1", &list, nullptr, 10, 0).GetLastCode(), 0);
        // Events recorded while the edit was created are dropped, so the tests count from here.
        context.events.clear();
    }
    osl::HWND Window() const { return static_cast<osl::HWND>(const_cast<void*>(edit->GetHandle())); }
    void Focus() { osl::SetFocus(Window()); }
    void Leave() { osl::SetFocus(other); }
    void Type(const std::u16string& text) {
        for (char16_t c : text)
            osl::SendMessage(Window(), osl::WM_CHAR, c, 1);
    }
    std::string Text() const { return Utf8(edit->GetText()); }

    Ze_Dataset data;
    // It is given the address of the dataset, so the dataset is declared before it and outlives
    // it.
    NameDatasetComp datasetComp{&data};
    std::unique_ptr<Ze_Edit> edit;
};

}  // namespace edit_testing
