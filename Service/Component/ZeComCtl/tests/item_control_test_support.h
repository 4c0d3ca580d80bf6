// What the combo and list box tests share: a form whose window reflects
// notifications, an inner dataset "ds" with the columns code, name and
// other holding A/Apple, B/Bee, C/Cat, and readers of the recorded events.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "osl/controls/controls.h"
#include "reflecting_form_test_support.h"
#include "ze_component_tables.h"
#include "ze_context_codes.h"
#include "ze_dataset.h"

namespace item_testing {

// A dataset component as bindings see it: a view of the test's rows.
class RowsDatasetComp : public Ze_DatasetComp {
public:
    // Takes the dataset by pointer without owning it, so the dataset has to outlive this object.
    explicit RowsDatasetComp(Ze_Dataset* data) { SetDataset(data); }
    Ze_Result GetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override { return {}; }
    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, const Ze_Variant&) override {
        return {};
    }
    Ze_Result CreateComponent(const char16_t*, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) override {
        return {};
    }
    Ze_Result Action(const char16_t*, int, const Ze_VariantList*, Ze_Variant*) override { return {}; }
};

using AttributePairs = std::vector<std::pair<const char16_t*, const char16_t*>>;

// A test creates its control with Create, changes it through Write, window messages or dataset
// callbacks, and checks it with Read and the event readers. The control itself belongs to the
// derived fixture, which has to destroy it before this class's TearDown removes the form.
class ItemControlTest : public ReflectingFormTest {
protected:
    void SetUp() override {
        ReflectingFormTest::SetUp();
        for (const char16_t* column : {u"code", u"name", u"other"})
            data.AddColumn(column, ZE_COL_STRING, 0, 1);
        // Codes and row numbers line up, A at 0, B at 1 and C at 2, and the tests rely on that
        // when they compare an index.
        AddRow(u"A", u"Apple");
        AddRow(u"B", u"Bee");
        AddRow(u"C", u"Cat");
        (void)datasetComp.SetRowPosition(0);
        // Has to be in place before Create, because a control may load its items from the dataset
        // while it is being created.
        context.dataset = &datasetComp;
        osl::InitCommonControls();
        // Created on the form so that a test can take the focus away from its control.
        other = osl::CreateWindowEx(0, osl::WC_EDIT, u"", osl::WS_CHILD | osl::WS_VISIBLE, 0, 200, 50, 20,
                                    context.window, nullptr, nullptr, nullptr);
    }
    // Changes the dataset alone and tells no control about it. A test that wants the new row shown
    // calls the control's OnRowInserted afterwards, with the index returned here.
    int AddRow(const char16_t* code, const char16_t* name) {
        const int row = data.AppendRow(0);
        data.SetColumn(row, u"code", Ze_WString(code));
        data.SetColumn(row, u"name", Ze_WString(name));
        data.SetColumn(row, u"other", Ze_WString(u"x"));
        return row;
    }
    // Creates `component` from the attributes after a common geometry;
    // answers the creation's result.
    Ze_Result Create(Ze_Component& component, const AttributePairs& attrs) {
        // The geometry comes first and the test's attributes are appended, so the control has a
        // size even when attrs is empty.
        Ze_NamedStrList list = Attributes({{u"Left", u"10"}, {u"Top", u"10"}, {u"Width", u"120"}, {u"Height", u"22"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        (void)component.InitObject(&context);
        Ze_Result result = component.SuperCreateComponent(u"c1", &list, nullptr, 10, 0);
        // Events fired during creation are dropped, errors sent to OnError among them. A fault in
        // creation has to be read from the returned result, not from Errors().
        context.events.clear();
        return result;
    }
    static osl::HWND WindowOf(Ze_Component& component) {
        return static_cast<osl::HWND>(const_cast<void*>(component.GetHandle()));
    }
    // Ignores the result code, so a failed read shows up as an unexpected text. Use GetProperty
    // directly to check the code.
    std::string Read(Ze_Component& component, const char16_t* name) {
        Ze_Variant out;
        (void)component.GetProperty(&context, name, nullptr, out);
        return Utf8(out.ToString());
    }
    // Returns the result unchecked, because some tests write values that are meant to find no
    // match.
    Ze_Result Write(Ze_Component& component, const char16_t* name, const Ze_Variant& value) {
        return component.SetProperty(&context, name, nullptr, value);
    }
    int Count(int eventId) const {
        int n = 0;
        for (const RecordedEvent& e : context.events)
            n += e.eventId == eventId ? 1 : 0;
        return n;
    }
    // Searches backwards, so the newest event with this id is found. The pointer leads into
    // context.events and must be used before Create clears them; null means no such event.
    const RecordedEvent* Last(int eventId) const {
        for (auto it = context.events.rbegin(); it != context.events.rend(); ++it)
            if (it->eventId == eventId)
                return &*it;
        return nullptr;
    }
    // The codes of the results handed to the form's OnError.
    std::vector<int> Errors() const {
        std::vector<int> codes;
        // The test for empty args comes before args[0] is read. std::stoi throws if that first
        // argument is not a number.
        for (const RecordedEvent& e : context.events)
            if (Utf8(e.sender) == "form" && e.eventId == ze_FormOnError && !e.args.empty())
                codes.push_back(std::stoi(e.args[0]));
        return codes;
    }

    // Declared before datasetComp, which holds its address, so that it is destroyed after it.
    Ze_Dataset data;
    RowsDatasetComp datasetComp{&data};
    osl::HWND other = nullptr;
};

}  // namespace item_testing
