// The spin component: its tables, its starting state, its properties and
// SetRange, and how each reaches the native part once it lives.
#include "spin/spin.h"

#include <iterator>

#include "control_values.h"
#include "shared/comctl_rows.h"
#include "spin/spin_text.h"
#include "spin/spin_window.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"
#include "ze_helper_block.h"

namespace {
// Keeps the spin's state in members and passes it on to a native part that may not exist yet. A
// property write stores its value first and calls the native part only under IsCreated or
// IsDrawing, the second of which also needs Redraw to be on. InitComponent pushes the stored
// range, value and flags, so writes made before it still reach the window. Wherever range and
// value are both set, the range goes first. Separators are taken out when Text is written and
// added again when it is read.
enum SpinPropertyId : int {
    kReadonly = 18,
    kMin = 20,
    kMax = 21,
    kEditAlign = 22,
    kIncrement = 23,
    kDisplayComma = 24
};
enum SpinMethodId : int { kSetRange = 0 };

// clang-format off
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId, ze_rows::kLeft, ze_rows::kTop, ze_rows::kRight, ze_rows::kBottom, ze_rows::kHeight, ze_rows::kWidth,
    ze_rows::kColor, ze_rows::kBkColor, ze_rows::kVisible, ze_rows::kEnable,
    {ZE_PROP_TEXT, u"Text", -1, 0, 0, 1, u"", u"", 0, u"TEXT Property"},
    control_rows::kValueDefault,
    ze_rows::kDisableBkColor, ze_rows::kBindDataset, ze_rows::kColumn, ze_rows::kFontName, ze_rows::kFontSize,
    ze_rows::kRedraw, ze_rows::kBorder,
    comctl_rows::kAlignLeftRight,
    control_rows::Readonly(kReadonly),
    {kMin, u"Min", -1, 0, 0, 0, u"", u"1", 0, u"MIN Property"},
    {kMax, u"Max", -1, 0, 0, 0, u"", u"31", 0, u"MAX Property"},
    {kEditAlign, u"EditAlign", -1, 0, 0, 15, u"Left,Center,Right", u"LEFT", 0, u"EDITALIGN Property"},
    {kIncrement, u"Increment", -1, 0, 0, 0, u"", u"1", 0, u"INCREMENT Property"},
    ze_rows::kInputPanel, ze_rows::kFont, ze_rows::kDisplayFontName, ze_rows::kDisplayFontSize, ze_rows::kToolTipText,
    {kDisplayComma, u"DisplayComma", -1, 0, 0, 2, u"", u"TRUE", 0, u"DISPLAYCOMMA Property"},
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow, ze_rows::kSetFocus,
    {kSetRange, u"SetRange", 2, 0, u"SetRange(nMin,nMax)"},
    ze_rows::kSetFont, ze_rows::kIsComposite,
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    control_rows::kOnChar,
    comctl_rows::kCanChange,
    control_rows::kOnTextChanged,
    ze_rows::kOnFocus, ze_rows::kOnKillFocus, ze_rows::kOnKeyDown, ze_rows::kOnRButtonDown,
    ze_rows::kOnMouseOver, ze_rows::kOnMouseOut,
};
// clang-format on

int EditAlignOf(const Ze_WString& text) {
    if (text.CompareNoCase(u"RIGHT") == 0)
        return Ze_Spin::kEditRight;
    if (text.CompareNoCase(u"CENTER") == 0)
        return Ze_Spin::kEditCenter;
    // A word other than RIGHT or CENTER, a misspelt one included, gives left.
    return Ze_Spin::kEditLeft;
}
}  // namespace

Ze_Spin::Ze_Spin() {
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), kEvents, static_cast<int>(std::size(kEvents)));
}

Ze_Spin::~Ze_Spin() = default;

Ze_WString Ze_Spin::FormatValue(double value) const {
    return ZeSpinFormatValue(value, m_numberFormat);
}

Ze_Result Ze_Spin::OnDefaultProperty() {
    m_editAlign = kEditCenter;
    m_arrowAlign = kArrowsRight;
    m_min = 1;
    m_max = 10000;
    m_readOnly = 0;
    m_savedText.Empty();
    m_disableBkColor = -1;
    // Goes with the number format set below. Writing Increment "1" later returns early because the
    // text is equal, so the format would not be derived then; both must be set here and agree.
    m_increment = u"1";
    m_inputPanel = 1;
    m_displayComma = 0;
    m_numberFormat = u"%d";
    // The same word that GetDefaultBorderValue answers; change both together.
    SetBorder(Ze_Variant(u"FLAT"));
    return {};
}

Ze_Result Ze_Spin::GetDefaultBorderValue(Ze_WString& border) {
    border = u"FLAT";
    return {};
}

