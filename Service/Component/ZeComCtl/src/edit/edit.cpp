// The edit component: its tables, its own properties (stored while the
// component initialises, pushed to the window once it lives) and its two
// methods. Everything else is the base's.
#include "edit/edit.h"

#include "control_values.h"
#include "edit/edit_window.h"
#include "shared/comctl_rows.h"
#include "shared/text_align.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"

namespace {
// Describes the edit to the component framework and turns writes to its own properties into stored
// fields and window calls. SetOwnProperty stores a value first and hands a real change to the
// native part only while the edit is live. A value written earlier is picked up when
// Ze_EditWin32::Create reads the getters. GetOwnProperty answers from the same fields and never
// asks the window.
enum EditPropertyId : int {
    kUpperOnly = 13,
    kLowerOnly = 14,
    kNumber = 15,
    kPassword = 16,
    kReadonly = 17,
    kMaxLength = 18,
    kUseIme = 19,
};
enum EditMethodId : int { kGetLength = 0, kSetSel = 1 };

// The id in a row is what SetOwnProperty and GetOwnProperty switch on, so a new row for an own
// property needs a case in both.
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kWidth,
    ze_rows::kHeight,
    ze_rows::kColor,
    control_rows::kWhiteBkColor,
    ze_rows::kDisableBkColor,
    ze_rows::kVisible,
    ze_rows::kEnable,
    control_rows::kTextDefault,
    control_rows::kValueVariant,
    ze_rows::kBindDataset,
    ze_rows::kColumn,
    ze_rows::kFontName,
    ze_rows::kFontSize,
    ze_rows::kRedraw,
    ze_rows::kBorder,
    comctl_rows::kAlignLeftCenterRight,
    {kNumber, u"Number", -1, 0, 0, 2, u"", u"FALSE", 0, u"NUMBER Property"},
    {kUseIme, u"UseIME", -1, 0, 0, 2, u"", u"FALSE", 0, u"NUMBER Property"},
    {kPassword, u"Password", -1, 0, 0, 2, u"", u"FALSE", 0, u"PASSWORD Property"},
    control_rows::Readonly(kReadonly),
    {kMaxLength, u"MaxLength", -1, 0, 0, 0, u"", u"", 0, u"MAXLENGTH Property"},
    {kUpperOnly, u"UpperOnly", -1, 0, 0, 2, u"", u"FALSE", 0, u"UPPERONLY Property"},
    {kLowerOnly, u"LowerOnly", -1, 0, 0, 2, u"", u"FALSE", 0, u"LOWERONLY Property"},
    ze_rows::kInputPanel,
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    ze_rows::kImeMode,
    ze_rows::kToolTipText,
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow,
    ze_rows::kSetFocus,
    ze_rows::kSetFont,
    {kGetLength, u"GetLength", 0, 1, u"GetLength()"},
    {kSetSel, u"SetSel", 2, 0, u"SetSel(nStartPos,nEndPos)"},
    ze_rows::kIsComposite,
};

// OnCharChanged is fired by Ze_EditWin32::OnTextChange, which adds the previous text first and the
// new one second, as the signature here promises.
constexpr tag_ZE_EVENTINFO kEvents[] = {
    control_rows::kOnChar,
    {ZE_EVENT_ONCHARCHANGED, u"OnCharChanged", -1, 0, 0, u"OnCharChanged(obj,strPreText,strPostText)"},
    {kZeCanChangeEvent, u"CanChange", -1, 0, 0, u"CanChange(obj,stroldText,strText)"},
    control_rows::kOnTextChanged,
    {ZE_EVENT_ONKEYDOWN, u"OnKeyDown", -1, 0, 0, u"OnKeyDown(obj,nChar,bShift,bCtrl, bAlt)"},
    ze_rows::kOnFocus,
    ze_rows::kOnKillFocus,
    ze_rows::kOnRButtonDown,
    ze_rows::kOnClick,
    ze_rows::kOnMouseOver,
    ze_rows::kOnMouseOut,
};

}  // namespace

// The ids in braces go to the base, which is why read-only, maximum length, GetLength and SetSel
// have no case in this file. Their order counts.
Ze_Edit::Ze_Edit() : Ze_EntryControl({kReadonly, kMaxLength, kGetLength, kSetSel}, kProperties, kMethods, kEvents) {}

Ze_Edit::~Ze_Edit() = default;

// Assigns the fields directly and pushes nothing to a window. With m_useIme at 1, gaining the
// focus leaves the input context attached.
Ze_Result Ze_Edit::OnDefaultProperty() {
    m_align = kLeft;
    m_number = m_password = m_upperOnly = m_lowerOnly = 0;
    m_useIme = 1;
    ResetEntry();
    return {};
}

Ze_Result Ze_Edit::CreateNativeWindow(int controlId, osl::HWND& window) {
    window = MakeNative<Ze_EditWin32>(controlId);
    // A null window becomes the error code -1 for the caller.
    return window != nullptr ? Ze_Result() : Ze_Result(-1);
}

Ze_Result Ze_Edit::SetOwnProperty(int id, const Ze_Variant& value) {
    const bool live = IsLive();
    // Stores a flag and, when it changed on a live edit, pushes it.
    const auto pushFlag = [&](int& field, void (Ze_EditNative::*push)(int)) {
        // The value is reduced to 0 or 1 before it is compared, so writing "true" over a stored 1
        // counts as no change and pushes nothing.
        const bool changed = ZeControlStoreFlag(field, value);
        if (changed && live)
            (m_native.get()->*push)(field);
        // True also for a change on an edit that is not live, so a caller that touches the window
        // has to test `live` itself.
        return changed;
    };
    switch (id) {
    case kUpperOnly: pushFlag(m_upperOnly, &Ze_EditNative::SetUpperOnly); return {};
    case kLowerOnly: pushFlag(m_lowerOnly, &Ze_EditNative::SetLowerOnly); return {};
    case kNumber: pushFlag(m_number, &Ze_EditNative::SetNumber); return {};
    case kPassword:
        // pushFlag stands first because it does the storing and must run whatever the other tests
        // say. The repaint is skipped while Redraw is 0.
        if (pushFlag(m_password, &Ze_EditNative::SetPassword) && live && GetRedraw() != 0)
            Refresh(0);
        return {};
    // Nothing is pushed: TakeInputMethod reads this flag the next time the edit gains the focus.
    case kUseIme: m_useIme = ZeControlBoolText(value); return {};
    case ZE_PROP_ALIGN:
        // The previous alignment is kept because SetAlign has to clear its style bit before it
        // sets the new one.
        if (const auto old = ZeStoreTextAlign(m_align, value); old && live)
            m_native->SetAlign(*old, m_align);
        return {};
    default: return Ze_Result(-1);
    }
}

// Flags come back as the integers 0 and 1 although they are written as text, while the alignment
// comes back as text.
Ze_Result Ze_Edit::GetOwnProperty(int id, Ze_Variant& out) {
    switch (id) {
    case kUpperOnly: out = Ze_Variant(m_upperOnly); break;
    case kLowerOnly: out = Ze_Variant(m_lowerOnly); break;
    case kNumber: out = Ze_Variant(m_number); break;
    case kPassword: out = Ze_Variant(m_password); break;
    case kUseIme: out = Ze_Variant(m_useIme); break;
    case ZE_PROP_ALIGN: out = Ze_Variant(ZeTextAlignText(m_align)); break;
    default: return Ze_Result(-1);
    }
    return {};
}
