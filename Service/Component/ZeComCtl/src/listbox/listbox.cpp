// The list box component: its tables, its few own properties, its creation
// and the dataset events, which go to the item binding.
#include "listbox/listbox.h"

#include <iterator>

#include "listbox/listbox_window.h"
#include "shared/comctl_rows.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"
#include "ze_context_codes.h"

namespace {
enum ListBoxPropertyId : int { kInnerDataset = 0, kCodeColumn = 1, kDataColumn = 2 };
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
    comctl_rows::InnerDataset(kInnerDataset),
    comctl_rows::CodeColumn(kCodeColumn),
    comctl_rows::DataColumn(kDataColumn),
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

bool Failed(const Ze_Result& result) {
    return result.GetLastCode() != 0;
}
}  // namespace

Ze_ListBox::Ze_ListBox() {
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), kEvents, static_cast<int>(std::size(kEvents)));
}

Ze_ListBox::~Ze_ListBox() {
    m_items.SetList(nullptr);
}

Ze_Result Ze_ListBox::OnDefaultProperty() {
    m_items.SetIndexField(-1);
    if (!m_items.InnerDataset().IsEmpty())
        m_items.ForgetNames();
    m_items.ClearValue();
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
    Ze_Result result;
    m_native = std::make_unique<Ze_ListBoxWin32>(this);
    m_items.SetList(m_native.get());
    const osl::HWND window = m_native->Create(GetRect(), GetParentWnd(), controlId);
    if (window == nullptr) {
        result.AddMsg(ze_ErrCreateComponent, id);
        return result;
    }
    if (designTime == 0) {
        result = m_items.Register();
        if (Failed(result))
            result.AddMsg(ze_ErrCreateComponent, id);
    }
    result.Set(Ze_Component::CreateComponent(window));
    if (result.GetLastCode() < 0) {
        result.AddMsg(ze_ErrCreateComponent, id);
        return result;
    }
    if (!m_items.InnerDataset().IsEmpty() && !m_items.DataColumn().IsEmpty() && !m_items.CodeColumn().IsEmpty()) {
        result.Set(m_items.LoadItems(1));
        if (Failed(result))
            result.AddMsg(ze_ErrCreateComponent, id);
    }
    return result;
}

Ze_Result Ze_ListBox::OnBeforeInit() {
    return m_items.LoadItems(1);
}

Ze_Result Ze_ListBox::DestroyNativeWindow() {
    Ze_Result result = m_items.Unregister();
    if (Failed(result))
        result.AddMsg(ze_ErrDestroyComponent, GetID());
    return result;
}

Ze_Result Ze_ListBox::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    switch (id) {
    case kInnerDataset: return m_items.WriteInnerDataset(value.ToString());
    case kCodeColumn: return m_items.WriteCodeColumn(value.ToString());
    case kDataColumn: return m_items.WriteDataColumn(value.ToString());
    case ZE_PROP_VALUE: return m_items.SetValue(value);
    case ZE_PROP_BORDER:
        if (IsInit() == 0 && m_native != nullptr)
            m_native->SetBorder(value.ToInteger());
        return Ze_Result(-1);
    case ZE_PROP_INDEX: return m_items.SetIndex(value.ToInteger());
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_ListBox::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case kInnerDataset: out = Ze_Variant(m_items.InnerDataset()); break;
    case kCodeColumn: out = Ze_Variant(m_items.CodeColumn()); break;
    case kDataColumn: out = Ze_Variant(m_items.DataColumn()); break;
    case ZE_PROP_VALUE: out = m_items.Value(); break;
    case ZE_PROP_INDEX: out = Ze_Variant(m_native != nullptr ? m_native->GetCurSel() : m_items.Index()); break;
    default: return Ze_Result(-1);
    }
    return {};
}

Ze_Result Ze_ListBox::OnLoadCompleted(const char16_t* datasetId, int, const char16_t*, int) {
    return m_items.OnLoadCompleted(datasetId);
}

Ze_Result Ze_ListBox::OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                                      const Ze_Variant* newValue, int) {
    return m_items.OnColumnChanged(datasetId, columnId, oldValue, newValue);
}

Ze_Result Ze_ListBox::OnRowInserted(const char16_t* datasetId, int, int) {
    return m_items.OnRowsChanged(datasetId);
}

Ze_Result Ze_ListBox::OnRowDeleted(const char16_t* datasetId, int, int) {
    return m_items.OnRowsChanged(datasetId);
}
