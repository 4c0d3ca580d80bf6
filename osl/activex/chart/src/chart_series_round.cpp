// Galleries without a category axis: pies and doughnuts, radar (polar),
// pyramid, and the value maps of surface and contour charts.
#include <algorithm>
#include <cmath>

#include "chart_render_internal.h"
#include "chart_text_internal.h"

namespace osl::chart_detail {

namespace {

// Further series are not drawn, which keeps each pie from becoming too narrow.
constexpr std::int32_t kMaxPies = 16;
constexpr std::int64_t kMaxDrawnCells = 40000;

// Used both for the total and for each share, so negative and non-finite values drop out of both
// and the shares still add up to one.
double Positive(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}

// Stroking also clears the path, so callers fill with cairo_fill_preserve first and call this
// last. The line width follows the current matrix, which is why the pies undo their tilt
// beforehand.
void Outline(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void DrawPies(const ChartModel& m, cairo_t* cr, const ChartLayout& l, bool doughnut) {
    const std::int32_t pies = std::clamp<std::int32_t>(m.nSeries, 1, kMaxPies);
    const double cellW = l.plot.Width() / pies;
    // Half the smaller side less a margin of 4: a cell of 100 by 80 gives 36. The lower limit
    // keeps the radius positive in a tiny plot.
    const double radius = std::max(1.0, std::min(cellW, l.plot.Height()) / 2 - 4);
    const double tilt = m.chart3D ? 0.6 : 1.0;
    // pies is at least 1 so that the division above works. Taking the minimum with nSeries again
    // means no pie is drawn when there are no series.
    for (std::int32_t s = 0; s < std::min(pies, m.nSeries); ++s) {
        const double cx = l.plot.left + (s + 0.5) * cellW;
        const double cy = (l.plot.top + l.plot.bottom) / 2;
        double total = 0;
        for (std::int32_t p = 0; p < m.nPoints; ++p)
            total += Positive(m.Value(s, p));
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Squashing the vertical axis turns the circles drawn below into ellipses when the chart
        // is 3-D.
        cairo_scale(cr, 1, tilt);
        if (m.chart3D) {  // the pie's edge below it
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
            // The offset is divided by the tilt because the matrix multiplies it again: 12 pixels
            // are given as 20 and come out as 12.
            cairo_arc(cr, 0, std::min(12.0, radius / 5) / tilt, radius, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
        // Nothing to share out: only the empty circle is outlined, and the division by total below
        // is never reached.
        if (total <= 0 || !std::isfinite(total)) {
            cairo_restore(cr);
            Outline(cr);
            continue;
        }
        cairo_new_path(cr);
        // Starts at twelve o'clock. Rows grow downwards, so rising angles run clockwise.
        double angle = -M_PI / 2;
        const double skipBelow = 1e-4;  // slices too thin to see are not drawn one by one
        for (std::int32_t p = 0; p < m.nPoints; ++p) {
            const double share = Positive(m.Value(s, p)) / total;
            // Thin slices are skipped only above 1000 points. The angle still advances, so the
            // slices after them keep their places.
            if (share < skipBelow && m.nPoints > 1000) {
                angle += share * 2 * M_PI;
                continue;
            }
            // A value of 30 in a total of 120 has a share of 0.25 and spans a quarter turn.
            const double next = angle + share * 2 * M_PI;
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, radius, angle, next);
            cairo_close_path(cr);
            SetSourceColor(cr, m.SliceColor(s, p));
            cairo_fill_preserve(cr);
            // Cairo keeps the path across a restore, so the slice stays tilted while its outline
            // gets an even width. The tilt is then set up again, since each pass must start and
            // end with one save open.
            cairo_restore(cr);
            Outline(cr);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1, tilt);
            if (m.pointLabels && share > 0.03) {
                const double mid = (angle + next) / 2;
                // The text is drawn without the tilt so the letters are not squashed. The tilt is
                // applied by hand to the row of the label instead.
                cairo_restore(cr);
                SelectChartFont(cr, 7);
                cairo_set_source_rgb(cr, 0, 0, 0);
                DrawChartText(cr, FormatNumber(share * 100, 0) + u"%", cx + std::cos(mid) * radius * 0.7,
                              cy + std::sin(mid) * radius * 0.7 * tilt, Anchor::Center);
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_scale(cr, 1, tilt);
            }
            angle = next;
        }
        // The hole is a disc of half the radius in the background colour, painted over the
        // finished slices. Each branch closes the save still open from the loop.
        if (doughnut) {
            cairo_arc(cr, 0, 0, radius * 0.5, 0, 2 * M_PI);
            SetSourceColor(cr, m.rgbBk);
            cairo_fill_preserve(cr);
            cairo_restore(cr);
            Outline(cr);
        } else {
            cairo_restore(cr);
        }
    }
}

void DrawRadar(const ChartModel& m, cairo_t* cr, const ChartLayout& l) {
    // At least three spokes make a real polygon, and the angle is never divided by zero.
    const std::int32_t spokes = std::max(3, m.nPoints);
    const double cx = (l.plot.left + l.plot.right) / 2, cy = (l.plot.top + l.plot.bottom) / 2;
    const double radius = std::max(1.0, std::min(l.plot.Width(), l.plot.Height()) / 2 - 14);
    const AxisRange& r = l.y[0];
    // Turns a point and a value into a position: the point picks the angle, clockwise from the
    // top, and the value the distance from the centre. Values outside the axis are held at the
    // centre or the rim. It divides by the width of the range, so r.max must differ from r.min.
    const auto at = [&](std::int32_t p, double v, double* x, double* y) {
        const double t = std::clamp((v - r.min) / (r.max - r.min), 0.0, 1.0);
        const double a = -M_PI / 2 + 2 * M_PI * p / spokes;
        *x = cx + std::cos(a) * radius * t;
        *y = cy + std::sin(a) * radius * t;
    };
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
    cairo_set_line_width(cr, 1);
    // The grid is thinned to 360 spokes at most, while the series below still use every point.
    const std::int32_t drawnSpokes = std::min<std::int32_t>(spokes, 360);
    for (int ring = 1; ring <= 4; ++ring) {
        for (std::int32_t p = 0; p <= drawnSpokes; ++p) {
            double x, y;
            // Spreads the drawn spokes evenly over the real ones: with 1000 spokes, number 90 of
            // 360 stands for 250. The product is formed in 64 bits. The last step, p equal to
            // drawnSpokes, lands on a full turn and closes the ring.
            at(static_cast<std::int32_t>(static_cast<std::int64_t>(p) * spokes / drawnSpokes),
               r.min + (r.max - r.min) * ring / 4, &x, &y);
            p == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
    }
    for (std::int32_t p = 0; p < drawnSpokes; ++p) {
        double x, y;
        at(static_cast<std::int32_t>(static_cast<std::int64_t>(p) * spokes / drawnSpokes), r.max, &x, &y);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, x, y);
    }
    // Rings and spokes were gathered in one path and are stroked together.
    cairo_stroke(cr);
    // More than 64 labels around the circle would run into each other.
    if (m.axes[2].visible && spokes <= 64) {
        SelectChartFont(cr, m.fonts[4]);
        SetSourceColor(cr, m.fontColors[4]);
        for (std::int32_t p = 0; p < m.nPoints; ++p) {
            const double a = -M_PI / 2 + 2 * M_PI * p / spokes;
            // The anchor follows the side of the circle the label is on: the top spoke, with
            // cosine 0 and sine -1, takes Bottom, and one far to the right takes Left.
            DrawChartText(cr, m.CategoryLabel(p), cx + std::cos(a) * (radius + 4), cy + std::sin(a) * (radius + 4),
                          std::cos(a) > 0.3    ? Anchor::Left
                          : std::cos(a) < -0.3 ? Anchor::Right
                          : std::sin(a) < 0    ? Anchor::Bottom
                                               : Anchor::Top);
        }
    }
    for (std::int32_t s = 0; s < m.nSeries; ++s) {
        // Set once the outline has a first point. Values that are not drawn are left out, so their
        // neighbours are joined directly.
        bool open = false;
        for (std::int32_t p = 0; p < m.nPoints; ++p) {
            const double v = m.Value(s, p);
            if (!IsDrawnValue(v))
                continue;
            double x, y;
            at(p, v, &x, &y);
            open ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
            open = true;
        }
        // Joins the last drawn point to the first. With no drawn value the path is empty and the
        // stroke below leaves no mark.
        if (open)
            cairo_close_path(cr);
        SetSourceColor(cr, m.PointColor(s, 0));
        cairo_set_line_width(cr, std::clamp(m.lineWidth, 1, 20) + 0.5);
        cairo_stroke(cr);
    }
}

void DrawPyramid(const ChartModel& m, cairo_t* cr, const ChartLayout& l) {
    double total = 0;
    // Without series the total stays 0, so the function returns before the loop below reads series
    // 0.
    for (std::int32_t p = 0; p < m.nPoints; ++p)
        total += Positive(m.nSeries > 0 ? m.Value(0, p) : 0);
    const double cx = (l.plot.left + l.plot.right) / 2;
    const double half = l.plot.Width() / 2 * 0.8;
    const double h = l.plot.Height();
    // Half the width at a row, growing evenly from nothing at the tip to half at the base.
    const auto halfAt = [&](double y) {
        return half * (y - l.plot.top) / h;
    };
    // This triangle is stroked only when there is nothing to share out; otherwise cairo_new_path
    // drops it.
    cairo_move_to(cr, cx, l.plot.top);
    cairo_line_to(cr, cx + half, l.plot.bottom);
    cairo_line_to(cr, cx - half, l.plot.bottom);
    cairo_close_path(cr);
    if (total <= 0 || !std::isfinite(total))
        return Outline(cr);
    cairo_new_path(cr);
    double y = l.plot.bottom;
    for (std::int32_t p = 0; p < m.nPoints; ++p) {
        // Bands are stacked from the base upwards and the share sets the height, not the area: 30
        // of 120 in a height of 200 is 50 pixels.
        const double next = y - Positive(m.Value(0, p)) / total * h;
        // As with the pies, y still moves on, so skipped bands do not shift the later ones.
        if (y - next < 0.2 && m.nPoints > 1000) {
            y = next;
            continue;
        }
        cairo_move_to(cr, cx - halfAt(y), y);
        cairo_line_to(cr, cx + halfAt(y), y);
        cairo_line_to(cr, cx + halfAt(next), next);
        cairo_line_to(cr, cx - halfAt(next), next);
        cairo_close_path(cr);
        SetSourceColor(cr, m.SliceColor(0, p));
        cairo_fill_preserve(cr);
        Outline(cr);
        y = next;
    }
}

COLORREF BandColor(double t) {
    static constexpr COLORREF kBands[] = {0x00A05020, 0x00C89640, 0x0060C060, 0x0040D0E0, 0x002890F0, 0x002030D0};
    // Clamped before it becomes an integer: a value far outside the axis
    // range lands in the first or last band.
    const double band = std::isfinite(t) ? std::clamp(t * 6, 0.0, 5.0) : 0.0;
    // A t of 0.5 gives band 3. The top of the range, t = 1, gives 6, which the clamp brings back
    // to the last band, 5.
    return kBands[static_cast<int>(band)];
}

void DrawValueMap(const ChartModel& m, cairo_t* cr, const ChartLayout& l, bool surface) {
    // Also guards the divisions by both counts below.
    if (m.nSeries == 0 || m.nPoints == 0)
        return;
    const AxisRange& r = l.y[0];
    const std::int64_t cells = static_cast<std::int64_t>(m.nSeries) * m.nPoints;
    // Draws only every stride-th point of large data: 100 series of 2000 points are 200000 cells,
    // so the stride is 5. The division rounds down, so somewhat more than kMaxDrawnCells may still
    // be drawn.
    const std::int32_t stride = static_cast<std::int32_t>(std::max<std::int64_t>(1, cells / kMaxDrawnCells));
    // A surface leans its rows back to the right, a contour lies flat.
    const double lean = surface ? l.plot.Width() / 4 : 0;
    const double rowH = l.plot.Height() / m.nSeries;
    // Each drawn cell is as wide as the points it stands for, so the skipped ones leave no gaps.
    const double colW = (l.plot.Width() - lean) / m.nPoints * stride;
    const double dx = lean / m.nSeries;
    // Runs from the last series, at the back, to the first, so nearer rows are painted over
    // farther ones.
    for (std::int32_t s = m.nSeries; s-- > 0;) {
        for (std::int32_t p = 0; p < m.nPoints; p += stride) {
            const double v = m.Value(s, p);
            if (!IsDrawnValue(v))
                continue;
            const double t = (v - r.min) / (r.max - r.min);
            // Each row starts dx further right than the one before it, which gives the surface its
            // lean. For a contour dx is 0 and the cells are plain rectangles.
            const double x = l.plot.left + s * dx + static_cast<double>(p / stride) * colW;
            const double y = l.plot.bottom - s * rowH;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + colW, y);
            cairo_line_to(cr, x + colW + dx, y - rowH);
            cairo_line_to(cr, x + dx, y - rowH);
            cairo_close_path(cr);
            SetSourceColor(cr, BandColor(std::isfinite(t) ? t : 0));
            cairo_fill_preserve(cr);
            // Outlines are left out when there are many cells, as they would hide the colours. The
            // kept path must then be dropped, or the next cell would be added to it.
            if (surface && cells <= 2000)
                Outline(cr);
            else
                cairo_new_path(cr);
        }
    }
}

}  // namespace

// RenderChart comes here only for galleries that IsXYGallery rejects, so the default case is the
// contour chart.
void DrawRoundGallery(const ChartModel& m, cairo_t* cr, const ChartLayout& l) {
    switch (l.gallery) {
    case GALLERY_PIE: return DrawPies(m, cr, l, false);
    case GALLERY_DOUGHNUT: return DrawPies(m, cr, l, true);
    case GALLERY_RADAR: return DrawRadar(m, cr, l);
    case GALLERY_PYRAMID: return DrawPyramid(m, cr, l);
    case GALLERY_SURFACE: return DrawValueMap(m, cr, l, true);
    default: return DrawValueMap(m, cr, l, false);
    }
}

}  // namespace osl::chart_detail
