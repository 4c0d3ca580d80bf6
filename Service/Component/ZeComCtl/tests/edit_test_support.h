// What the edit tests share: an edit on a form whose window reflects
// notifications back, a dataset "ds" with a column "name" holding "Ann",
// a second window to move the focus to, and readers of the recorded events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edit.h"
#include "osl/controls/controls.h"
#include "osl/ui/input.h"
#include "reflecting_form_test_support.h"
#include "ze_dataset.h"

namespace edit_testing {

// Id under which the CanChange question is recorded in context.events. mask_edit_test.cpp also
// uses it as the key into context.answers, where an answer of 0 makes the control put the old
// value back.
inline constexpr int kCanChange = 99902;

// A dataset component as bindings see it: the view of a dataset with one
// column "name" holding "Ann".
class NameDatasetComp : public Ze_DatasetComp {
public:
    // Takes the dataset by pointer and does not own it, so the dataset has to outlive this object.
    explicit NameDatasetComp(Ze_Dataset* data) { SetDataset(data); }
    // This override and the three after it do nothing and return a default Ze_Result. What a
    // binding can see comes from the base class: the dataset set above and the row chosen with
    // SetRowPosition.
    Ze_Result GetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override { return {}; }
    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, const Ze_Variant&) override {
        return {};
    }
    Ze_Result CreateComponent(const char16_t*, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) override {
        return {};
    }
    Ze_Result Action(const char16_t*, int, const Ze_VariantList*, Ze_Variant*) override { return {}; }
};

// A test calls MakeEdit first, since Window, Focus, Leave's counterpart Type and Text work on the
// edit it creates. It then drives the window with messages and reads what the form recorded in
// context.events.
class EditTest : public ReflectingFormTest {
protected:
    // The base goes first because the focus target below is created as a child of context.window.
    void SetUp() override {
        ReflectingFormTest::SetUp();
        data.AddColumn(u"name", ZE_COL_STRING, 0, 1);
        const int row = data.AppendRow(0);
        data.SetColumn(row, u"name", Ze_WString(u"Ann"));
        (void)datasetComp.SetRowPosition(row);
        // Set before a test can call MakeEdit, which hands the context to the new edit.
        context.dataset = &datasetComp;
        osl::InitCommonControls();
        other = osl::CreateWindowEx(0, osl::WC_EDIT, u"", osl::WS_CHILD | osl::WS_VISIBLE, 0, 100, 50, 20,
                                    context.window, nullptr, nullptr, nullptr);
    }
    // The edit is destroyed while the form it was created on still exists. The check covers a test
    // that stopped before making an edit.
    void TearDown() override {
        if (edit)
            (void)edit->DestroyComponent();
        edit.reset();
        ReflectingFormTest::TearDown();
    }
    void MakeEdit(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs) {
        MakeEditFrom(std::vector<std::pair<const char16_t*, const char16_t*>>(attrs));
    }
    // The default size goes in first and the test's own attributes after it. A failing ASSERT
    // leaves this helper but not the calling test, which then goes on with an edit whose creation
    // failed.
    void MakeEditFrom(const std::vector<std::pair<const char16_t*, const char16_t*>>& attrs) {
        Ze_NamedStrList list = Attributes({{u"Width", u"120"}, {u"Height", u"24"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        edit = std::make_unique<Ze_Edit>();
        (void)edit->InitObject(&context);
        ASSERT_EQ(edit->SuperCreateComponent(u"e1", &list, nullptr, 10, 0).GetLastCode(), 0);
        // Drops what creation recorded, so counts and event orders start with the test's own
        // actions.
        context.events.clear();
    }
    osl::HWND Window() const { return static_cast<osl::HWND>(const_cast<void*>(edit->GetHandle())); }
    void Focus() { osl::SetFocus(Window()); }
    void Leave() { osl::SetFocus(other); }
    // Sends one WM_CHAR per UTF-16 unit and waits for each to be handled, so the text can be read
    // right after the call. It does not move the focus; call Focus first where that matters.
    void Type(const std::u16string& text) {
        for (char16_t c : text)
            osl::SendMessage(Window(), osl::WM_CHAR, c, 1);
    }
    std::vector<int> EventIds() const {
        std::vector<int> ids;
        for (const RecordedEvent& e : context.events)
            ids.push_back(e.eventId);
        return ids;
    }
    // Searches from the newest event backwards. The result points into context.events, so read it
    // before the events are cleared or more are recorded; it is null when the event did not occur.
    const RecordedEvent* Last(int eventId) const {
        for (auto it = context.events.rbegin(); it != context.events.rend(); ++it)
            if (it->eventId == eventId)
                return &*it;
        return nullptr;
    }
    int Count(int eventId) const {
        int n = 0;
        for (const RecordedEvent& e : context.events)
            n += e.eventId == eventId ? 1 : 0;
        return n;
    }
    std::string Text() const { return Utf8(edit->GetText()); }

    // Declared before datasetComp, which keeps its address: members are destroyed in reverse
    // order, so the dataset goes last.
    Ze_Dataset data;
    NameDatasetComp datasetComp{&data};
    std::unique_ptr<Ze_Edit> edit;
    osl::HWND other = nullptr;
};

}  // namespace edit_testing
