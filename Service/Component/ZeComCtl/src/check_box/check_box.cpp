// The check box component: its tables, its own properties, and the value
// rule that keeps box, value and bound column in step for script writes and
// user clicks alike. Everything else is the base's.
#include "check_box/check_box.h"

#include <iterator>

#include "check_box/check_box_window.h"
#include "control_events.h"
#include "control_text.h"
#include "control_values.h"
#include "shared/comctl_rows.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

namespace {
// The component's own id, used by the table row and by the property switches below; the two must
// stay the same.
constexpr int kAppearance = 1;

// The id that opens a row is what SetPropertyById and GetPropertyById switch on. A new property of
// the check box's own therefore needs a row here and a case in both.
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kWidth,
    ze_rows::kHeight,
    ze_rows::kColor,
    ze_rows::kBkColor,
    ze_rows::kVisible,
    ze_rows::kEnable,
    {ZE_PROP_TEXT, u"Text", -1, 0, 0, 1, u"", u"", 0, u"TEXT Property"},
    {ZE_PROP_VALUE, u"Value", 1, 0, 0, 2, u"", u"TRUE", 0, u"VALUE Property"},
    ze_rows::kDisableBkColor,
    ze_rows::kBindDataset,
    ze_rows::kColumn,
    ze_rows::kFontName,
    ze_rows::kFontSize,
    ze_rows::kRedraw,
    comctl_rows::kAlignLeftRight,
    {kAppearance, u"Appearance", -1, 0, 0, 15, u"3D,Flat", u"3D", 0, u"Appearance Property"},
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    ze_rows::kToolTipText,
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow,
    ze_rows::kSetFocus,
    ze_rows::kSetFont,
    ze_rows::kIsComposite,
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    {ZE_EVENT_ONCLICK, u"OnClick", -1, 0, 0, u"OnClick(obj,bCheckedFlag)"},
    ze_rows::kOnFocus,
    ze_rows::kOnKillFocus,
    ze_rows::kOnKeyDown,
    ze_rows::kOnRButtonDown,
    ze_rows::kOnMouseOver,
    ze_rows::kOnMouseOut,
};
}  // namespace

Ze_CheckBox::Ze_CheckBox() {
    // The tables have static storage, so pointers to them stay valid for as long as any check box
    // exists.
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), kEvents, static_cast<int>(std::size(kEvents)));
}

Ze_CheckBox::~Ze_CheckBox() = default;

Ze_Result Ze_CheckBox::OnDefaultProperty() {
    m_align = kTextRight;
    m_value = 1;
    m_editLock = 0;
    m_text.Empty();
    m_appearance = u"3D";
    return {};
}

// The text is stored in every case, but the window follows only when live and with redraw on. A
// caption set before the window exists reaches it through GetCaption in Create.
Ze_Result Ze_CheckBox::SetText(const Ze_Variant& value) {
    m_text = value.ToString();
    if (IsLive() && GetRedraw() != 0)
        m_native->SetCaption(m_text);
    return {};
}

Ze_Result Ze_CheckBox::CreateNativeWindow(int controlId, osl::HWND& window) {
    // The part is kept even if it makes no window, so m_native alone does not prove that there is
    // one; the part's operations test their handle for that reason.
    m_native = std::make_unique<Ze_CheckBoxWin32>(this);
    window = m_native->Create(GetRect(), GetParentWnd(), controlId);
    return window != nullptr ? Ze_Result() : Ze_Result(-1);
}

Ze_Result Ze_CheckBox::OnBeforeInit() {
    Ze_Result result = Ze_Component::InitComponent();
    // The stored value goes through WriteValue so that a bound column is checked as for a script
    // write. WriteValue returns nothing, so a refusal does not show in this method's result.
    WriteValue(Ze_Variant(m_value));
    (void)SetText(Ze_Variant(m_text));
    return result;
}

bool Ze_CheckBox::BoundColumnAccepts(Ze_Result& refused) {
    if (FireOnRequestEdit(ZE_PROP_VALUE).GetLastCode() != 0) {
        // A box whose own Enable property is off is left alone, here and when the lock is lifted.
        if (GetEnable() != 0 && IsLive())
            m_native->Enable(0);
        m_editLock = 1;
        refused.AddMsg(ze_ErrCantChangeValue, GetID());
        return false;
    }
    // m_editLock remembers an earlier refusal, so the window is enabled again once, on the first
    // accepted edit after it, and not on every write.
    if (m_editLock != 0) {
        if (GetEnable() != 0 && IsLive())
            m_native->Enable(1);
        m_editLock = 0;
    }
    return true;
}

