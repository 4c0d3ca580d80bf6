// The mask edit component: its tables, its own properties (stored while the
// component initialises, shown once the window lives), the SetSel method,
// and the shown text kept in step with the settings.
#include "mask_edit/mask_edit.h"

#include "control_text.h"
#include "control_values.h"
#include "mask_edit/mask_edit_window.h"
#include "shared/comctl_rows.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"

namespace {
// These ids are the keys of the switches in SetOwnProperty and GetOwnProperty. kReadonly and
// kMaxLength have no case there, as the constructor hands them to the shared entry base along with
// kSetSel.
enum MaskPropertyId : int {
    kMask = 0,
    kType = 1,
    kDisplayComma = 2,
    kDecimalLen = 3,
    kDigitLen = 4,
    kDisplayMaskchar = 5,
    kReadonly = 6,
    kMaxLength = 7,
};
enum MaskMethodId : int { kSetSel = 8 };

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
    {ZE_PROP_TEXT, u"Text", -1, 0, 0, 5, u"", u"", 0, u"TEXT Property"},
    control_rows::Readonly(kReadonly),
    control_rows::kValueDefault,
    ze_rows::kBindDataset,
    ze_rows::kColumn,
    ze_rows::kFontName,
    ze_rows::kFontSize,
    ze_rows::kBorder,
    ze_rows::kRedraw,
    {kMask, u"Mask", -1, 0, 0, 1, u"", u"", 0, u"MASK Property"},
    {kType, u"Type", -1, 0, 0, 15, u"Number,String", u"NUMBER", 0, u"TYPE Property"},
    {ZE_PROP_DISABLEBKCOLOR, u"DisableBKColor", -1, 0, 0, 7, u"", u"", 0, u"DISABLEBKCOLOR Property"},
    {kDisplayComma, u"DisplayComma", -1, 0, 0, 2, u"", u"TRUE", 0, u"DISPLAYCOMMA Property"},
    {kDecimalLen, u"DecimalLen", -1, 0, 0, 0, u"", u"", 0, u"DECIMALLEN Property"},
    {kDigitLen, u"DigitLen", -1, 0, 0, 0, u"", u"", 0, u"DIGITLEN Property"},
    {kDisplayMaskchar, u"DisplayMaskchar", -1, 0, 0, 1, u"", u"_", 0, u"DISPLAYMASKCHAR Property"},
    ze_rows::kInputPanel,
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    {kMaxLength, u"MaxLength", -1, 0, 0, 0, u"", u"", 0, u"MaxLength Property"},
    ze_rows::kToolTipText,
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow,
    ze_rows::kSetFocus,
    ze_rows::kSetFont,
    ze_rows::kIsComposite,
    {kSetSel, u"SetSel", 2, 0, u"SetSel(nStartPos,nEndPos"},
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    control_rows::kOnChar,   comctl_rows::kCanChange, control_rows::kOnTextChanged,
    ze_rows::kOnFocus,       ze_rows::kOnKillFocus,   ze_rows::kOnKeyDown,
    ze_rows::kOnRButtonDown, ze_rows::kOnMouseOver,   ze_rows::kOnMouseOut,
};
}  // namespace

Ze_MaskEdit::Ze_MaskEdit()
    : Ze_EntryControl({kReadonly, kMaxLength, Ze_EntrySettings::kNoId, kSetSel}, kProperties, kMethods, kEvents) {}

Ze_MaskEdit::~Ze_MaskEdit() = default;

// Returns a copy of the settings as they stand now, so a caller needs a new one after any change.
// The template is copied and not rebuilt here; it must already match the mask and the mask
// character.
Ze_MaskRules Ze_MaskEdit::Rules() const {
    Ze_MaskRules rules;
    rules.stringMode = IsStringMode();
    rules.mask = m_mask;
    rules.maskTemplate = m_template;
    rules.maskChar = m_maskChar;
    rules.displayComma = m_displayComma != 0;
    rules.decimalLen = m_decimalLen;
    rules.digitLen = m_digitLen;
    rules.maxLength = GetMaxLength();
    return rules;
}

Ze_WString Ze_MaskEdit::GetValueText() const {
    // Derived from the component's text and not from m_displayText, so a display text that is
    // stored but not yet shown does not count.
    return ZeMaskValue(Rules(), GetText());
}

void Ze_MaskEdit::FormatText(Ze_WString text, bool notify) {
    // Before the native part exists nothing is formatted, and m_displayText keeps its stored value
    // for CreateNativeWindow to pick up.
    if (m_native == nullptr)
        return;
    m_displayText = ZeMaskFormat(Rules(), text);
    // With notify false, Number mode only updates m_displayText and leaves the window as it is.
    if (notify || IsStringMode())
        m_native->SetText(m_displayText);
}

void Ze_MaskEdit::Reshape() {
    // The template comes first because FormatText reads it through Rules. During initialisation
    // only the template is rebuilt; the text is formatted later, by CreateNativeWindow or
    // OnBeforeInit.
    if (IsStringMode())
        m_template = ZeMaskTemplate(m_mask, m_maskChar);
    if (IsInit() == 0)
        FormatText(GetText(), true);
}

