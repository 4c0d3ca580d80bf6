// What the combo and list box tests share: a form whose window reflects
// notifications, an inner dataset "ds" with the columns code, name and
// other holding A/Apple, B/Bee, C/Cat, and readers of the recorded events.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control_form_test_support.h"
#include "osl/controls/controls.h"
#include "ze_component_tables.h"
#include "ze_context_codes.h"
#include "ze_dataset.h"

namespace item_testing {

using RowsDatasetComp = control_testing::ViewDatasetComp;

using AttributePairs = std::vector<std::pair<const char16_t*, const char16_t*>>;

class ItemControlTest : public control_testing::ControlFormTest {
protected:
    void SetUp() override {
        ControlFormTest::SetUp();
        for (const char16_t* column : {u"code", u"name", u"other"})
            data.AddColumn(column, ZE_COL_STRING, 0, 1);
        AddRow(u"A", u"Apple");
        AddRow(u"B", u"Bee");
        AddRow(u"C", u"Cat");
        (void)datasetComp.SetRowPosition(0);
        context.dataset = &datasetComp;
        MakeFocusTarget(200);
    }
    int AddRow(const char16_t* code, const char16_t* name) {
        const int row = data.AppendRow(0);
        data.SetColumn(row, u"code", Ze_WString(code));
        data.SetColumn(row, u"name", Ze_WString(name));
        data.SetColumn(row, u"other", Ze_WString(u"x"));
        return row;
    }
    // Creates `component` as `id` (window `controlId`) from the attributes
    // after a common geometry `height` high; answers the creation's result.
    Ze_Result Create(Ze_Component& component, const AttributePairs& attrs, const char16_t* height = u"22",
                     const char16_t* id = u"c1", int controlId = 10) {
        Ze_NamedStrList list = Attributes({{u"Left", u"10"}, {u"Top", u"10"}, {u"Width", u"120"}, {u"Height", height}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        (void)component.InitObject(&context);
        Ze_Result result = component.SuperCreateComponent(id, &list, nullptr, controlId, 0);
        context.events.clear();
        return result;
    }
    static osl::HWND WindowOf(Ze_Component& component) {
        return static_cast<osl::HWND>(const_cast<void*>(component.GetHandle()));
    }
    // The item texts of a list window, read with its class's count, text
    // length and text messages.
    static std::vector<std::string> ItemTexts(osl::HWND window, osl::UINT countMessage, osl::UINT lengthMessage,
                                              osl::UINT textMessage) {
        std::vector<std::string> items;
        const auto count = static_cast<int>(osl::SendMessage(window, countMessage, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::u16string text(static_cast<std::size_t>(osl::SendMessage(window, lengthMessage, i, 0)), u'\0');
            osl::SendMessage(window, textMessage, i, reinterpret_cast<osl::LPARAM>(text.data()));
            items.push_back(Utf8(Ze_WString(text.c_str())));
        }
        return items;
    }
    std::string Read(Ze_Component& component, const char16_t* name) {
        Ze_Variant out;
        (void)component.GetProperty(&context, name, nullptr, out);
        return Utf8(out.ToString());
    }
    Ze_Result Write(Ze_Component& component, const char16_t* name, const Ze_Variant& value) {
        return component.SetProperty(&context, name, nullptr, value);
    }
    // The codes of the results handed to the form's OnError.
    std::vector<int> Errors() const { return FormErrorCodes(); }

    Ze_Dataset data;
    RowsDatasetComp datasetComp{&data};
};

}  // namespace item_testing
