// The type names in the order they are matched; the first match wins.
// Types whose component is not built yet answer null, as an unknown name
// does, so a form that uses them is built without them.
#include "comctl_types.h"

#include <iterator>

#include "button.h"
#include "combo.h"
#include "edit.h"
#include "listbox.h"
#include "ze_text.h"

namespace {
using Factory = std::unique_ptr<Ze_Component> (*)();

template <class T>
std::unique_ptr<Ze_Component> Make() {
    return std::make_unique<T>();
}

// Not built yet: the spin edit, masked edit, label, shape, check box,
// file object, file dialog, radio group and text area.
std::unique_ptr<Ze_Component> NotBuilt() {
    return nullptr;
}

struct TypeRow {
    const char16_t* name;
    Factory make;
};

constexpr TypeRow kTypes[] = {
    {u"ZeSpin", &NotBuilt},          {u"ZeMaskEdit", &NotBuilt},        {u"ZeButton", &Make<Ze_Button>},
    {u"ZeStatic", &NotBuilt},        {u"ZeEdit", &Make<Ze_Edit>},       {u"ZeShape", &NotBuilt},
    {u"ZeCheckBox", &NotBuilt},      {u"ZeComFile", &NotBuilt},         {u"ZeFileDialog", &NotBuilt},
    {u"ZeFile", &NotBuilt},          {u"ZeListBox", &Make<Ze_ListBox>}, {u"ZeList", &Make<Ze_ListBox>},
    {u"ZeComboEx", &Make<Ze_Combo>}, {u"ZeRadio", &NotBuilt},           {u"ZeTextArea", &NotBuilt},
};
}  // namespace

std::unique_ptr<Ze_Component> ZeComCtlCreateComponent(const char16_t* typeName) {
    if (typeName == nullptr)
        return nullptr;
    for (const TypeRow& row : kTypes)
        if (ze_stricmpW(typeName, row.name) == 0)
            return row.make();
    return nullptr;
}
