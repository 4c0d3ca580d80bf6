// The type names in the order they are matched; the first match wins. An
// unknown name answers null.
#include "shared/comctl_types.h"

#include <iterator>

#include "button/button.h"
#include "check_box/check_box.h"
#include "com_file/com_file.h"
#include "combo/combo.h"
#include "edit/edit.h"
#include "file_dialog/file_dialog.h"
#include "listbox/listbox.h"
#include "mask_edit/mask_edit.h"
#include "radio/radio.h"
#include "shape/shape.h"
#include "spin/spin.h"
#include "static/static_label.h"
#include "text_area/text_area.h"
#include "ze_text.h"

namespace {
using Factory = std::unique_ptr<Ze_Component> (*)();

template <class T>
std::unique_ptr<Ze_Component> Make() {
    return std::make_unique<T>();
}

struct TypeRow {
    const char16_t* name;
    Factory make;
};

constexpr TypeRow kTypes[] = {
    {u"ZeSpin", &Make<Ze_Spin>},         {u"ZeMaskEdit", &Make<Ze_MaskEdit>}, {u"ZeButton", &Make<Ze_Button>},
    {u"ZeStatic", &Make<Ze_Static>},     {u"ZeEdit", &Make<Ze_Edit>},         {u"ZeShape", &Make<Ze_Shape>},
    {u"ZeCheckBox", &Make<Ze_CheckBox>}, {u"ZeComFile", &Make<Ze_ComFile>},   {u"ZeFileDialog", &Make<Ze_FileDialog>},
    {u"ZeFile", &Make<Ze_ComFile>},      {u"ZeListBox", &Make<Ze_ListBox>},   {u"ZeList", &Make<Ze_ListBox>},
    {u"ZeComboEx", &Make<Ze_Combo>},     {u"ZeRadio", &Make<Ze_Radio>},       {u"ZeTextArea", &Make<Ze_TextArea>},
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
