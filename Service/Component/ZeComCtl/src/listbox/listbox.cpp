// The list box component: its tables, its few own properties, its creation
// and the dataset events, which go to the item binding.
#include "listbox/listbox.h"

#include "listbox/listbox_window.h"
#include "shared/comctl_rows.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"

namespace {
enum ListBoxEventId : int { kOnBeginDrag = 1, kOnCancelDrag = 2, kOnDragging = 3, kOnDropped = 4 };

// clang-format off
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kHeight,
    ze_rows::kWidth,
    ze_rows::kColor,
    control_rows::kWhiteBkColor,
    {ZE_PROP_DISABLEBKCOLOR, u"DisableBKColor", -1, 0, 0, 7, u"", u"WHITE", 0, u"DISABLEBKCOLOR Property"},
    ze_rows::kEnable,
    ze_rows::kVisible,
    comctl_rows::kIndex,
    ze_rows::kBindDataset,
    ze_rows::kColumn,
    control_rows::kValueDefault,
    ze_rows::kRedraw,
    ze_rows::kFontName,
    ze_rows::kFontSize,
    ze_rows::kBorder,
    comctl_rows::InnerDataset(kZeInnerDataset),
    comctl_rows::CodeColumn(kZeCodeColumn),
    comctl_rows::DataColumn(kZeDataColumn),
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    ze_rows::kToolTipText,
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kSetFocus,
    ze_rows::kMoveWindow,
    ze_rows::kSetFont,
    ze_rows::kIsComposite,
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    comctl_rows::kOnItemChanged,
    ze_rows::kOnFocus,
    ze_rows::kOnKillFocus,
    {ZE_EVENT_ONDBLCLICK, u"OnDblClick", -1, 0, 0, u"OnDblClick(obj,strCode,strText,nOldIndex,nNewIndex)"},
    {kOnBeginDrag, u"OnBeginDrag", -1, 0, 0, u"OnBeginDrag(obj,row)"},
    {kOnCancelDrag, u"OnCancelDrag", -1, 0, 0, u"OnCancelDrag(obj,row)"},
    {kOnDragging, u"OnDragging", -1, 0, 0, u"OnDragging(obj,row)"},
    {kOnDropped, u"OnDropped", -1, 0, 0, u"OnDropped(obj,row)"},
    ze_rows::kOnRButtonDown,
    ze_rows::kOnMouseOver,
    ze_rows::kOnMouseOut,
};
// clang-format on
}  // namespace

Ze_ListBox::Ze_ListBox() : Ze_ItemControl(kProperties, kMethods, kEvents) {}

Ze_ListBox::~Ze_ListBox() = default;

// Clears the items together with the remembered selection text. The border set here is the same
// "FLAT" that GetDefaultBorderValue reports, so the two have to change together.
Ze_Result Ze_ListBox::OnDefaultProperty() {
    ResetItems();
    m_items.ClearSelectedText();
    SetBorder(Ze_Variant(u"FLAT"));
    return {};
}

Ze_Result Ze_ListBox::GetDefaultBorderValue(Ze_WString& border) {
    border = u"FLAT";
    return {};
}

Ze_Result Ze_ListBox::CreateComponent(const char16_t* id, const Ze_NamedStrList*, const Ze_DOMElement*, int controlId,
                                      int designTime) {
    // MakeNative runs as an argument, so the native part and its window have been attempted before
    // FinishCreate starts. The attribute list and the element are not used.
    return FinishCreate(id, MakeNative<Ze_ListBoxWin32>(controlId), designTime);
}

Ze_Result Ze_ListBox::OnBeforeInit() {
    // The load's result is returned as the result of this step, so a failed load is passed on to
    // the caller.
    return m_items.LoadItems(1);
}

Ze_Result Ze_ListBox::DestroyNativeWindow() {
    // Only the item binding is released here. A failure gets the component's id added to its
    // messages and is still returned.
    Ze_Result result = m_items.Unregister();
    if (Failed(result))
        result.AddMsg(ze_ErrDestroyComponent, GetID());
    return result;
}

Ze_Result Ze_ListBox::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    // The properties shared through the item binding are tried first; an empty answer means the id
    // is not one of them and falls through to the code below.
    if (auto shared = SetItemProperty(id, value))
        return *shared;
    // The border is passed on only once the window lives, and the call still ends in -1, so the
    // caller sees the id as not taken here. Ze_ListBoxWin32 ignores the code, because it reads the
    // border when it creates the window.
    if (id == ZE_PROP_BORDER && IsLive())
        m_native->SetBorder(value.ToInteger());
    return Ze_Result(-1);
}

Ze_Result Ze_ListBox::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    if (auto shared = GetItemProperty(id, out))
        return *shared;
    return Ze_Result(-1);
}

Ze_Result Ze_ListBox::OnRowInserted(const char16_t* datasetId, int, int) {
    // The position and the number of rows are dropped: the binding learns only which dataset
    // changed, so it cannot patch in single rows from this call.
    return m_items.OnRowsChanged(datasetId);
}