Ze_Result Ze_Spin::CreateNativeWindow(int controlId, osl::HWND& window) {
    SetBindEditable(1);
    m_native = std::make_unique<Ze_SpinContainWin32>(this);
    window = m_native->Create(GetRect(), GetParentWnd(), controlId);
    if (window == nullptr)
        return Ze_Result(-1);
    // Only an unbound spin, with the dataset or the column unnamed, takes its starting value from
    // its own text. The number is read back from the native part and formatted, so the stored text
    // and the saved text both start as what FormatValue makes of it. A bound spin skips this and
    // its text is left alone.
    if (GetDatasetID().IsEmpty() || GetBindColumn().IsEmpty()) {
        m_native->SetValue(GetText().ToDouble());
        const Ze_WString shown = FormatValue(m_native->GetValue());
        StoreValueText(shown);
        m_savedText = shown;
    }
    return {};
}

Ze_Result Ze_Spin::DestroyNativeWindow() {
    if (m_native) {
        // The window goes before the object that runs it. With the pointer then null, IsCreated is
        // false and later property writes only store their values.
        m_native->Destroy();
        m_native.reset();
    }
    return {};
}

Ze_Result Ze_Spin::InitComponent() {
    if (!m_native)
        return {};
    m_native->SetRange(m_min, m_max);
    // The value outlives Redraw off and on, so that a bound spin keeps
    // showing its column; an empty value or one outside the range is Min.
    const Ze_WString kept = GetText();
    const double value = kept.ToDouble();
    // With Min 1 and Max 10000, a kept "250" gives 250, while "0" or an empty text gives 1. The
    // empty test matters when the range includes 0: an empty text would otherwise pass as a real
    // zero.
    m_native->SetValue(!kept.IsEmpty() && value >= m_min && value <= m_max ? value : m_min);
    m_native->SetReadOnly(m_readOnly);
    SetEnable(GetEnable());
    m_native->EnableWindow(GetEnable());
    SetVisible(GetVisible());
    m_native->ShowWindow(GetVisible());
    // Reads the text again instead of using the copy above, so a text stored during the earlier
    // steps is the one shown.
    m_native->SetText(GetText());
    return {};
}

void Ze_Spin::MoveWindow(const osl::RECT& newRect, const osl::RECT&) {
    if (IsDrawing())
        m_native->MoveWindow(newRect);
}

void Ze_Spin::ChangeFont() {
    Ze_Component::ChangeFont();
    // Needs only a live native part, so the font reaches it even while Redraw is off.
    if (IsCreated())
        m_native->ChangeFont();
}

// Gives the arrows the range and keeps the value inside it, else at Min.
void Ze_Spin::ApplyRange() {
    if (!IsDrawing())
        return;
    m_native->SetRange(m_min, m_max);
    const double value = m_native->GetValue();
    // With Min 1 and a value of 8, lowering Max to 5 gives 1, not 5. If Max falls below Min, no
    // value passes both tests, so Min is set as well.
    m_native->SetValue(value >= m_min && value <= m_max ? value : m_min);
}

// Stores the new state before telling the native part, because helpers such as ApplyRange work
// from the members. The alignments, Increment, Min and Max do nothing when the new setting equals
// the stored one.
Ze_Result Ze_Spin::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    switch (id) {
    case kReadonly:
        // The store stands to the left of the &&, so the flag is kept even when nothing is drawn.
        // Swapping the operands would lose such a write.
        if (ZeControlStoreFlag(m_readOnly, value) && IsDrawing())
            m_native->SetReadOnly(m_readOnly);
        return {};
    case kMin:
    case kMax: {
        // A reference to the member itself, so the assignment below changes Min or Max before
        // ApplyRange reads both.
        int& bound = id == kMin ? m_min : m_max;
        const int newBound = value.ToInteger();
        if (newBound != bound) {
            bound = newBound;
            ApplyRange();
        }
        return {};
    }
    case kEditAlign: {
        const int align = EditAlignOf(value.ToString());
        if (align != m_editAlign) {
            const int old = m_editAlign;
            m_editAlign = align;
            // The native part is given the old alignment as well, which it could no longer read
            // from the component here.
            if (IsCreated())
                m_native->SetEditAlign(old, align);
        }
        return {};
    }
    case kIncrement: {
        const Ze_WString text = value.ToString();
        // Compared as text, not as a number: "1" and "1.0" count as different, because the digits
        // after the point decide the number format.
        if (text.CompareNoCase(m_increment) == 0)
            return {};
        m_increment = text;
        m_numberFormat = ZeSpinNumberFormat(text);
        if (IsDrawing()) {
            // The value is read before the range is set and put back afterwards, so it stays the
            // same while the new number format comes into use.
            const double current = m_native->GetValue();
            m_native->SetRange(m_min, m_max);
            m_native->SetValue(current);
        }
        return {};
    }
    case kDisplayComma:
        m_displayComma = ZeControlBoolText(value);
        // The number does not change; setting it again lets the native part show it under the new
        // DisplayComma.
        if (IsDrawing())
            m_native->SetValue(GetText().ToDouble());
        return {};
    case ZE_PROP_VISIBLE:
        SetVisible(value);
        if (IsDrawing())
            m_native->ShowWindow(GetVisible());
        return {};
    case ZE_PROP_ENABLE:
        SetEnable(value);
        if (IsDrawing())
            m_native->EnableWindow(GetEnable());
        return {};
    case ZE_PROP_TEXT:
    case ZE_PROP_VALUE: {
        // Text may arrive as it is displayed, so "1,234" is stored as "1234" and then read as a
        // number. Value is taken as it comes.
        const Ze_WString text = id == ZE_PROP_TEXT ? ZeSpinRemoveCommas(value.ToString()) : value.ToString();
        (void)Ze_Component::SetText(Ze_Variant(text));
        if (IsCreated())
            m_native->SetValue(text.ToDouble());
        return {};
    }
    case ZE_PROP_ALIGN: {
        // Any word other than LEFT puts the arrows on the right.
        const int align = value.ToString().CompareNoCase(u"LEFT") == 0 ? kArrowsLeft : kArrowsRight;
        if (align != m_arrowAlign) {
            const int old = m_arrowAlign;
            m_arrowAlign = align;
            if (IsCreated())
                m_native->SetArrowAlign(old, align);
        }
        return {};
    }
    case ZE_PROP_DISABLEBKCOLOR: {
        const Ze_WString text = value.ToString();
        m_disableBkColor = static_cast<int>(ZeStringToColor(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text)));
        if (IsCreated())
            Refresh(0);
        return {};
    }
    // Turned into a flag first, since IsDrawing tests the stored Redraw for exactly 1.
    case ZE_PROP_REDRAW: SetRedraw(Ze_Variant(ZeControlBoolText(value))); return {};
    case ZE_PROP_INPUTPANEL: m_inputPanel = value.ToInteger(); return {};
    default: return Ze_Result(-1);
    }
}

