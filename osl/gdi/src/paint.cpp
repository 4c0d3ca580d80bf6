// Filling and stroking helpers that the shape, text and blit calls share,
// so each applies pens and brushes the same way.
#include "paint_internal.h"

#include <cstdint>

#include "cairo_draw_internal.h"
#include "raster_internal.h"
#include "stock_internal.h"

namespace osl::gdi_detail {

// Draws with the pen, colours and clip of a device context, along two routes. Rectangles and
// outlines up to one pixel wide are written straight to the pixels; wider outlines and free paths
// go through a cairo context limited to the same clip. On both routes a colour passes through
// dc.Paint first, and without a usable surface nothing is drawn.
std::shared_ptr<Brush> BrushOf(HBRUSH handle) {
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(handle);
    // Small values stand for a system colour index plus one, so 6 means colour 5. They cannot
    // clash with table handles, whose generation starts at 1 and sits above 20 index bits, making
    // 1048577 the smallest.
    if (value >= 1 && value <= SYS_COLOR_COUNT)
        return FindObjectAs<Brush>(SysColorBrush(static_cast<int>(value - 1)));
    return FindObjectAs<Brush>(handle);
}

// Callers check this before they dereference the pen, since none may be selected.
bool HasPen(const DeviceContext& dc) {
    const Pen* pen = dc.state().pen.object.get();
    return pen && pen->style != PS_NULL;
}

int PenWidth(const DeviceContext& dc) {
    return HasPen(dc) ? dc.state().pen.object->width : 0;
}

void FillSurfaceRect(DeviceContext& dc, const RECT& r, COLORREF color) {
    PixelAccess px(dc.surface());
    if (px.ok())
        FillRectPixels(px, dc.Clip(), r, ToPixel(dc.Paint(color)));
}

void StrokeOutline(DeviceContext& dc, const std::vector<POINT>& points, bool closed) {
    if (!HasPen(dc) || points.size() < 2)
        return;
    const Pen& pen = *dc.state().pen.object;
    if (pen.width <= 1) {
        PixelAccess px(dc.surface());
        if (!px.ok())
            return;
        const Region clip = dc.Clip();
        LinePaint paint;
        paint.pixel = ToPixel(dc.Paint(pen.color));
        paint.dashed = pen.style == PS_DASH;
        // In OPAQUE mode the gaps of a dashed line take the background colour; otherwise they are
        // left alone.
        paint.paintGaps = dc.state().bkMode == OPAQUE;
        paint.gapPixel = ToPixel(dc.Paint(dc.state().bkColor));
        // Four points give four segments when closed and three when open. The modulo below joins
        // the last point back to the first.
        const std::size_t segments = closed ? points.size() : points.size() - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % points.size()];
            LinePixels(px, clip, a.x, a.y, b.x, b.y, paint);
        }
        return;
    }
    StrokePath(dc, [&](cairo_t* cr) {
        // Whole coordinates in cairo lie on pixel edges, so half a pixel is added to run the line
        // through pixel centres.
        cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
        for (std::size_t i = 1; i < points.size(); ++i)
            cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
        if (closed)
            cairo_close_path(cr);
    });
}

void FillPath(DeviceContext& dc, COLORREF color, const std::function<void(cairo_t*)>& buildPath) {
    cairo_surface_t* surface = dc.surface();
    if (!surface)
        return;
    gdi::ContextPtr cr = ClippedContext(surface, dc.Clip());
    buildPath(cr.get());
    SetSourceColor(cr.get(), dc.Paint(color));
    // Under the even-odd rule, an area enclosed twice by the path stays unfilled.
    cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr.get());
}

void StrokePath(DeviceContext& dc, const std::function<void(cairo_t*)>& buildPath) {
    cairo_surface_t* surface = dc.surface();
    if (!surface || !HasPen(dc))
        return;
    const Pen& pen = *dc.state().pen.object;
    gdi::ContextPtr cr = ClippedContext(surface, dc.Clip());
    buildPath(cr.get());
    SetSourceColor(cr.get(), dc.Paint(pen.color));
    cairo_set_line_width(cr.get(), pen.width);
    cairo_set_line_cap(cr.get(), pen.width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
    // Only thin pens are dashed, with 6 units drawn and 3 left out; a wider dashed pen gives a
    // solid line.
    if (pen.style == PS_DASH && pen.width <= 1) {
        const double dashes[] = {6, 3};
        cairo_set_dash(cr.get(), dashes, 2, 0);
    }
    cairo_stroke(cr.get());
}

}  // namespace osl::gdi_detail
