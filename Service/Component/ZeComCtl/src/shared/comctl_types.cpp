// The type names in the order they are matched; the first match wins. An
// unknown name answers null.
#include "shared/comctl_types.h"

#include "button/button.h"
#include "check_box/check_box.h"
#include "com_file/com_file.h"
#include "combo/combo.h"
#include "component_types.h"
#include "edit/edit.h"
#include "file_dialog/file_dialog.h"
#include "listbox/listbox.h"
#include "mask_edit/mask_edit.h"
#include "radio/radio.h"
#include "shape/shape.h"
#include "spin/spin.h"
#include "static/static_label.h"
#include "text_area/text_area.h"

namespace {
constexpr Ze_ComponentTypeRow kTypes[] = {
    {u"ZeSpin", &ZeMakeComponent<Ze_Spin>},
    {u"ZeMaskEdit", &ZeMakeComponent<Ze_MaskEdit>},
    {u"ZeButton", &ZeMakeComponent<Ze_Button>},
    {u"ZeStatic", &ZeMakeComponent<Ze_Static>},
    {u"ZeEdit", &ZeMakeComponent<Ze_Edit>},
    {u"ZeShape", &ZeMakeComponent<Ze_Shape>},
    {u"ZeCheckBox", &ZeMakeComponent<Ze_CheckBox>},
    {u"ZeComFile", &ZeMakeComponent<Ze_ComFile>},
    {u"ZeFileDialog", &ZeMakeComponent<Ze_FileDialog>},
    {u"ZeFile", &ZeMakeComponent<Ze_ComFile>},
    {u"ZeListBox", &ZeMakeComponent<Ze_ListBox>},
    {u"ZeList", &ZeMakeComponent<Ze_ListBox>},
    {u"ZeComboEx", &ZeMakeComponent<Ze_Combo>},
    {u"ZeRadio", &ZeMakeComponent<Ze_Radio>},
    {u"ZeTextArea", &ZeMakeComponent<Ze_TextArea>},
};
}  // namespace

std::unique_ptr<Ze_Component> ZeComCtlCreateComponent(const char16_t* typeName) {
    return ZeCreateComponentOfType(typeName, kTypes);
}
