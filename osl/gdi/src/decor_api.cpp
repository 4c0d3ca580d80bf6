// Edges, focus rectangles and button frames in the system colours.
#include <algorithm>
#include <numbers>

#include "osl/gdi/gdi.h"
#include "paint_internal.h"
#include "raster_internal.h"

namespace osl {

using gdi_detail::DeviceContext;

namespace {

// Draws edges, focus frames and button shapes directly on the target surface. The public calls
// look up the DC and convert the caller's logical rectangle with ToSurface; the helpers then work
// in surface pixels only. DrawEdgeOnSurface is the shared base: it nests up to two one-pixel
// borders and returns the space inside, which DrawCheckBox goes on to fill and mark. Border
// colours travel as system colour indices until DrawBorder resolves them, while the mark and
// circle helpers take finished colours.
struct EdgeColors {
    int topLeft;
    int bottomRight;
};

// One-pixel border on the chosen sides of a surface rectangle: top and left
// first, then bottom and right, which own the two far corners.
void DrawBorder(DeviceContext& dc, const RECT& r, UINT sides, EdgeColors colors) {
    const COLORREF tl = GetSysColor(colors.topLeft);
    const COLORREF br = GetSysColor(colors.bottomRight);
    if (sides & BF_TOP)
        gdi_detail::FillSurfaceRect(dc, RECT{r.left, r.top, r.right, r.top + 1}, tl);
    if (sides & BF_LEFT)
        gdi_detail::FillSurfaceRect(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, tl);
    if (sides & BF_BOTTOM)
        gdi_detail::FillSurfaceRect(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
    if (sides & BF_RIGHT)
        gdi_detail::FillSurfaceRect(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, br);
}

// Only sides that carry a border move inwards, so an open side keeps its full extent. For example
// {0, 0, 10, 10} with BF_LEFT and BF_TOP becomes {1, 1, 10, 10}.
RECT Shrink(const RECT& r, UINT sides) {
    RECT out = r;
    if (sides & BF_LEFT)
        ++out.left;
    if (sides & BF_TOP)
        ++out.top;
    if (sides & BF_RIGHT)
        --out.right;
    if (sides & BF_BOTTOM)
        --out.bottom;
    return out;
}

// Draws the edge on a surface rectangle and returns what is left inside.
RECT DrawEdgeOnSurface(DeviceContext& dc, RECT r, UINT edge, UINT flags) {
    // Strips BF_MIDDLE, BF_ADJUST and other flags, leaving the side bits that DrawBorder and
    // Shrink test.
    const UINT sides = flags & BF_RECT;
    // The outer border comes first and shrinks r, so the inner one lands just inside it. With both
    // borders on four sides, {0, 0, 20, 20} goes to {1, 1, 19, 19} and then {2, 2, 18, 18}. If
    // raised and sunken bits are both set, raised wins.
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        DrawBorder(dc, r, sides,
                   (edge & BDR_RAISEDOUTER) ? EdgeColors{COLOR_3DLIGHT, COLOR_3DDKSHADOW}
                                            : EdgeColors{COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT});
        r = Shrink(r, sides);
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        DrawBorder(dc, r, sides,
                   (edge & BDR_RAISEDINNER) ? EdgeColors{COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}
                                            : EdgeColors{COLOR_3DDKSHADOW, COLOR_3DLIGHT});
        r = Shrink(r, sides);
    }
    // Runs after the shrinking, so the fill can't cover the borders.
    if (flags & BF_MIDDLE)
        gdi_detail::FillSurfaceRect(dc, r, GetSysColor(COLOR_BTNFACE));
    return r;
}

void DrawCheckMark(DeviceContext& dc, const RECT& box, COLORREF color) {
    gdi_detail::PixelAccess px(dc.surface());
    if (!px.ok())
        return;
    const gdi_detail::Region clip = dc.Clip();
    gdi_detail::LinePaint paint;
    paint.pixel = gdi_detail::ToPixel(dc.Paint(color));
    // A tick three pixels thick, scaled to the box.
    const int size = std::min(box.right - box.left, box.bottom - box.top);
    // Centres a square of side size in the box, so the tick keeps its proportions in an oblong
    // one.
    const int x = box.left + (box.right - box.left - size) / 2;
    const int y = box.top + (box.bottom - box.top - size) / 2;
    // The tick is laid out on a grid of sevenths, with at least one pixel per unit for tiny boxes.
    // At size 9 the unit is 1: the first stroke runs from (1, 3) to (3, 5), the second from there
    // to (7, 0).
    const int unit = std::max(1, size / 7);
    // Each pass repeats both strokes one pixel lower, which builds up the thickness.
    for (int t = 0; t < 3; ++t) {
        gdi_detail::LinePixels(px, clip, x + unit, y + 3 * unit + t, x + 3 * unit, y + 5 * unit + t, paint);
        gdi_detail::LinePixels(px, clip, x + 3 * unit, y + 5 * unit + t, x + 6 * unit + 1, y + unit + t - 1, paint);
    }
}

void DrawCircle(DeviceContext& dc, const RECT& box, COLORREF color, bool fill, double inset) {
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    // inset is taken off the radius, not the diameter: a 13 pixel box with inset 0.5 gives radius
    // 6.
    const double radius = std::min(box.right - box.left, box.bottom - box.top) / 2.0 - inset;
    if (radius <= 0)
        return;
    const auto path = [&](cairo_t* cr) {
        cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    };
    if (fill) {
        gdi_detail::FillPath(dc, color, path);
        return;
    }
    // StrokePath gets no colour argument, so the outline colour is supplied by a temporary pen in
    // the DC state. The copy in previous keeps the selected pen alive until it is put back.
    const gdi_detail::Selected<gdi_detail::Pen> previous = dc.state().pen;
    dc.state().pen = {nullptr, std::make_shared<gdi_detail::Pen>(PS_SOLID, 1, color)};
    gdi_detail::StrokePath(dc, path);
    dc.state().pen = previous;
}

void DrawPushButton(DeviceContext& dc, const RECT& r, UINT state) {
    DrawEdgeOnSurface(dc, r, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// The mark sits at the left edge and is centred vertically. {0, 0, 13, 21} gives size 13 and top
// 4, so the box is {0, 4, 13, 17}.
RECT MarkBox(const RECT& r) {
    const int size = std::min(r.right - r.left, r.bottom - r.top);
    const int top = r.top + (r.bottom - r.top - size) / 2;
    return RECT{r.left, top, r.left + size, top + size};
}

void DrawCheckBox(DeviceContext& dc, const RECT& r, UINT state) {
    // Pressed and inactive boxes share the dim background, but only DFCS_INACTIVE greys the mark.
    const bool dim = state & (DFCS_INACTIVE | DFCS_PUSHED);
    const RECT box = MarkBox(r);
    // BF_MIDDLE is left out because the inside needs its own colour, not always the button face.
    const RECT inner = DrawEdgeOnSurface(dc, box, EDGE_SUNKEN, BF_RECT);
    gdi_detail::FillSurfaceRect(dc, inner, GetSysColor(dim ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED)
        DrawCheckMark(dc, inner, GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
}

void DrawRadio(DeviceContext& dc, const RECT& r, UINT state) {
    const bool dim = state & (DFCS_INACTIVE | DFCS_PUSHED);
    const RECT box = MarkBox(r);
    // The disc is filled before the outline is stroked at the same radius, so the outline stays on
    // top.
    DrawCircle(dc, box, GetSysColor(dim ? COLOR_BTNFACE : COLOR_WINDOW), true, 0.5);
    DrawCircle(dc, box, GetSysColor(COLOR_BTNSHADOW), false, 0.5);
    if (state & DFCS_CHECKED) {
        // An inset of a third of the side leaves a dot with a radius of a sixth: side 12 gives 6 -
        // 4 = 2.
        const double dot = (box.right - box.left) / 3.0;
        DrawCircle(dc, box, GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT), true, dot);
    }
}

}  // namespace

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
    std::shared_ptr<DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc || !rect)
        return FALSE;
    const RECT inner = DrawEdgeOnSurface(*dc, dc->ToSurface(*rect), edge, flags);
    // The caller's rectangle changes only on request, and gets the inside back in logical
    // coordinates.
    if (flags & BF_ADJUST)
        *rect = dc->SurfaceToLogical(inner);
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    std::shared_ptr<DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc || !rect)
        return FALSE;
    const RECT r = dc->ToSurface(gdi_detail::NormalizedRect(*rect));
    gdi_detail::PixelAccess px(dc->surface());
    if (!px.ok() || gdi_detail::IsEmptyRect(r))
        return FALSE;
    // Every other pixel of the frame is inverted, so drawing it twice
    // removes it again.
    const gdi_detail::Region clip = dc->Clip();
    // Bounding the loops by the clip box keeps a huge rectangle from costing more than its visible
    // part.
    const RECT visible = clip.BoundingBox();
    const auto invert = [&](int x, int y) {
        // Parity comes from surface coordinates, not from the rectangle's corner, so a given pixel
        // gets the same answer on every call: (3, 3) is inverted, (4, 3) is not.
        if (((x + y) & 1) == 0)
            gdi_detail::XorRectPixels(px, clip, RECT{x, y, x + 1, y + 1}, 0xFFFFFF);
    };
    for (int x = std::max(r.left, visible.left); x < std::min(r.right, visible.right); ++x) {
        invert(x, r.top);
        // In a frame one pixel high both edges are the same row, and a second inversion would undo
        // the first.
        if (r.bottom - 1 > r.top)
            invert(x, r.bottom - 1);
    }
    // The corners were done with the rows, so the columns skip the first and last row to avoid
    // inverting them twice.
    for (int y = std::max(r.top + 1, visible.top); y < std::min(r.bottom - 1, visible.bottom); ++y) {
        invert(r.left, y);
        if (r.right - 1 > r.left)
            invert(r.right - 1, y);
    }
    return TRUE;
}

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state) {
    std::shared_ptr<DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc || !rect || type != DFC_BUTTON)
        return FALSE;
    const RECT r = dc->ToSurface(gdi_detail::NormalizedRect(*rect));
    if (gdi_detail::IsEmptyRect(r))
        return FALSE;
    // The order sets precedence: push button, then radio, and any other state draws a check box.
    if (state & DFCS_BUTTONPUSH)
        DrawPushButton(*dc, r, state);
    else if (state & DFCS_BUTTONRADIO)
        DrawRadio(*dc, r, state);
    else
        DrawCheckBox(*dc, r, state);
    return TRUE;
}

}  // namespace osl
