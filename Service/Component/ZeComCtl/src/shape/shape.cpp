// The shape component: its tables and its own properties, each stored as
// written when it is one of its words (any other text falls back to the
// first word) and followed by a repaint.
#include "shape/shape.h"

#include <iterator>

#include "osl/ui/paint.h"
#include "shape/shape_painter.h"
#include "ze_component_rows.h"
#include "ze_helper_block.h"

namespace {
enum ShapePropertyId : int { kType = 0, kLineWidth = 1, kLineStyle = 2, kLineColor = 3, kLineKind = 4 };

constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kHeight,
    ze_rows::kWidth,
    ze_rows::kBkColor,
    ze_rows::kVisible,
    ze_rows::kRedraw,
    {kType, u"Type", -1, 0, 0, 15, u"Line,Ellipse,Rectangle,RoundRect", u"LINE", 0, u"TYPE Property"},
    {kLineWidth, u"LineWidth", -1, 0, 0, 0, u"", u"1", 0, u"LINEWIDTH Property"},
    {kLineStyle, u"LineStyle", -1, 0, 0, 15, u"Solid,Dash,Dot", u"SOLID", 0, u"LINESTYLE Property"},
    {kLineColor, u"LineColor", -1, 0, 0, 7, u"", u"-1", 0, u"LINECOLOR Property"},
    {kLineKind, u"LineKind", -1, 0, 0, 15, u"Vertical,Horizon,LDiagonal,RDiagonal", u"Vertical", 0,
     u"LINEKIND Property"},
    ze_rows::kToolTipText,
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow,
    ze_rows::kIsComposite,
};

// The text as written when it is one of `words` (any case), else `fallback`.
Ze_WString OneOf(const Ze_WString& text, std::initializer_list<const char16_t*> words, const char16_t* fallback) {
    for (const char16_t* word : words)
        if (text.CompareNoCase(word) == 0)
            return text;
    return Ze_WString(fallback);
}
}  // namespace

Ze_Shape::Ze_Shape() : Ze_WindowlessControl(this, kProperties, kMethods) {}

Ze_Shape::~Ze_Shape() = default;

Ze_Result Ze_Shape::OnDefaultProperty() {
    m_type = u"LINE";
    m_lineWidth = 1;
    m_fill = kNoFill;
    m_lineColor = 0;
    m_lineStyle = u"SOLID";
    m_lineKind = u"HORIZON";
    return {};
}

void Ze_Shape::Repaint() {
    if (GetRedraw() != 0)
        Refresh(1);
}

Ze_Result Ze_Shape::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    switch (id) {
    case kType: m_type = OneOf(text, {u"RECTANGLE", u"ELLIPSE", u"ROUNDRECT"}, u"LINE"); break;
    case kLineWidth: m_lineWidth = value.ToInteger(); break;
    case kLineStyle: m_lineStyle = OneOf(text, {u"DASH", u"DOT"}, u"SOLID"); break;
    case kLineColor:
        if (!text.IsEmpty())
            m_lineColor = ZeStringToColor(text);
        break;
    case kLineKind: {
        m_lineKind = OneOf(text, {u"VERTICAL", u"LDIAGONAL", u"RDIAGONAL"}, u"HORIZON");
        Repaint();
        const osl::HWND parent = GetParentWnd();
        const osl::RECT rect = GetRect();
        if (parent != nullptr && IsInit() == 0)
            osl::InvalidateRect(parent, &rect, 1);
        return {};
    }
    case ZE_PROP_BKCOLOR:
        m_fill = text.IsEmpty() || value.ToInteger() < 0 ? kNoFill : static_cast<int>(ZeStringToColor(text));
        Refresh(1);
        return {};
    default: return Ze_Result(-1);
    }
    Repaint();
    return {};
}

Ze_Result Ze_Shape::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case kType: out = Ze_Variant(m_type); break;
    case kLineWidth: out = Ze_Variant(m_lineWidth); break;
    case kLineStyle: out = Ze_Variant(m_lineStyle); break;
    case kLineColor: out = Ze_Variant(static_cast<int>(m_lineColor)); break;
    case kLineKind: out = Ze_Variant(m_lineKind); break;
    case ZE_PROP_BKCOLOR: out = Ze_Variant(m_fill); break;
    default: return Ze_Result(-1);
    }
    return {};
}
