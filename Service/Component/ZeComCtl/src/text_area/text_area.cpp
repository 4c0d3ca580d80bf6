// The text area component: its tables, its own properties (stored while the
// component initialises, pushed to the window once it lives), the Text
// writes that make every line break CR LF, and its methods.
#include "text_area/text_area.h"

#include "control_values.h"
#include "shared/comctl_rows.h"
#include "shared/text_align.h"
#include "text_area/text_area_window.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"

namespace {
enum TextAreaPropertyId : int { kReadonly = 0, kVScroll = 1, kHScroll = 2, kMaxLength = 4 };
// Method ids are numbered apart from property ids, so equal values in the two enums do not clash.
enum TextAreaMethodId : int {
    kGetLength = 0,
    kSetSel = 1,
    kDoScroll = 2,
    kInsertText = 3,
    kDeleteText = 4,
    kGetCursorPos = 5,
};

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
    ze_rows::kVisible,
    ze_rows::kEnable,
    control_rows::kTextDefault,
    control_rows::kValueVariant,
    ze_rows::kDisableBkColor,
    ze_rows::kBindDataset,
    ze_rows::kColumn,
    ze_rows::kFontName,
    ze_rows::kFontSize,
    ze_rows::kRedraw,
    ze_rows::kBorder,
    comctl_rows::kAlignLeftCenterRight,
    control_rows::Readonly(kReadonly),
    {kVScroll, u"VScroll", -1, 0, 0, 2, u"", u"FALSE", 0, u"VSCROLL Property"},
    {kHScroll, u"HScroll", -1, 0, 0, 2, u"", u"FALSE", 0, u"HSCROLL Property"},
    {ZE_PROP_INPUTPANEL, u"InputPanel", -1, 0, 0, 0, u"", u"TRUE", 0, u"INPUTPANEL Property"},
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    ze_rows::kImeMode,
    ze_rows::kToolTipText,
    {kMaxLength, u"MaxLength", -1, 0, 0, 0, u"", u"", 0, u"MAXLENGTH Property"},
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kSetFocus,
    ze_rows::kMoveWindow,
    ze_rows::kSetFont,
    {kGetLength, u"GETLENGTH", 0, 1, u"GetLength()"},
    {kSetSel, u"SETSEL", 2, 0, u"SetSel(nStartPos,nEndPos)"},
    {kDoScroll, u"DOSCROLL", 1, 0, u"DoScroll(strSrcollAction)"},
    {kInsertText, u"INSERTTEXT", 2, 0, u"InsertText(nPos, strText)"},
    {kDeleteText, u"DELETETEXT", 2, 0, u"DeleteText(nStartPos, nCnt)"},
    {kGetCursorPos, u"GETCURSORPOS", 0, 1, u"MethodGetCaretPos()"},
    ze_rows::kIsComposite,
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    control_rows::kOnChar,   comctl_rows::kCanChange, control_rows::kOnTextChanged,
    ze_rows::kOnKeyDown,     ze_rows::kOnFocus,       ze_rows::kOnKillFocus,
    ze_rows::kOnRButtonDown, ze_rows::kOnMouseOver,   ze_rows::kOnMouseOut,
};

// Every line break as CR LF: CR LF pairs first become LF, then every LF
// becomes CR LF, so a text that has them already keeps them.
Ze_WString WithCrLfBreaks(const Ze_WString& text) {
    // The first step keeps existing pairs from growing a second CR. A text of a, CR LF, b, LF, c
    // becomes a, LF, b, LF, c and then a, CR LF, b, CR LF, c. A CR that stands alone is not
    // changed.
    Ze_WString out = text;
    (void)out.Replace(u"\r\n", u"\n");
    (void)out.Replace(u"\n", u"\r\n");
    return out;
}

// The DoScroll words: 1 caret to the end, 2 to the start, 0 focus only.
int ScrollCode(const Ze_WString& word) {
    // The words are compared without case, and an unknown word counts as 0 rather than as an
    // error.
    if (word.CompareNoCase(u"SCROLLBARDOWN") == 0)
        return 1;
    return word.CompareNoCase(u"SCROLLBARUP") == 0 ? 2 : 0;
}
}  // namespace

// The four ids in braces go to Ze_EntryControl; the switches below have no case for them and
// answer not handled.
Ze_TextArea::Ze_TextArea()
    : Ze_EntryControl({kReadonly, kMaxLength, kGetLength, kSetSel}, kProperties, kMethods, kEvents) {}

Ze_TextArea::~Ze_TextArea() = default;