// Answers from the component's own state and never asks the window, so a read works before the
// native part exists. An id without a case here leaves `out` untouched.
Ze_Result Ze_Spin::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case kReadonly: out = Ze_Variant(m_readOnly); break;
    case kMin: out = Ze_Variant(m_min); break;
    case kMax: out = Ze_Variant(m_max); break;
    case kDisplayComma: out = Ze_Variant(m_displayComma); break;
    case ZE_PROP_DISABLEBKCOLOR: out = Ze_Variant(m_disableBkColor); break;
    case ZE_PROP_INPUTPANEL: out = Ze_Variant(m_inputPanel); break;
    case kEditAlign:
        out = Ze_Variant(m_editAlign == kEditLeft ? u"LEFT" : m_editAlign == kEditRight ? u"RIGHT" : u"CENTER");
        break;
    case kIncrement: out = Ze_Variant(m_increment.ToDouble()); break;
    // Separators are added to the answer alone; the stored text keeps none, so it can still be
    // read as a number.
    case ZE_PROP_TEXT: out = Ze_Variant(m_displayComma != 0 ? ZeSpinAddComma(GetText()) : GetText()); break;
    case ZE_PROP_ALIGN: out = Ze_Variant(m_arrowAlign == kArrowsLeft ? u"LEFT" : u"RIGHT"); break;
    default: return Ze_Result(-1);
    }
    return {};
}

// SetRange with one argument keeps the bound it was not given.
Ze_Result Ze_Spin::SetRange(const Ze_VariantList* args) {
    const Ze_Variant* low = args != nullptr ? args->GetItem(0) : nullptr;
    const Ze_Variant* high = args != nullptr ? args->GetItem(1) : nullptr;
    // Checked before either bound is touched, so a call without arguments changes nothing.
    if (low == nullptr && high == nullptr)
        return Ze_Result(ze_ErrArgumentCount);
    if (low != nullptr)
        m_min = low->ToInteger();
    if (high != nullptr)
        m_max = high->ToInteger();
    if (IsDrawing()) {
        m_native->SetRange(m_min, m_max);
        // With a value of 10, SetRange(5, 20) gives 5 although 10 lies inside the new range,
        // unlike ApplyRange, which would keep it.
        m_native->SetValue(m_min);
    }
    return {};
}

Ze_Result Ze_Spin::CallMethodById(int id, const Ze_VariantList* args, Ze_Variant*) {
    // SetRange is the one method answered here; for any other id the result tells the caller that
    // it was not handled.
    if (id == kSetRange)
        return SetRange(args);
    return Ze_Result(ze_ByIdNotHandled);
}

Ze_WString Ze_Spin::GetAfterTextEx(const Ze_WString& text, unsigned nChar, int isChar, int start, int end) {
    // The selection is asked for only when both ends are -1. GetSel fills in start and end;
    // without a native part the two -1 go on to the text rule unchanged.
    if (start == -1 && end == -1 && m_native)
        m_native->GetSel(start, end);
    return ZeSpinTextAfterKey(text, nChar, isChar, start, end);
}
