// The chart drawing as a whole: frame, axes, series, constant lines.
#include <algorithm>
#include <cmath>

#include "chart_render_internal.h"
#include "chart_text_internal.h"

namespace osl::chart_detail {

// Pixel rows grow downwards, so the value is measured up from the bottom: with a range of 0 to 10
// and a plot from row 100 to 300, 2.5 gives 300 - 0.25 * 200 = 250. An empty or infinite range
// puts every value in the middle.
double ChartLayout::ValueY(double value, int axis) const {
    const AxisRange& r = y[axis == 1 ? 1 : 0];
    const double span = r.max - r.min;
    const double t = span > 0 && std::isfinite(span) ? (value - r.min) / span : 0.5;
    return plot.bottom - t * plot.Height();
}

// Same mapping along the width, growing to the right from the left edge.
double ChartLayout::ValueX(double value, int axis) const {
    const AxisRange& r = y[axis == 1 ? 1 : 0];
    const double span = r.max - r.min;
    const double t = span > 0 && std::isfinite(span) ? (value - r.min) / span : 0.5;
    return plot.left + t * plot.Width();
}

std::int32_t ChartGallery(const ChartModel& model) {
    return model.series.empty() ? model.gallery : model.series.front().gallery;
}

void SetLineStyle(cairo_t* cr, int style, double width) {
    // A width of at least 1 also keeps the dash lengths above zero, since Cairo rejects a pattern
    // of zeros. Width 3 with style 1 gives 12 on, 6 off.
    const double w = std::max(1.0, width);
    const double dash[] = {4 * w, 2 * w};
    const double dot[] = {w, 2 * w};
    const double dashDot[] = {4 * w, 2 * w, w, 2 * w};
    const double dashDotDot[] = {4 * w, 2 * w, w, 2 * w, w, 2 * w};
    switch (style) {
    case 1: cairo_set_dash(cr, dash, 2, 0); break;
    case 2: cairo_set_dash(cr, dot, 2, 0); break;
    case 3: cairo_set_dash(cr, dashDot, 4, 0); break;
    case 4: cairo_set_dash(cr, dashDotDot, 6, 0); break;
    // Clears a dash left by earlier drawing.
    default: cairo_set_dash(cr, nullptr, 0, 0); break;
    }
    cairo_set_line_width(cr, w);
}

ChartLayout RenderChart(const ChartModel& model, cairo_t* cr, const RECT& area) {
    ChartLayout layout;
    cairo_save(cr);
    cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_clip(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    DrawFrame(model, cr, area, layout);
    if (layout.valid) {
        if (IsXYGallery(layout.gallery)) {
            DrawAxes(model, cr, layout);
            cairo_save(cr);
            // The clip reaches up and right by the 3-D depth, plus a pixel on each side, so the
            // back plane is not cut off.
            cairo_rectangle(cr, layout.plot.left - 1, layout.plot.top - layout.depth - 1,
                            layout.plot.Width() + layout.depth + 2, layout.plot.Height() + layout.depth + 2);
            cairo_clip(cr);
            DrawXYSeries(model, cr, layout);
            cairo_restore(cr);
            // Drawn last, over the series and outside their clip.
            DrawConstantLines(model, cr, layout);
        } else {
            DrawRoundGallery(model, cr, layout);
        }
    }
    cairo_restore(cr);
    return layout;
}

}  // namespace osl::chart_detail