// Sets only the fields of this class directly and leaves the entry's shared settings to
// ResetEntry.
Ze_Result Ze_TextArea::OnDefaultProperty() {
    m_hScroll = m_vScroll = 0;
    m_align = kLeft;
    ResetEntry();
    return {};
}

// The result reports success whatever MakeNative gives back, so the caller has to judge by the
// window it receives.
Ze_Result Ze_TextArea::CreateNativeWindow(int controlId, osl::HWND& window) {
    window = MakeNative<Ze_TextAreaWin32>(controlId);
    return {};
}

// Each setting is stored first and goes to the native part only if IsLive() holds. Before that the
// stored value is enough, because Ze_TextAreaWin32::Create reads the scroll and alignment settings
// when it builds the window style.
Ze_Result Ze_TextArea::SetOwnProperty(int id, const Ze_Variant& value) {
    switch (id) {
    case kVScroll:
        if (ZeControlStoreFlag(m_vScroll, value) && IsLive())
            m_native->SetVScroll(m_vScroll);
        return {};
    case kHScroll:
        if (ZeControlStoreFlag(m_hScroll, value) && IsLive())
            m_native->SetHScroll(m_hScroll);
        return {};
    case ZE_PROP_TEXT:
    // Text and Value are the same content here. The result of SetText is dropped, so the property
    // write itself reports success.
    case ZE_PROP_VALUE: (void)SetText(Ze_Variant(WithCrLfBreaks(value.ToString()))); return {};
    case ZE_PROP_ALIGN: {
        // The previous code is kept because the native part must clear the old alignment's style
        // bits before it sets the new ones. An empty result means there is nothing to pass on, and
        // both steps below are skipped.
        const auto old = ZeStoreTextAlign(m_align, value);
        if (old && IsLive())
            m_native->SetAlign(*old, m_align);
        // No repaint while the component initialises or Redraw is off.
        if (old && IsInit() == 0 && GetRedraw() != 0)
            Refresh(0);
        return {};
    }
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_TextArea::GetOwnProperty(int id, Ze_Variant& out) {
    switch (id) {
    case kVScroll: out = Ze_Variant(m_vScroll); break;
    case kHScroll: out = Ze_Variant(m_hScroll); break;
    // Align is stored as a code and turned back into its word for the reader.
    case ZE_PROP_ALIGN: out = Ze_Variant(ZeTextAlignText(m_align)); break;
    default: return Ze_Result(-1);
    }
    return {};
}

Ze_Result Ze_TextArea::InsertText(const Ze_VariantList* args) {
    // The preset -1 means append, so a single argument is taken as the text and goes to the end.
    // Two arguments are position and text. With none the text stays empty and the content does not
    // change.
    int position = -1;
    Ze_WString text;
    const int count = args != nullptr ? args->Count() : 0;
    if (count == 1) {
        text = args->GetItemNN(0).ToString();
    } else if (count == 2) {
        position = args->GetItemNN(0).ToInteger();
        text = args->GetItemNN(1).ToString();
    } else if (count > 2) {
        // Checked before the window is involved, so a wrong argument count is reported even when
        // the text area is not live.
        return Ze_Result(ze_ErrArgumentCount);
    }
    if (IsLive())
        m_native->InsertText(position, text);
    return {};
}

Ze_Result Ze_TextArea::CallOwnMethod(int id, const Ze_VariantList* args, Ze_Variant* ret) {
    // Yields the given default when the list or the item is absent, which makes trailing arguments
    // optional.
    const auto argument = [args](int i, int missing) {
        const Ze_Variant* item = args != nullptr ? args->GetItem(i) : nullptr;
        return item != nullptr ? item->ToInteger() : missing;
    };
    switch (id) {
    case kDoScroll: {
        const Ze_Variant* word = args != nullptr ? args->GetItem(0) : nullptr;
        // Without a word nothing happens, not even the focus change that an unknown word would
        // cause.
        if (word != nullptr && IsLive())
            m_native->DoScroll(ScrollCode(word->ToString()));
        return {};
    }
    case kInsertText: return InsertText(args);
    case kDeleteText:
        // The defaults 0 and -1 make a call without arguments clear the whole text; with 3 as the
        // only argument, the first three characters stay and the rest goes.
        if (IsLive())
            m_native->DeleteText(argument(0, 0), argument(1, -1));
        return {};
    case kGetCursorPos:
        // While the text area is not live, ret is left as the caller passed it.
        if (IsLive() && ret != nullptr)
            *ret = Ze_Variant(m_native->GetCaretPos());
        return {};
    // Tells the caller that the id is not one of this class's own methods, as distinct from a
    // method that failed.
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}
