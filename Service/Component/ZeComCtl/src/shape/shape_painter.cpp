// How a shape paints: the rectangle inset by half the line width (an even
// width keeps one more pixel on the right and bottom), a line between the
// end points of its kind, or an outlined and optionally filled rectangle,
// ellipse or rounded rectangle. "DOT" draws solid; width 0 draws no
// outline.
#include "shape/shape_painter.h"

#include <algorithm>

#include "osl/gdi/gdi.h"
#include "shape/shape.h"
#include "ze_helper_block.h"

namespace {
bool Is(const Ze_WString& text, const char16_t* word) {
    return text.CompareNoCase(word) == 0;
}
}  // namespace

ZeShapeGeometry ZeShapeGeometryOf(const Ze_Shape& shape, osl::RECT rect) {
    ZeShapeGeometry g;
    osl::RECT r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
    const int w = shape.GetLineWidth();
    if (w != 1) {
        const int half = w / 2;
        r = {r.left + half, r.top + half, r.right - half, r.bottom - half};
        if (w % 2 == 0) {
            r.right += 1;
            r.bottom += 1;
        }
    }
    g.box = r;
    const int midX = r.left + (r.right - r.left) / 2;
    const int midY = r.top + (r.bottom - r.top) / 2;
    const Ze_WString& kind = shape.GetLineKind();
    if (Is(kind, u"VERTICAL")) {
        g.from = {midX, r.top};
        g.to = {midX, r.bottom};
    } else if (Is(kind, u"LDIAGONAL")) {
        g.from = {r.left, r.top};
        g.to = {r.right, r.bottom};
    } else if (Is(kind, u"RDIAGONAL")) {
        g.from = {r.right, r.top};
        g.to = {r.left, r.bottom};
    } else {
        g.from = {r.right, midY};
        g.to = {r.left, midY};
    }
    g.corner = std::min(static_cast<int>((r.right - r.left) * 0.2), static_cast<int>((r.bottom - r.top) * 0.2));
    return g;
}

Ze_Result Ze_ShapeWin32::Draw(osl::HDC dc, int x, int y) {
    const Ze_Shape& shape = *m_owner;
    osl::RECT rect = m_owner->GetRect();
    rect = {rect.left - x, rect.top - y, rect.right - x, rect.bottom - y};
    const ZeShapeGeometry g = ZeShapeGeometryOf(shape, rect);
    const int w = shape.GetLineWidth();
    const int penStyle = w == 0 ? osl::PS_NULL : (Is(shape.GetLineStyle(), u"DASH") ? osl::PS_DASH : osl::PS_SOLID);
    const Ze_WString& type = shape.GetShapeType();
    if (Is(type, u"LINE")) {
        ZeDrawLine(dc, g.from.x, g.from.y, g.to.x, g.to.y, shape.GetLineColor(), w, penStyle);
        return {};
    }
    const osl::HPEN pen = osl::CreatePen(penStyle, w, shape.GetLineColor());
    const bool filled = shape.GetFill() != Ze_Shape::kNoFill;
    const osl::HGDIOBJ brush = filled ? osl::CreateSolidBrush(static_cast<osl::COLORREF>(shape.GetFill()))
                                      : osl::GetStockObject(osl::NULL_BRUSH);
    const osl::HGDIOBJ oldPen = osl::SelectObject(dc, pen);
    const osl::HGDIOBJ oldBrush = osl::SelectObject(dc, brush);
    const osl::RECT& r = g.box;
    if (Is(type, u"RECTANGLE"))
        osl::Rectangle(dc, r.left, r.top, r.right, r.bottom);
    else if (Is(type, u"ELLIPSE"))
        osl::Ellipse(dc, r.left, r.top, r.right, r.bottom);
    else if (Is(type, u"ROUNDRECT"))
        osl::RoundRect(dc, r.left, r.top, r.right, r.bottom, g.corner, g.corner);
    osl::SelectObject(dc, oldBrush);
    osl::SelectObject(dc, oldPen);
    osl::DeleteObject(pen);
    if (filled)
        osl::DeleteObject(brush);
    return {};
}