bool Ze_CheckBox::BoundValue(int& value, Ze_Result& missing) {
    Ze_Context* context = GetContext();
    Ze_DatasetComp* dataset = context != nullptr ? context->GetDatasetComp(GetDatasetID()) : nullptr;
    if (dataset == nullptr) {
        missing.AddMsg(ze_ErrNoDataset, GetDatasetID());
        return false;
    }
    // The column is tested by name before its cell is read, so a wrong bind column is reported as
    // missing.
    if (dataset->GetExprDataset()->IsColumn(GetBindColumn()) == 0) {
        missing.AddMsg(ze_ErrNoColumn, GetDatasetID(), GetBindColumn());
        return false;
    }
    const Ze_Variant& cell = dataset->GetExprDataset()->GetColumn(GetBindColumn());
    // An empty or null cell counts as checked. Writing 1 to it is therefore no change for
    // WriteValue, while writing 0 is one.
    value = cell.vt == ZE_VT_EMPTY || cell.vt == ZE_VT_NULL ? 1 : cell.ToInteger();
    return true;
}

// The column is asked and compared before anything is stored, so a refusal or a missing column
// leaves m_value and the box as they were. If the column holds 1 and newValue is 0, the box is
// cleared, then the change is announced, then OnClick fires with 0. An unbound box, or one at
// design time, keeps changed false and fires neither event.
void Ze_CheckBox::WriteValue(const Ze_Variant& value) {
    const int newValue = ZeControlBoolText(value);
    bool changed = false;
    if (IsDesignTime() == 0 && ZeControlIsBound(*this)) {
        Ze_Result problem;
        int current = 0;
        if (!BoundColumnAccepts(problem) || !BoundValue(current, problem)) {
            // During initialisation the problem is dropped rather than sent to OnError.
            if (IsInit() == 0)
                FireOnError(problem);
            return;
        }
        // The comparison is with the column and not with m_value, so a box that already shows the
        // new value still announces it when the column differs.
        changed = newValue != current;
    }
    m_value = newValue;
    // Without a live window or with redraw off the write ends at m_value: the box is not touched
    // and no event is fired.
    if (!IsLive() || GetRedraw() == 0)
        return;
    m_native->SetCheck(m_value);
    if (!changed)
        return;
    // The change notice carries the writer's own variant, whereas OnClick below gets the converted
    // 0 or 1.
    ZeControlReport(*this, FireOnChanged(ZE_PROP_VALUE, &value));
    Ze_VariantList args;
    args.Add(Ze_Variant(m_value));
    ZeControlReport(*this, FireEvent(ZE_EVENT_ONCLICK, &args, nullptr));
}

// The system has already toggled the box when this runs. m_value follows before the edit request,
// so code run by that request reads the new value.
void Ze_CheckBox::OnUserClick(int checked) {
    m_value = checked;
    if (FireOnRequestEdit(ZE_PROP_VALUE).GetLastCode() != 0) {
        // The column keeps its value, so the box shows it again.
        m_value = checked != 0 ? 0 : 1;
        // BM_SETCHECK sends no click notification, so putting the box back does not call this
        // method again.
        m_native->SetCheck(m_value);
        Ze_Result refused;
        refused.AddMsg(ze_ErrCantChangeValue, GetID());
        FireOnError(refused);
        return;
    }
    const Ze_Variant value(m_value);
    ZeControlReport(*this, FireOnChanged(ZE_PROP_VALUE, &value));
    Ze_VariantList args;
    args.Add(value);
    ZeControlReport(*this, FireEvent(ZE_EVENT_ONCLICK, &args, nullptr));
}

Ze_Result Ze_CheckBox::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    switch (id) {
    case kAppearance: {
        const Ze_WString text = value.ToString();
        // Comparing without case means that "flat" over "Flat" is no change: the stored spelling
        // stays and nothing is redrawn.
        if (m_appearance.CompareNoCase(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text)) == 0)
            return {};
        m_appearance = text;
        if (IsLive())
            m_native->SetAppearance(m_appearance);
        if (IsInit() == 0 && GetRedraw() != 0)
            Refresh(0);
        return {};
    }
    case ZE_PROP_TEXT: return SetText(value);
    case ZE_PROP_VALUE: WriteValue(value); return {};
    case ZE_PROP_ALIGN: {
        const Ze_WString text = value.ToString();
        // Starting from the current side makes unknown text harmless: "center" matches neither
        // word, align stays equal to m_align, and the call succeeds without a change.
        int align = m_align;
        if (text.CompareNoCase(u"LEFT") == 0)
            align = kTextLeft;
        else if (text.CompareNoCase(u"RIGHT") == 0)
            align = kTextRight;
        if (align == m_align)
            return {};
        const int old = m_align;
        m_align = align;
        if (IsLive())
            m_native->SetAlign(old, m_align);
        // The new style bit does not repaint the window by itself, so the refresh follows the
        // style change.
        if (IsInit() == 0 && GetRedraw() != 0)
            Refresh(0);
        return {};
    }
    // Tells the caller that the id is not one of the check box's own.
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_CheckBox::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case kAppearance: out = Ze_Variant(m_appearance); break;
    case ZE_PROP_TEXT: out = Ze_Variant(m_text); break;
    case ZE_PROP_VALUE: out = Ze_Variant(m_value); break;
    // Answered as the words SetPropertyById accepts, so a value read here can be written back.
    case ZE_PROP_ALIGN: out = Ze_Variant(m_align == kTextLeft ? u"LEFT" : u"RIGHT"); break;
    default: return Ze_Result(-1);
    }
    return {};
}
