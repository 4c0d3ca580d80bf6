// Lines, outlines, filled shapes and single pixels.
#include <algorithm>
#include <numbers>

#include "osl/gdi/gdi.h"
#include "paint_internal.h"
#include "raster_internal.h"

namespace osl {

using gdi_detail::DeviceContext;

namespace {

// Draws shapes on a device context named by a handle. Each call finds the DC, turns its
// coordinates into surface coordinates and hands them to the shared fill and stroke helpers, or to
// PixelAccess for inversion and single pixels. Closed shapes are filled before they are outlined,
// so that the pen ends up on top of the brush. MoveToEx and LineTo share the current position in
// the DC's state, which the other calls here leave alone.
std::vector<POINT> ToSurface(const DeviceContext& dc, const POINT* points, int count) {
    std::vector<POINT> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(dc.ToSurface(points[i].x, points[i].y));
    return out;
}

// Returns null for a hollow brush as well as for none, so callers need one test before filling.
// The pointer does not keep the brush alive; use it while the brush stays selected.
const gdi_detail::Brush* FillBrush(const DeviceContext& dc) {
    const gdi_detail::Brush* brush = dc.state().brush.object.get();
    return brush && !brush->hollow ? brush : nullptr;
}

// An ellipse through the pixel centres of the box.
void EllipsePath(cairo_t* cr, const RECT& box) {
    // The radii reach from the centre to the middle of the outermost pixels. A box {0, 0, 10, 6}
    // gives rx = 4.5 around x = 5, so the curve runs from 0.5 to 9.5.
    const double rx = (box.right - box.left - 1) / 2.0;
    const double ry = (box.bottom - box.top - 1) / 2.0;
    cairo_save(cr);
    cairo_translate(cr, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
    // A box one pixel wide or high has a radius of 0, and scaling by 0 would put the Cairo context
    // into an error state.
    cairo_scale(cr, std::max(rx, 0.5), std::max(ry, 0.5));
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // Restoring keeps the path but drops the scaling, so a later stroke does not get a stretched
    // pen.
    cairo_restore(cr);
}

// A rectangle through the pixel centres of the box with elliptic corners.
void RoundRectPath(cairo_t* cr, const RECT& box, double rx, double ry) {
    const double x0 = box.left + 0.5;
    const double y0 = box.top + 0.5;
    const double x1 = box.right - 0.5;
    const double y1 = box.bottom - 0.5;
    rx = std::clamp(rx, 0.5, (x1 - x0) / 2);
    ry = std::clamp(ry, 0.5, (y1 - y0) / 2);
    const auto corner = [&](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + std::numbers::pi / 2);
        cairo_restore(cr);
    };
    // cairo_arc joins the current point to the start of its arc, so the straight sides come from
    // the order of the corners: top right, bottom right, bottom left, top left. Starting a new
    // path avoids a stray line to the first corner, and closing adds the top side.
    cairo_new_path(cr);
    corner(x1 - rx, y0 + ry, -std::numbers::pi / 2);
    corner(x1 - rx, y1 - ry, 0);
    corner(x0 + rx, y1 - ry, std::numbers::pi / 2);
    corner(x0 + rx, y0 + ry, std::numbers::pi);
    cairo_close_path(cr);
}

// Runs fn on the DC and holds a shared reference to it meanwhile. The result tells whether the DC
// was found, not whether anything was painted: a callback that returns early still gives TRUE.
template <class Fn>
BOOL WithDC(HDC hdc, Fn&& fn) {
    std::shared_ptr<DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc)
        return FALSE;
    fn(*dc);
    return TRUE;
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    return WithDC(hdc, [&](DeviceContext& dc) {
        if (previous)
            *previous = dc.state().position;
        // The position is stored as given by the caller and mapped to the surface when a line is
        // drawn.
        dc.state().position = POINT{x, y};
    });
}

BOOL LineTo(HDC hdc, int x, int y) {
    return WithDC(hdc, [&](DeviceContext& dc) {
        const POINT from = dc.state().position;
        gdi_detail::StrokeOutline(dc, {dc.ToSurface(from.x, from.y), dc.ToSurface(x, y)}, false);
        // The position moves to the end point, which one-pixel pens leave unpainted, so the next
        // LineTo starts by painting it.
        dc.state().position = POINT{x, y};
    });
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    // This also keeps a negative count from reaching the reserve in ToSurface, where it would turn
    // into a huge size.
    if (!points || count < 2)
        return FALSE;
    return WithDC(hdc, [&](DeviceContext& dc) { gdi_detail::StrokeOutline(dc, ToSurface(dc, points, count), false); });
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    if (!points || count < 2)
        return FALSE;
    return WithDC(hdc, [&](DeviceContext& dc) {
        const std::vector<POINT> outline = ToSurface(dc, points, count);
        if (const gdi_detail::Brush* brush = FillBrush(dc)) {
            gdi_detail::FillPath(dc, brush->color, [&](cairo_t* cr) {
                // The added 0.5 places the corners on pixel centres, as Cairo's whole coordinates
                // lie on the borders between pixels.
                cairo_move_to(cr, outline[0].x + 0.5, outline[0].y + 0.5);
                for (const POINT& p : outline)
                    cairo_line_to(cr, p.x + 0.5, p.y + 0.5);
                cairo_close_path(cr);
            });
        }
        gdi_detail::StrokeOutline(dc, outline, true);
    });
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return WithDC(hdc, [&](DeviceContext& dc) {
        const RECT r = dc.ToSurface(gdi_detail::NormalizedRect(RECT{left, top, right, bottom}));
        if (gdi_detail::IsEmptyRect(r))
            return;
        // The fill leaves room for the frame: {0, 0, 10, 8} with a one-pixel pen is filled as {1,
        // 1, 9, 7}. With width 0 the fill covers the whole rectangle, and the pen is not looked
        // at.
        const int w = gdi_detail::PenWidth(dc);
        if (const gdi_detail::Brush* brush = FillBrush(dc))
            gdi_detail::FillSurfaceRect(dc, RECT{r.left + w, r.top + w, r.right - w, r.bottom - w}, brush->color);
        if (w == 0)
            return;
        const COLORREF penColor = dc.state().pen.object->color;
        // Thin rectangles are filled too, because line ends are left out: the four corners of a 1
        // by 1 rectangle coincide, and its outline would have no length.
        if (w > 1 || r.right - r.left <= 2 || r.bottom - r.top <= 2) {
            // The frame lies inside the rectangle, w pixels thick.
            gdi_detail::FillSurfaceRect(dc, RECT{r.left, r.top, r.right, std::min(r.top + w, r.bottom)}, penColor);
            gdi_detail::FillSurfaceRect(dc, RECT{r.left, std::max(r.bottom - w, r.top), r.right, r.bottom}, penColor);
            gdi_detail::FillSurfaceRect(dc, RECT{r.left, r.top, std::min(r.left + w, r.right), r.bottom}, penColor);
            gdi_detail::FillSurfaceRect(dc, RECT{std::max(r.right - w, r.left), r.top, r.right, r.bottom}, penColor);
            return;
        }
        // Right and bottom are exclusive, so the last column and row lie one pixel before them.
        gdi_detail::StrokeOutline(dc,
                                  {POINT{r.left, r.top}, POINT{r.right - 1, r.top}, POINT{r.right - 1, r.bottom - 1},
                                   POINT{r.left, r.bottom - 1}},
                                  true);
    });
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return WithDC(hdc, [&](DeviceContext& dc) {
        const RECT box = dc.ToSurface(gdi_detail::NormalizedRect(RECT{left, top, right, bottom}));
        if (gdi_detail::IsEmptyRect(box))
            return;
        const auto path = [&](cairo_t* cr) {
            EllipsePath(cr, box);
        };
        if (const gdi_detail::Brush* brush = FillBrush(dc))
            gdi_detail::FillPath(dc, brush->color, path);
        gdi_detail::StrokePath(dc, path);
    });
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    return WithDC(hdc, [&](DeviceContext& dc) {
        const RECT box = dc.ToSurface(gdi_detail::NormalizedRect(RECT{left, top, right, bottom}));
        if (gdi_detail::IsEmptyRect(box))
            return;
        const auto path = [&](cairo_t* cr) {
            // The corner sizes are full widths and heights of the corner ellipse, so a cornerWidth
            // of 10 gives a radius of 5.
            RoundRectPath(cr, box, cornerWidth / 2.0, cornerHeight / 2.0);
        };
        if (const gdi_detail::Brush* brush = FillBrush(dc))
            gdi_detail::FillPath(dc, brush->color, path);
        gdi_detail::StrokePath(dc, path);
    });
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    std::shared_ptr<gdi_detail::Brush> fill = gdi_detail::BrushOf(brush);
    if (!rect || !fill)
        return 0;
    // A hollow brush paints nothing but still counts as success. Unlike Rectangle, the rectangle
    // is not normalized first.
    return WithDC(hdc, [&](DeviceContext& dc) {
        if (!fill->hollow)
            gdi_detail::FillSurfaceRect(dc, dc.ToSurface(*rect), fill->color);
    });
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    std::shared_ptr<gdi_detail::Brush> frame = gdi_detail::BrushOf(brush);
    if (!rect || !frame)
        return 0;
    return WithDC(hdc, [&](DeviceContext& dc) {
        const RECT r = dc.ToSurface(*rect);
        if (frame->hollow || gdi_detail::IsEmptyRect(r))
            return;
        // Four strips one pixel thick lie inside the rectangle; they overlap at the corners, which
        // does no harm with a solid colour.
        gdi_detail::FillSurfaceRect(dc, RECT{r.left, r.top, r.right, r.top + 1}, frame->color);
        gdi_detail::FillSurfaceRect(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, frame->color);
        gdi_detail::FillSurfaceRect(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, frame->color);
        gdi_detail::FillSurfaceRect(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, frame->color);
    });
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    if (!rect)
        return FALSE;
    return WithDC(hdc, [&](DeviceContext& dc) {
        gdi_detail::PixelAccess px(dc.surface());
        // The mask flips every colour bit, turning 0x123456 into 0xEDCBA9, so a second call
        // restores the picture.
        if (px.ok())
            gdi_detail::XorRectPixels(px, dc.Clip(), dc.ToSurface(*rect), 0xFFFFFF);
    });
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    std::shared_ptr<DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    const POINT p = dc->ToSurface(x, y);
    gdi_detail::PixelAccess px(dc->surface());
    if (!px.ok() || !dc->Clip().Contains(p.x, p.y))
        return CLR_INVALID;
    // The colour that Paint returns is both stored and handed back, so the result can differ from
    // the colour asked for.
    const COLORREF painted = dc->Paint(color);
    gdi_detail::PutPixel(px, dc->Clip(), p.x, p.y, gdi_detail::ToPixel(painted));
    return painted;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    std::shared_ptr<DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    const POINT p = dc->ToSurface(x, y);
    gdi_detail::PixelAccess px(dc->surface());
    if (!px.ok() || !dc->Clip().Contains(p.x, p.y))
        return CLR_INVALID;
    // The conversion drops the top byte and swaps red and blue back into COLORREF order.
    return gdi_detail::ToColorRef(px.At(p.x, p.y));
}

}  // namespace osl