Ze_Result Ze_MaskEdit::OnDefaultProperty() {
    m_mask.Empty();
    m_displayText.Empty();
    m_displayComma = 1;
    m_mode = kNumberMode;
    m_decimalLen = m_digitLen = 0;
    m_template.Empty();
    m_maskChar = u'_';
    ResetEntry();
    return {};
}

Ze_Result Ze_MaskEdit::CreateNativeWindow(int controlId, osl::HWND& window) {
    // The window must exist before any of the formatting below, because FormatText ends in a call
    // to the native part.
    window = MakeNative<Ze_MaskEditWin32>(controlId);
    if (window == nullptr)
        return Ze_Result(-1);
    if (IsStringMode())
        m_template = ZeMaskTemplate(m_mask, m_maskChar);
    // A value that is already set wins. Only when there is none does the stored Text property
    // become the component's text.
    Ze_WString working = GetText();
    if (working.IsEmpty()) {
        working = m_displayText;
        TakeWindowText(m_displayText);
    }
    if (working.IsEmpty()) {
        if (IsStringMode()) {
            // Even an empty text is formatted in String mode, so the window shows what the mask
            // makes of it. Number mode leaves the window alone and just lines up the old text and
            // the text.
            FormatText(working, true);
        } else {
            SetOldText(m_displayText);
            TakeWindowText(m_displayText);
        }
    } else if (GetDatasetID().IsEmpty() && GetBindColumn().IsEmpty()) {
        // Reached only when neither a dataset nor a column is named; a bound edit is not formatted
        // at this point. The old text is taken after formatting, so the formatting itself does not
        // count as a change.
        FormatText(working, true);
        SetOldText(GetText());
    }
    return {};
}

Ze_Result Ze_MaskEdit::OnBeforeInit() {
    if (m_native == nullptr)
        return {};
    Ze_WString text = GetText();
    if (!IsStringMode()) {
        if (text.IsEmpty())
            (void)SetText(Ze_Variant(text));
        // Separators are taken out before formatting, so "1,234" reaches the formatter as "1234".
        text.Remove(u',');
    }
    FormatText(text, true);
    return {};
}

Ze_Result Ze_MaskEdit::SetOwnProperty(int id, const Ze_Variant& value) {
    // Text set while the window is not live or Redraw is off is stored without being shown.
    const bool showing = IsLive() && GetRedraw() != 0;
    switch (id) {
    case kMask: {
        const Ze_WString mask = value.ToString();
        // The buffer is passed only for a mask that is not empty, since an empty Ze_WString has
        // none.
        if (mask.CompareNoCase(m_mask.IsEmpty() ? u"" : static_cast<const char16_t*>(m_mask)) != 0) {
            m_mask = mask;
            Reshape();
        }
        return {};
    }
    case kType:
        // Any text other than "STRING", in whatever case, selects Number mode.
        m_mode = value.ToString().CompareNoCase(u"STRING") == 0 ? kStringMode : kNumberMode;
        Reshape();
        return {};
    case kDisplayComma:
        m_displayComma = ZeControlBoolText(value);
        Reshape();
        return {};
    case kDecimalLen: m_decimalLen = value.ToInteger(); return {};
    case kDigitLen:
        m_digitLen = value.ToInteger();
        Reshape();
        return {};
    case kDisplayMaskchar: {
        const Ze_WString text = value.ToString();
        // Only the first character counts, so "*-" gives '*'. An empty text keeps the current mask
        // character.
        if (!text.IsEmpty())
            m_maskChar = text[0];
        Reshape();
        return {};
    }
    case ZE_PROP_TEXT: {
        const Ze_WString text = value.ToString();
        if (!ZeControlSameText(text, m_displayText)) {
            m_displayText = text;
            if (showing)
                FormatText(text, true);
        }
        return {};
    }
    case ZE_PROP_VALUE: {
        const Ze_Result written = SetText(value);
        // The window is refreshed from the component's text whatever SetText returned, so it shows
        // what was really kept; the caller still gets SetText's result.
        if (IsInit() == 0)
            FormatText(GetText(), true);
        return written;
    }
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_MaskEdit::GetOwnProperty(int id, Ze_Variant& out) {
    switch (id) {
    case kMask: out = Ze_Variant(m_mask); break;
    case kType: out = Ze_Variant(IsStringMode() ? u"STRING" : u"NUMBER"); break;
    case kDisplayComma: out = Ze_Variant(m_displayComma); break;
    case kDecimalLen: out = Ze_Variant(m_decimalLen); break;
    case kDigitLen: out = Ze_Variant(m_digitLen); break;
    case kDisplayMaskchar: {
        Ze_WString one;
        one += m_maskChar;
        out = Ze_Variant(one);
        break;
    }
    case ZE_PROP_TEXT:
        // Reading Text can change the window: in Number mode, when the text and the display text
        // differ as integers, the text is formatted again first, and that updates m_displayText
        // before it is returned.
        if (!IsStringMode() && GetText().ToInteger() != m_displayText.ToInteger())
            FormatText(GetText(), true);
        out = Ze_Variant(m_displayText);
        break;
    case ZE_PROP_VALUE: out = Ze_Variant(GetValueText()); break;
    default: return Ze_Result(-1);
    }
    return {};
}
