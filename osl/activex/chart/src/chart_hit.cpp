// What lies under a pixel of the last drawing: a point, the plot between
// points, an axis, the background.
#include <algorithm>
#include <cmath>

#include "chart_render_internal.h"

namespace osl::chart_detail {

// Sorts a pixel into background, axis, between points or point, using the layout of a drawing. The
// checks run from coarse to fine, and the first series that matches wins where several overlap.
// With an invalid layout only the coordinates are filled in.
ChartEventParams HitTest(const ChartModel& m, const ChartLayout& l, int x, int y) {
    ChartEventParams hit;
    hit.x = x;
    hit.y = y;
    if (!l.valid)
        return hit;
    const PlotRect& p = l.plot;
    const bool inside = x >= p.left && x < p.right && y >= p.top && y < p.bottom;
    if (!inside) {
        // The axis zones are 40 pixels left of the plot and 20 below it; the right side counts as
        // background.
        const bool nearAxis = (x >= p.left - 40 && x < p.left && y >= p.top && y < p.bottom) ||
                              (y >= p.bottom && y < p.bottom + 20 && x >= p.left && x < p.right);
        hit.hitType = nearAxis ? HIT_AXIS : HIT_BACKGROUND;
        return hit;
    }
    hit.hitType = HIT_BETWEEN;
    if (!IsXYGallery(l.gallery) || m.nPoints == 0 || l.gallery == GALLERY_GANTT)
        return hit;
    // The clamp keeps the index usable for Value even at the edge of the plot; nPoints is above 0
    // here.
    const std::int32_t point =
        static_cast<std::int32_t>(std::clamp(std::floor(l.SlotAt(x)), 0.0, static_cast<double>(m.nPoints - 1)));
    // The point whose bar covers the pixel or whose mark lies within reach.
    for (std::int32_t s = 0; s < m.nSeries; ++s) {
        const double v = m.Value(s, point);
        if (!IsDrawnValue(v))
            continue;
        const int axis = m.series[static_cast<std::size_t>(s)].yAxis == 1 ? 1 : 0;
        const double vy = l.ValueY(v, axis);
        const std::int32_t g = m.series[static_cast<std::size_t>(s)].gallery;
        const bool bar = g == GALLERY_BAR || g == GALLERY_CUBE || g == GALLERY_AREA || g == GALLERY_CURVEAREA;
        // Bars grow from zero, or from the nearest end of the axis when zero is off it: on a range
        // of 10 to 50 the base is 10.
        const double base = l.ValueY(std::clamp(0.0, l.y[axis].min, l.y[axis].max), axis);
        const bool onBar = bar && y >= std::min(vy, base) && y <= std::max(vy, base);
        const bool onMark = std::fabs(x - l.SlotCenter(point)) <= 5 && std::fabs(y - vy) <= 5;
        if (onBar || onMark) {
            hit.hitType = HIT_POINT;
            hit.series = s;
            hit.point = point;
            return hit;
        }
    }
    return hit;
}

}  // namespace osl::chart_detail
