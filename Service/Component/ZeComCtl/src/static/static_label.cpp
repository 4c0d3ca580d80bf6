// The static component: its tables, its own properties (type, alignment
// words, border colour, expression) and the text it shows, which for a
// bound static with an expression is the expression's value on the bound
// row rather than the value written.
#include "static/static_label.h"

#include <iterator>

#include "control_text.h"
#include "shared/comctl_rows.h"
#include "static/static_painter.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"
#include "ze_context.h"
#include "ze_helper_block.h"

namespace {
// These ids key the rows below as well as the switches of SetPropertyById and GetPropertyById, so
// a new property of the static needs its row and a case in both. An id without a case there
// answers -1.
enum StaticPropertyId : int { kType = 0, kBorderColor = 4, kVAlign = 5, kExpr = 6 };

constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kHeight,
    ze_rows::kWidth,
    ze_rows::kColor,
    ze_rows::kBkColor,
    ze_rows::kVisible,
    ze_rows::kEnable,
    control_rows::kTextDefault,
    {kExpr, u"Expr", -1, 0, 0, 1, u"", u"", 0, u"EXPR Property"},
    {ZE_PROP_VALUE, u"Value", -1, 0, 0, 1, u"", u"", 0, u"VALUE Property"},
    ze_rows::kDisableBkColor,
    ze_rows::kBindDataset,
    ze_rows::kColumn,
    ze_rows::kFontName,
    ze_rows::kFontSize,
    {ZE_PROP_BORDER, u"Border", -1, 0, 0, 15, u"None,Flat,Sunken,Raised,Default", u"DEFAULT", 0, u"BORDER Property"},
    {kBorderColor, u"BorderColor", -1, 0, 0, 7, u"", u"BLACK", 0, u"BORDERCOLOR Property"},
    comctl_rows::kAlignLeftCenterRight,
    {kVAlign, u"VAlign", -1, 0, 0, 15, u"Top,Middle,Bottom", u"TOP", 0, u"VALIGN Property"},
    {kType, u"Type", -1, 0, 0, 15, u"Label,Groupbox", u"LABEL", 0, u"TYPE Property"},
    ze_rows::kRedraw,
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow,
    ze_rows::kIsComposite,
    ze_rows::kSetFont,
};

// The horizontal drawing flags of the Align words.
constexpr int kLeftFormat = 0;
constexpr int kCenterFormat = 1;  // DT_CENTER
constexpr int kRightFormat = 2;   // DT_RIGHT

bool Same(const Ze_WString& text, const char16_t* word) {
    return text.CompareNoCase(word) == 0;
}
}  // namespace

Ze_Static::Ze_Static() : Ze_WindowlessControl(this, kProperties, kMethods) {}

Ze_Static::~Ze_Static() = default;

// Align, VAlign and their drawing flags are set in pairs: GetPropertyById hands out the words
// while the painter reads only the flags, so a word changed without its flag would show one
// alignment and report another.
Ze_Result Ze_Static::OnDefaultProperty() {
    m_type = u"LABEL";
    m_horizontal = kLeftFormat;
    m_vertical = kTop;
    m_alignText = u"LEFT";
    m_valignText = u"TOP";
    m_borderColor = 0;
    SetBorder(Ze_Variant(u"DEFAULT"));
    return {};
}

Ze_Result Ze_Static::GetDefaultBorderValue(Ze_WString& border) {
    border = u"DEFAULT";
    return {};
}

bool Ze_Static::IsGroupBox() const {
    return Same(m_type, u"GROUPBOX");
}

// With Redraw off a property write is stored but not painted, which lets a script change several
// properties and repaint once.
void Ze_Static::RepaintWhenShown() {
    if (GetRedraw() != 0)
        Refresh(0);
}

// On false, shown is left untouched, and SetText falls back to the value it was given.
bool Ze_Static::EvaluateOnBoundRow(Ze_WString& shown) {
    Ze_Variant value;
    if (!ZeControlEvaluateOnBoundRow(*this, m_expr, value))
        return false;
    // An empty or null result becomes an empty text here and never reaches ToString.
    shown = value.vt == ZE_VT_EMPTY || value.vt == ZE_VT_NULL ? Ze_WString() : value.ToString();
    return true;
}

// When the expression can be evaluated, the written value is ignored: the write only serves as the
// signal to evaluate again. Otherwise the base component stores the value as usual.
Ze_Result Ze_Static::SetText(const Ze_Variant& value) {
    Ze_WString shown;
    if (!EvaluateOnBoundRow(shown))
        return Ze_Component::SetText(value);
    // The binding may write again without the result changing, so an equal text is neither stored
    // nor repainted. The comparison is by Compare, while the property words go through
    // CompareNoCase.
    if (shown.Compare(GetText().IsEmpty() ? u"" : static_cast<const char16_t*>(GetText())) != 0) {
        TakeWindowText(shown);
        if (GetRedraw() != 0)
            Refresh(1);
    }
    return {};
}

// Cases that break out of the switch end in a repaint; those that return directly change nothing
// that is visible at once.
Ze_Result Ze_Static::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    switch (id) {
    // Any word but GROUPBOX falls back to LABEL. The word is kept in the case it was written in,
    // which is why IsGroupBox compares without case.
    case kType: m_type = Same(text, u"GROUPBOX") ? text : Ze_WString(u"LABEL"); break;
    case kBorderColor:
        // An empty text keeps the present colour and skips the repaint.
        if (text.IsEmpty())
            return {};
        m_borderColor = ZeStringToColor(text);
        break;
    case kVAlign:
        if (Same(text, u"MIDDLE") || Same(text, u"BOTTOM")) {
            m_vertical = Same(text, u"MIDDLE") ? kMiddle : kBottom;
            m_valignText = text;
        } else {
            m_vertical = kTop;
            m_valignText = u"Top";
        }
        break;
    // Storing an expression evaluates nothing; the shown text follows at the next SetText.
    case kExpr: m_expr.SetExpr(text); return {};
    case ZE_PROP_ALIGN:
        if (Same(text, u"CENTER") || Same(text, u"VCENTER")) {
            m_horizontal = kCenterFormat;
            m_alignText = text;
            // VCENTER sets both directions: horizontal 1 and vertical 0x24 give the painter 0x25.
            // CENTER, RIGHT and LEFT leave the vertical format alone, so a VCENTER followed by
            // LEFT stays vertically in the middle until VAlign is written.
            if (Same(text, u"VCENTER")) {
                m_vertical = kMiddle;
                m_valignText = u"Middle";
            }
        } else if (Same(text, u"RIGHT")) {
            m_horizontal = kRightFormat;
            m_alignText = text;
        } else {
            m_horizontal = kLeftFormat;
            m_alignText = u"Left";
        }
        break;
    default: return Ze_Result(-1);
    }
    RepaintWhenShown();
    return {};
}

Ze_Result Ze_Static::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case kType: out = Ze_Variant(m_type); break;
    // The colour is written as text but read back as the number ZeStringToColor made of it.
    case kBorderColor: out = Ze_Variant(static_cast<int>(m_borderColor)); break;
    case kVAlign: out = Ze_Variant(m_valignText); break;
    case kExpr: out = Ze_Variant(m_expr.GetExpr()); break;
    case ZE_PROP_ALIGN: out = Ze_Variant(m_alignText); break;
    default: return Ze_Result(-1);
    }
    return {};
}
