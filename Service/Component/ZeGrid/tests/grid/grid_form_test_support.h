// A grid on a test form: creation from attributes and contents, property
// and method calls by name, and the codes of a result's messages.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control_form_test_support.h"
#include "grid/grid.h"
#include "grid_test_support.h"
#include "ze_dataset.h"

namespace grid_testing {

using AttributePairs = std::vector<std::pair<const char16_t*, const char16_t*>>;

// Lists the codes in message order; a result without a message list gives an empty vector. The
// cast lets them compare with unsigned literals such as 0x83b01004, which exceed the range of int.
inline std::vector<unsigned> Codes(const Ze_Result& result) {
    std::vector<unsigned> codes;
    const Ze_MessageList* list = result.GetMessageList();
    for (int i = 0; list != nullptr && i < list->Count(); ++i)
        codes.push_back(static_cast<unsigned>(list->GetItem(i)->code));
    return codes;
}

// Tests call Make first, since Read, Write and Call use the grid pointer unchecked.
class GridFormTest : public control_testing::ControlFormTest {
protected:
    // The base must be set up first, because its context then receives the dataset component. The
    // three rows differ in NAME but share AGE 30, and the row position starts at 0.
    void SetUp() override {
        ControlFormTest::SetUp();
        data.AddColumn(u"NAME", ZE_COL_STRING, 50, 0);
        data.AddColumn(u"AGE", ZE_COL_INT, 3, 0);
        data.AddColumn(u"PIC", ZE_COL_BLOB, 0, 0);
        for (const char16_t* name : {u"Ann", u"Bob", u"Cy"}) {
            const int row = data.AppendRow(0);
            data.SetColumn(row, u"NAME", Ze_WString(name));
            data.SetColumn(row, u"AGE", Ze_WString(u"30"));
        }
        (void)datasetComp.SetRowPosition(0);
        context.dataset = &datasetComp;
    }
    void TearDown() override {
        // A test may have destroyed and reset the grid itself, or never made one. The component
        // must go before the base takes down the form.
        if (grid)
            (void)grid->DestroyComponent();
        grid.reset();
        ControlFormTest::TearDown();
    }
    // Creates the grid from the attributes, with contents from xml (none
    // when null); answers the creation's result.
    Ze_Result Make(const AttributePairs& attrs, const char16_t* xml = nullptr) {
        grid = std::make_unique<Ze_Grid>();
        Ze_NamedStrList list = Attributes({{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"200"}, {u"Height", u"100"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        Ze_XmlDOM element(1, 1, 0);
        if (xml != nullptr) {
            const Ze_WString text(xml);
            (void)element.Load(text, text.GetLength());
        }
        (void)grid->InitObject(&context);
        // InitObject has to come first so that creation can use the context.
        return grid->SuperCreateComponent(u"g1", &list, element.GetItem(0), 20, 0);
    }
    std::string Read(const char16_t* name) {
        // The result code is dropped, so a test of a failing read calls GetProperty itself.
        Ze_Variant out;
        (void)grid->GetProperty(&context, name, nullptr, out);
        return Text8(out);
    }
    Ze_Result Write(const char16_t* name, const Ze_Variant& value) {
        return grid->SetProperty(&context, name, nullptr, value);
    }
    Ze_Result Call(const char16_t* name, std::vector<Ze_Variant> args, Ze_Variant* ret = nullptr) {
        Ze_VariantList list;
        for (const Ze_Variant& a : args)
            list.Add(a);
        // The 3 marks a method call; ret may stay null when the answer is of no interest.
        return grid->Action(name, 3, &list, ret);
    }

    // Declared before its users: members are destroyed in reverse order, so the grid goes first
    // and the data last.
    Ze_Dataset data;
    control_testing::ViewDatasetComp datasetComp{&data};
    std::unique_ptr<Ze_Grid> grid;
};

}  // namespace grid_testing
