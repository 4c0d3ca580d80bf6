// Point markers by shape code and the value labels over points.
#include <algorithm>
#include <cmath>

#include "chart_render_internal.h"
#include "chart_text_internal.h"

namespace osl::chart_detail {

// Draws the mark of a data point and the text of its value. Closed shapes only build a path in the
// switch and share the fill and thin black outline at the end, while the line shapes have no area
// to fill, so they stroke in the marker's colour and return early.
void DrawMarker(cairo_t* cr, int shape, double x, double y, double size, COLORREF color) {
    // The size is a half extent: 3 gives a mark 6 wide. Sizes below 1 are raised to 1.
    const double r = std::max(1.0, size);
    switch (shape) {
    case 2:  // circle
    case 5:  // marble
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        break;
    case 3:  // triangle
        cairo_move_to(cr, x, y - r);
        cairo_line_to(cr, x + r, y + r);
        cairo_line_to(cr, x - r, y + r);
        cairo_close_path(cr);
        break;
    case 9:  // inverted triangle
        cairo_move_to(cr, x, y + r);
        cairo_line_to(cr, x + r, y - r);
        cairo_line_to(cr, x - r, y - r);
        cairo_close_path(cr);
        break;
    case 4:  // diamond
        cairo_move_to(cr, x, y - r);
        cairo_line_to(cr, x + r, y);
        cairo_line_to(cr, x, y + r);
        cairo_line_to(cr, x - r, y);
        cairo_close_path(cr);
        break;
    case 6:  // horizontal line
    case 7:  // vertical line
    case 8:  // cross
        SetSourceColor(cr, color);
        cairo_set_line_width(cr, 1.5);
        // Code 6 skips the vertical stroke and 7 the horizontal one, so 8 gets both.
        if (shape != 7) {
            cairo_move_to(cr, x - r, y);
            cairo_line_to(cr, x + r, y);
        }
        if (shape != 6) {
            cairo_move_to(cr, x, y - r);
            cairo_line_to(cr, x, y + r);
        }
        cairo_stroke(cr);
        return;
    // Any code not listed above, negative ones included, ends up as a square.
    default:  // rectangle and cube
        cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r);
        break;
    }
    SetSourceColor(cr, color);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void DrawPointLabel(const ChartModel& m, cairo_t* cr, double value, double x, double y) {
    SelectChartFont(cr, 7);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The decimals come from the primary Y axis, also for series on the secondary one.
    const int decimals = std::clamp(m.axes[0].decimals, 0, 10);
    // The remainder keeps its sign, so -450 becomes -90, and full turns such as 720 become 0 and
    // count as unrotated.
    const double angle = std::isfinite(static_cast<double>(m.pointLabelAngle)) ? m.pointLabelAngle % 360 : 0;
    Anchor anchor = Anchor::Bottom;
    switch (m.pointLabelAlign) {
    case 0: anchor = Anchor::BottomLeft; break;   // right of the point
    case 2: anchor = Anchor::BottomRight; break;  // left of the point
    case 6: anchor = Anchor::Center; break;
    case 8: anchor = Anchor::Top; break;  // below the point
    default: break;
    }
    // A rotated label ignores the alignment and is anchored by its left end.
    if (angle != 0)
        anchor = Anchor::Left;
    DrawChartText(cr, FormatNumber(value, decimals), x, y, anchor, angle);
}

}  // namespace osl::chart_detail
