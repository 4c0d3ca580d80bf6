// Series on a category X axis: bars (clustered, stacked, 3-D, cubes),
// lines, curves, steps, areas, scatter, bubbles, Pareto, price charts and
// Gantt bars, with their markers and point labels.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <vector>

#include "chart_render_internal.h"
#include "chart_text_internal.h"
#include "chart_thin_internal.h"

namespace osl::chart_detail {

namespace {

// Rectangles kept before they are filled, so that memory stays bounded.
constexpr std::size_t kBatchLimit = 4096;
// Below this many pixels a point, series are drawn one pixel column at a
// time: the column's extremes stand for all its points.
constexpr double kThinSlot = 0.5;

// An unknown gallery number counts as a bar, so a series with one is still drawn instead of being
// dropped.
bool IsBarLike(std::int32_t g) {
    return g == GALLERY_BAR || g == GALLERY_CUBE || !IsXYGallery(g) || g < 1 || g > GALLERY_GANTT;
}
bool IsAreaLike(std::int32_t g) {
    return g == GALLERY_AREA || g == GALLERY_CURVEAREA;
}
bool IsPriceGallery(std::int32_t g) {
    return g == GALLERY_HILOWCLOSE || g == GALLERY_OPENHILOWCLOSE || g == GALLERY_CANDLESTICK;
}

// Each channel is scaled and clamped on its own, so a factor above 1 cannot carry into the next
// channel: 128 at 1.25 gives 160, while 255 stays at 255.
COLORREF Shade(COLORREF c, double f) {
    const auto ch = [&](int shift) {
        return static_cast<COLORREF>(std::clamp((c >> shift & 0xFF) * f, 0.0, 255.0)) << shift;
    };
    return ch(0) | ch(8) | ch(16);
}

// Fills rectangles of one colour in one path, flushing when the colour
// changes, so that long series cost one fill each.
class RectBatch {
public:
    // Add only stores rectangles; they reach the surface on a colour change, a full batch or
    // destruction. The context must outlive the batch, and whatever has to lie on top must be
    // drawn after the batch's scope ends.
    RectBatch(cairo_t* cr, double depth) : cr_(cr), depth_(depth) {}
    ~RectBatch() { Flush(); }
    void Add(double x0, double y0, double x1, double y1, COLORREF color) {
        // The flush comes before color_ changes, because Flush paints the waiting rectangles with
        // the stored colour.
        if (color != color_)
            Flush();
        if (rects_.size() >= kBatchLimit)
            Flush();
        color_ = color;
        // Callers pass base and value in either order, so a negative bar or a reversed span
        // arrives upside down or mirrored. The side and top faces need ordered edges.
        if (y1 < y0)
            std::swap(y0, y1);
        if (x1 < x0)
            std::swap(x0, x1);
        rects_.push_back({x0, y0, x1, y1});
    }
    void Flush() {
        if (rects_.empty())
            return;
        // Faces go down before the fronts, so a front covers any face of a neighbouring bar that
        // reaches behind it.
        if (depth_ > 0) {
            // The right side in shadow, then the lit top: each face is the
            // edge from (x0, y0) to (x1, y1) pushed back by the depth.
            FillFaces(0.65, [](const PlotRect& r) { return PlotRect{r.right, r.bottom, r.right, r.top}; });
            FillFaces(1.25, [](const PlotRect& r) { return PlotRect{r.left, r.top, r.right, r.top}; });
        }
        SetSourceColor(cr_, color_);
        for (const PlotRect& r : rects_)
            cairo_rectangle(cr_, r.left, r.top, r.Width(), r.Height());
        cairo_fill_preserve(cr_);
        // The first rectangle decides for the whole batch whether outlines are drawn.
        if (rects_.front().Width() > 3) {  // thin bars show no outline
            SetSourceColor(cr_, Shade(color_, 0.5));
            cairo_set_line_width(cr_, 0.6);
            cairo_stroke(cr_);
        } else {
            // The fill kept its path, so it is dropped here; otherwise the next batch would fill
            // these rectangles again.
            cairo_new_path(cr_);
        }
        rects_.clear();
    }

private:
    // Builds one parallelogram per rectangle by moving the edge that edgeOf returns right and up
    // by the depth, then fills them all in one call.
    template <class Edge>
    void FillFaces(double shade, Edge edgeOf) {
        const double d = depth_;
        SetSourceColor(cr_, Shade(color_, shade));
        for (const PlotRect& r : rects_) {
            const PlotRect e = edgeOf(r);
            cairo_move_to(cr_, e.left, e.top);
            cairo_line_to(cr_, e.left + d, e.top - d);
            cairo_line_to(cr_, e.right + d, e.bottom - d);
            cairo_line_to(cr_, e.right, e.bottom);
            cairo_close_path(cr_);
        }
        cairo_fill(cr_);
    }

    cairo_t* cr_;
    double depth_;
    COLORREF color_ = 0;
    std::vector<PlotRect> rects_;
};

// What the drawing helpers share during one DrawXYSeries call. It holds references and owns
// nothing. A stack of 0 means no stacking, 2 scales each point to 100 per cent, and other values
// stack plain sums.
struct Ctx {
    const ChartModel& m;
    cairo_t* cr;
    const ChartLayout& l;
    int stack;
};

// Any setting other than 1 falls back to axis 0, so the result can index the layout's axes
// directly.
int AxisOf(const ChartModel& m, std::int32_t s) {
    return m.series[static_cast<std::size_t>(s)].yAxis == 1 ? 1 : 0;
}

// Gives the pixel height where bars and areas start: zero, or the nearest end of the axis if zero
// is out of range. An axis from 20 to 80 starts them at 20, one from -50 to -10 at -10.
double Baseline(const ChartLayout& l, int axis) {
    const AxisRange& r = l.y[static_cast<std::size_t>(axis)];
    return l.ValueY(std::clamp(0.0, r.min, r.max), axis);
}

// Running sums of stacked series, point by point, so that stacking costs
// one pass over the values.
class StackState {
public:
    // Percentages need each point's full total before the first series is drawn, so mode 2 makes
    // an extra pass here. Only series accepted by member count towards it.
    StackState(const ChartModel& m, int mode, bool (*member)(std::int32_t))
        : m_(m),
          mode_(mode),
          member_(member),
          positive_(static_cast<std::size_t>(m.nPoints)),
          negative_(static_cast<std::size_t>(m.nPoints)),
          total_(static_cast<std::size_t>(m.nPoints)) {
        if (mode_ != 2)
            return;
        for (std::int32_t s = 0; s < m.nSeries; ++s)
            if (member_(m.series[static_cast<std::size_t>(s)].gallery))
                for (std::int32_t p = 0; p < m.nPoints; ++p)
                    if (IsDrawnValue(m.Value(s, p)))
                        total_[static_cast<std::size_t>(p)] += std::fabs(m.Value(s, p));
    }
    // Bottom and top of value v of the next series at point p.
    std::pair<double, double> Span(std::int32_t p, double v) const {
        // Positive and negative values pile up separately, away from zero. In a plain stack 5, -3
        // and 4 span 0 to 5, 0 to -3 and 5 to 9.
        const double below = v >= 0 ? positive_[static_cast<std::size_t>(p)] : negative_[static_cast<std::size_t>(p)];
        if (mode_ == 2) {
            const double t = total_[static_cast<std::size_t>(p)];
            // With 30 and 10 at a point the total is 40 and the scale 2.5, so the spans are 0 to
            // 75 and 75 to 100. A total of zero gives an empty span instead of a division by zero.
            const double scale = t > 0 ? 100.0 / t : 0;
            return {std::fabs(below) * scale, std::fabs(below + v) * scale};
        }
        return {below, below + v};
    }
    // Call this once per series, after its spans have been read; called earlier, the series would
    // be stacked on top of itself.
    void Add(std::int32_t s) {
        for (std::int32_t p = 0; p < m_.nPoints; ++p) {
            const double v = m_.Value(s, p);
            if (IsDrawnValue(v))
                (v >= 0 ? positive_ : negative_)[static_cast<std::size_t>(p)] += v;
        }
    }

private:
    const ChartModel& m_;
    int mode_;
    bool (*member_)(std::int32_t);
    // Sums per point of the series added so far; total_ holds the magnitudes of all member series
    // and stays zero outside mode 2.
    std::vector<double> positive_, negative_, total_;
};

// A bar label kept back until all bars are drawn, so that no later bar covers it.
struct LabelAt {
    double value, x, y;
};

// Labels need at least 6 pixels a point: a plot 600 pixels wide shows them for up to 100 points.
bool LabelsFit(const Ctx& c) {
    return c.m.pointLabels && c.m.nPoints <= c.l.plot.Width() / 6;
}

// The share of a category the bars fill: the chart's volume, else the
// first bar series' volume, in per cent (1 to 100); 70 % when neither is set.
double BarShare(const ChartModel& m, const std::vector<std::int32_t>& bars) {
    std::int32_t volume = m.volume;
    if (volume <= 0 && !bars.empty())
        volume = m.series[static_cast<std::size_t>(bars.front())].volume;
    // A volume above 100 also ends up at 0.7, even if it came from the chart and the series has a
    // usable one.
    return volume > 0 && volume <= 100 ? volume / 100.0 : 0.7;
}

// One bar per pixel column: the column's value furthest from zero.
void DrawThinBars(const Ctx& c, RectBatch& batch, std::int32_t s, int axis) {
    const ChartLayout& l = c.l;
    const double base = Baseline(l, axis);
    long column = -1;
    double best = 0;
    std::int32_t bestPoint = -1;
    // Adds the finished column's bar in the colour of the point that supplied its value. Before
    // the first drawn value bestPoint is -1 and nothing is added.
    const auto emit = [&]() {
        if (bestPoint >= 0)
            batch.Add(static_cast<double>(column), base, static_cast<double>(column) + 1, l.ValueY(best, axis),
                      c.m.PointColor(s, bestPoint));
    };
    for (std::int32_t p = 0; p < c.m.nPoints; ++p) {
        const double v = c.m.Value(s, p);
        if (!IsDrawnValue(v))
            continue;
        const long at = static_cast<long>(std::floor(l.SlotCenter(p)));
        // Points arrive from left to right, so a new column number means the previous column is
        // complete.
        if (at != column) {
            emit();
            column = at;
            bestPoint = -1;
        }
        // Magnitudes are compared but the signed value is kept: 3, -7 and 5 in one column give a
        // bar down to -7. On a tie the earlier point wins.
        if (bestPoint < 0 || std::fabs(v) > std::fabs(best)) {
            best = v;
            bestPoint = p;
        }
    }
    // No later point closes the last column, so it is added here.
    emit();
}

// Draws one batch per series, so later series lie over earlier ones. Clustered bars split the
// group's width between them, while stacked bars share one full-width position and take their ends
// from StackState.
void DrawBars(const Ctx& c, const std::vector<std::int32_t>& bars) {
    const ChartLayout& l = c.l;
    const double slot = l.SlotWidth();
    const double group = slot * BarShare(c.m, bars);
    const std::size_t count = c.stack ? 1 : bars.size();
    // A 40 pixel slot at 70 per cent gives a 28 pixel group. Two clustered series get 14 pixels
    // each and start 6 and 20 pixels into the slot.
    const double width = group / static_cast<double>(std::max<std::size_t>(1, count));
    StackState stack(c.m, c.stack, &IsBarLike);
    std::vector<LabelAt> labels;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const std::int32_t s = bars[b];
        const int axis = AxisOf(c.m, s);
        const bool cube = c.m.series[static_cast<std::size_t>(s)].gallery == GALLERY_CUBE;
        // A cube series gets depth even in a flat chart: half its width, at most 8 pixels.
        const double depth = l.depth > 0 ? l.depth * 0.8 : (cube ? std::min(8.0, width / 2) : 0);
        RectBatch batch(c.cr, depth);
        const double offset = (c.stack ? 0 : static_cast<double>(b)) * width;
        // Stacked series do not take the short cut, because each of their bars needs the running
        // sum at its own point.
        if (slot < kThinSlot && !c.stack) {
            DrawThinBars(c, batch, s, axis);
            continue;
        }
        for (std::int32_t p = 0; p < c.m.nPoints; ++p) {
            const double v = c.m.Value(s, p);
            if (!IsDrawnValue(v))
                continue;
            const double x0 = l.SlotLeft(p) + (slot - group) / 2 + offset;
            double y0 = Baseline(l, axis), y1 = l.ValueY(v, axis);
            if (c.stack) {
                const auto [lo, hi] = stack.Span(p, v);
                y0 = l.ValueY(lo, axis);
                y1 = l.ValueY(hi, axis);
            }
            // The minimum of half a pixel keeps bars visible when the slots are very narrow.
            batch.Add(x0, y0, x0 + std::max(width, 0.5), y1, c.m.PointColor(s, p));
            // The label shows the series' own value, not the stacked sum. The smaller y is the
            // bar's upper end, since y grows downwards.
            if (LabelsFit(c))
                labels.push_back({v, x0 + width / 2, std::min(y0, y1) - 2});
        }
        stack.Add(s);
    }
    for (const LabelAt& at : labels)
        DrawPointLabel(c.m, c.cr, at.value, at.x, at.y);
}

// A negative series setting defers to the chart's. Shape 11 picks by series number: series 0 to 9
// get shapes 1 to 10, and series 10 starts again at 1.
int MarkerShapeOf(const ChartModel& m, std::int32_t s) {
    const SeriesModel& series = m.series[static_cast<std::size_t>(s)];
    int shape = series.markerShape >= 0 ? series.markerShape : m.markerShape;
    if (shape == 11)
        shape = static_cast<int>(s % 10) + 1;
    return shape;
}

// Draws the markers only; the point labels come from DrawLabels. A shape or size of 0 turns
// markers off.
void DrawMarkersAndLabels(const Ctx& c, std::int32_t s, int shape) {
    const ChartModel& m = c.m;
    const SeriesModel& series = m.series[static_cast<std::size_t>(s)];
    const double size = std::clamp(series.markerSize >= 0 ? series.markerSize : m.markerSize, 0, 30);
    std::int64_t step = std::max(1, series.markerStep > 0 ? series.markerStep : m.markerStep);
    const double room = std::max(1.0, c.l.plot.Width());
    // Widens the step so that there is at most about one marker per pixel: 5000 points on 800
    // pixels give 6.25, rounded up to every 7th point.
    step = std::max<std::int64_t>(step, static_cast<std::int64_t>(std::ceil(m.nPoints / room)));
    const int axis = AxisOf(m, s);
    if (shape > 0 && size > 0) {
        // The 64-bit counter lets the last addition of step go past the point count without
        // overflowing.
        for (std::int64_t p = 0; p < m.nPoints; p += step) {
            const double v = m.Value(s, static_cast<std::int32_t>(p));
            if (IsDrawnValue(v))
                DrawMarker(c.cr, shape, c.l.SlotCenter(static_cast<std::int32_t>(p)), c.l.ValueY(v, axis), size,
                           m.PointColor(s, static_cast<std::int32_t>(p)));
        }
    }
}

void DrawLabels(const Ctx& c, std::int32_t s) {
    const ChartModel& m = c.m;
    if (!LabelsFit(c))
        return;
    const int axis = AxisOf(m, s);
    for (std::int32_t p = 0; p < m.nPoints; ++p) {
        const double v = m.Value(s, p);
        if (!IsDrawnValue(v))
            continue;
        DrawPointLabel(m, c.cr, v, c.l.SlotCenter(p), c.l.ValueY(v, axis) - 2);
    }
}

// Adds the series' line to the path: straight, stepped or smoothed.
// Adds a thin series' line one pixel column at a time: first, lowest,
// highest and last value of each column.
void AddThinLinePath(const Ctx& c, std::int32_t s) {
    const int axis = AxisOf(c.m, s);
    // Set by the first emitted point and never cleared, so the whole series becomes one connected
    // line.
    bool open = false;
    ForEachColumnExtreme(
        c.m.nPoints,
        [&](std::int64_t p, double& v) {
            v = c.m.Value(s, static_cast<std::int32_t>(p));
            return IsDrawnValue(v);
        },
        [&](std::int64_t p) { return c.l.SlotCenter(static_cast<std::int32_t>(p)); },
        [&](double x, double v) {
            open ? cairo_line_to(c.cr, x, c.l.ValueY(v, axis)) : cairo_move_to(c.cr, x, c.l.ValueY(v, axis));
            open = true;
        });
}

// Only extends the current path; the caller strokes it. Below kThinSlot, curves and steps also
// take the column path, as their shape would not show. Otherwise a value that is not drawn ends
// the line, and the next drawn one starts a new piece.
void AddLinePath(const Ctx& c, std::int32_t s, std::int32_t gallery) {
    if (c.l.SlotWidth() < kThinSlot)
        return AddThinLinePath(c, s);
    const int axis = AxisOf(c.m, s);
    bool open = false;
    double py = 0;
    std::vector<std::pair<double, double>> run;
    // Turns the collected run into Bezier pieces that pass through every point, each control point
    // lying a sixth of the distance between the neighbours away. At the ends the missing neighbour
    // is replaced by the end point. For x at 0, 10 and 20 the first piece has its controls at 1.67
    // and 6.67. A single point adds nothing.
    const auto flushCurve = [&]() {
        if (run.size() >= 2) {
            cairo_move_to(c.cr, run[0].first, run[0].second);
            for (std::size_t i = 0; i + 1 < run.size(); ++i) {
                const auto& p0 = run[i == 0 ? 0 : i - 1];
                const auto& p1 = run[i];
                const auto& p2 = run[i + 1];
                const auto& p3 = run[i + 2 < run.size() ? i + 2 : i + 1];
                cairo_curve_to(c.cr, p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                               p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6, p2.first,
                               p2.second);
            }
        }
        run.clear();
    };
    for (std::int32_t p = 0; p < c.m.nPoints; ++p) {
        const double v = c.m.Value(s, p);
        if (!IsDrawnValue(v)) {
            open = false;
            if (gallery == GALLERY_CURVE)
                flushCurve();
            continue;
        }
        const double x = c.l.SlotCenter(p);
        const double y = c.l.ValueY(v, axis);
        if (gallery == GALLERY_CURVE) {
            // A curve piece depends on the points on both sides, so points are collected until the
            // run ends.
            run.emplace_back(x, y);
        } else if (!open) {
            cairo_move_to(c.cr, x, y);
        } else if (gallery == GALLERY_STEP) {
            // Runs level at the previous height up to the new x, then goes straight to the new
            // value.
            cairo_line_to(c.cr, x, py);
            cairo_line_to(c.cr, x, y);
        } else {
            cairo_line_to(c.cr, x, y);
        }
        open = true;
        py = y;
    }
    // The last run has no gap after it to flush it.
    if (gallery == GALLERY_CURVE)
        flushCurve();
}

void DrawLineSeries(const Ctx& c, std::int32_t s, std::int32_t gallery) {
    const COLORREF color = c.m.PointColor(s, 0);
    if (gallery != GALLERY_SCATTER) {
        AddLinePath(c, s, gallery);
        SetSourceColor(c.cr, color);
        SetLineStyle(c.cr, c.m.lineStyle, std::clamp(c.m.lineWidth, 1, 20) + 0.5);
        cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(c.cr);
        // Dashes belong to the context, so they are cleared before the markers and later series
        // are stroked.
        cairo_set_dash(c.cr, nullptr, 0, 0);
    }
    int shape = MarkerShapeOf(c.m, s);
    // A scatter series has no line, so with shape 0 it would show nothing.
    if (gallery == GALLERY_SCATTER && shape == 0)
        shape = 2;
    DrawMarkersAndLabels(c, s, shape);
    DrawLabels(c, s);
}

// Collects the upper and lower edge from left to right, then joins them into one polygon. With
// stacking, the series must come in drawing order, since each one rests on the sums left by those
// before it.
void DrawAreaSeries(const Ctx& c, StackState& stack, std::int32_t s, std::int32_t gallery) {
    const int axis = AxisOf(c.m, s);
    std::vector<std::pair<double, double>> top, bottom;
    // Samples narrow slots about every half pixel: a slot of 0.1 pixels gives a stride of 5.
    const std::int32_t stride =
        c.l.SlotWidth() < kThinSlot ? static_cast<std::int32_t>(kThinSlot / c.l.SlotWidth()) : 1;
    for (std::int32_t p = 0; p < c.m.nPoints; p += std::max(1, stride)) {
        double v = c.m.Value(s, p);
        // A missing value counts as zero, so the area stays one polygon and in a stack closes to
        // no thickness there.
        if (!IsDrawnValue(v))
            v = 0;
        double lo = 0, hi = v;
        if (c.stack)
            std::tie(lo, hi) = stack.Span(p, v);
        const double x = c.l.SlotCenter(p);
        top.emplace_back(x, c.l.ValueY(hi, axis));
        bottom.emplace_back(x, c.stack ? c.l.ValueY(lo, axis) : Baseline(c.l, axis));
    }
    // Adds every point, not just the sampled ones, and runs before the early return so the next
    // series finds complete sums.
    stack.Add(s);
    if (top.empty())
        return;
    cairo_move_to(c.cr, top[0].first, top[0].second);
    for (std::size_t i = 1; i < top.size(); ++i) {
        // Both controls sit halfway in x at the heights of the two ends, so the edge is level at
        // each point and does not overshoot.
        if (gallery == GALLERY_CURVEAREA) {
            const double mx = (top[i - 1].first + top[i].first) / 2;
            cairo_curve_to(c.cr, mx, top[i - 1].second, mx, top[i].second, top[i].first, top[i].second);
        } else {
            cairo_line_to(c.cr, top[i].first, top[i].second);
        }
    }
    // The lower edge is walked backwards so that the outline runs round the area without crossing
    // itself.
    for (std::size_t i = bottom.size(); i-- > 0;)
        cairo_line_to(c.cr, bottom[i].first, bottom[i].second);
    cairo_close_path(c.cr);
    const COLORREF color = c.m.PointColor(s, 0);
    SetSourceColor(c.cr, color);
    cairo_fill_preserve(c.cr);
    SetSourceColor(c.cr, Shade(color, 0.5));
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
}

// Treats the series as parts of one price record per point, all on axis 0, instead of drawing them
// one by one.
void DrawPrices(const Ctx& c, std::int32_t gallery) {
    const ChartModel& m = c.m;
    const std::int32_t n = m.nSeries;
    // With four or more series the order is low, open, close, high. An index of -1 means that no
    // series plays the part, and its value then reads as NAN.
    const std::int32_t low = 0, high = n >= 4 ? 3 : n - 1;
    const std::int32_t open = n >= 4 ? 1 : -1, close = n >= 3 ? 2 : -1;
    const double slot = c.l.SlotWidth();
    const double tick = std::max(1.0, slot * 0.25);
    cairo_set_line_width(c.cr, std::clamp(slot / 10, 1.0, 2.0));
    for (std::int32_t p = 0; p < m.nPoints; ++p) {
        const double lo = m.Value(low, p), hi = m.Value(high, p);
        const double x = c.l.SlotCenter(p);
        const double op = open >= 0 ? m.Value(open, p) : NAN;
        const double cl = close >= 0 ? m.Value(close, p) : NAN;
        const COLORREF color = m.multipleColors ? m.PointColor(close >= 0 ? close : 0, p) : 0;
        SetSourceColor(c.cr, color);
        if (IsDrawnValue(lo) && IsDrawnValue(hi)) {
            cairo_move_to(c.cr, x, c.l.ValueY(lo, 0));
            cairo_line_to(c.cr, x, c.l.ValueY(hi, 0));
            cairo_stroke(c.cr);
        }
        // The body is drawn after the low-high line and covers its middle. Without both open and
        // close the point falls through to the plain ticks.
        if (gallery == GALLERY_CANDLESTICK && IsDrawnValue(op) && IsDrawnValue(cl)) {
            const double y0 = c.l.ValueY(op, 0), y1 = c.l.ValueY(cl, 0);
            cairo_rectangle(c.cr, x - tick, std::min(y0, y1), 2 * tick, std::max(1.0, std::fabs(y1 - y0)));
            // A close at or above the open gives a white body; a falling one keeps the point's
            // colour. The outline needs that colour set again afterwards.
            if (cl >= op)
                cairo_set_source_rgb(c.cr, 1, 1, 1);
            cairo_fill_preserve(c.cr);
            SetSourceColor(c.cr, color);
            cairo_stroke(c.cr);
            continue;
        }
        if (gallery == GALLERY_OPENHILOWCLOSE && IsDrawnValue(op)) {
            // The open tick points left and the close tick right; both are stroked together below.
            cairo_move_to(c.cr, x - tick, c.l.ValueY(op, 0));
            cairo_line_to(c.cr, x, c.l.ValueY(op, 0));
        }
        if (IsDrawnValue(cl)) {
            cairo_move_to(c.cr, x, c.l.ValueY(cl, 0));
            cairo_line_to(c.cr, x + tick, c.l.ValueY(cl, 0));
        }
        cairo_stroke(c.cr);
    }
}

void DrawGantt(const Ctx& c) {
    const ChartModel& m = c.m;
    const PlotRect& plot = c.l.plot;
    // Categories run down the plot here and values across. With rows of 30 pixels and two series
    // each band is 10.5 high, and the bands start 4.5 and 15 pixels into the row.
    const double row = plot.Height() / c.l.slots;
    const double band = row * 0.7 / std::max(1, m.nSeries);
    for (std::int32_t s = 0; s < m.nSeries; ++s) {
        RectBatch batch(c.cr, c.l.depth * 0.8);
        for (std::int32_t p = 0; p < m.nPoints; ++p) {
            // A bar runs from its start value to its value; with only one
            // of the two given it runs from zero to that one.
            double from = m.From(s, p), to = m.Value(s, p);
            if (!IsDrawnValue(to))
                std::swap(from, to), from = 0;
            if (!IsDrawnValue(from))
                from = 0;
            // Reached with no value only when both ends are missing, since the swap above has
            // already tried the start value.
            if (!IsDrawnValue(to))
                continue;
            const double y0 = plot.top + (p - c.l.first) * row + row * 0.15 + s * band;
            batch.Add(c.l.ValueX(from, 0), y0, c.l.ValueX(to, 0), y0 + band, m.PointColor(s, p));
        }
    }
}

// Uses series 0 only: bars from largest to smallest on axis 0, with the running share of the total
// as a line on axis 1.
void DrawPareto(const Ctx& c) {
    const ChartModel& m = c.m;
    std::vector<std::int32_t> order(static_cast<std::size_t>(m.nPoints));
    std::iota(order.begin(), order.end(), 0);
    const auto value = [&](std::int32_t p) {
        const double v = m.Value(0, p);
        return IsDrawnValue(v) ? v : 0.0;
    };
    // The stable sort keeps equal values in their original order. Only the indices move, so each
    // bar keeps its own point's colour.
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return value(a) > value(b); });
    double total = 0;
    for (std::int32_t p : order)
        total += std::fabs(value(p));
    const double slot = c.l.SlotWidth();
    {
        // The inner scope destroys the batch, and so paints the bars, before the line is drawn
        // over them.
        RectBatch batch(c.cr, c.l.depth * 0.8);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const double x0 = c.l.plot.left + static_cast<double>(i) * slot + slot * 0.15;
            batch.Add(x0, Baseline(c.l, 0), x0 + slot * 0.7, c.l.ValueY(value(order[i]), 0), m.PointColor(0, order[i]));
        }
    }
    double running = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        running += std::fabs(value(order[i]));
        // Values of 50, 30 and 20 put the line at 50, 80 and 100 per cent. If all values are zero
        // it stays at 0.
        const double y = c.l.ValueY(total > 0 ? running * 100 / total : 0, 1);
        const double x = c.l.SlotCenter(static_cast<std::int32_t>(i));
        i == 0 ? cairo_move_to(c.cr, x, y) : cairo_line_to(c.cr, x, y);
    }
    cairo_set_source_rgb(c.cr, 0.8, 0.1, 0.1);
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
}

// Series 0 gives the height of each bubble and series 1, if there is one, its size relative to the
// largest magnitude.
void DrawBubbles(const Ctx& c) {
    const ChartModel& m = c.m;
    double largest = 0;
    if (m.nSeries >= 2)
        for (std::int32_t p = 0; p < m.nPoints; ++p)
            if (IsDrawnValue(m.Value(1, p)))
                largest = std::max(largest, std::fabs(m.Value(1, p)));
    const double maxRadius = std::clamp(c.l.SlotWidth() / 2, 1.0, c.l.plot.Height() / 4);
    for (std::int32_t p = 0; p < m.nPoints; ++p) {
        const double v = m.Value(0, p);
        if (!IsDrawnValue(v))
            continue;
        const double size = m.nSeries >= 2 && largest > 0 ? std::fabs(m.Value(1, p)) / largest : 0.5;
        // The square root makes the area, not the radius, follow the size: a quarter of the
        // largest value gives half the radius. A size that is not finite counts as 0 and gets the
        // 1 pixel minimum.
        const double r = std::max(1.0, maxRadius * std::sqrt(std::isfinite(size) ? size : 0.0));
        cairo_arc(c.cr, c.l.SlotCenter(p), c.l.ValueY(v, 0), r, 0, 2 * M_PI);
        const COLORREF color = m.PointColor(0, p);
        SetSourceColor(c.cr, color);
        cairo_fill_preserve(c.cr);
        SetSourceColor(c.cr, Shade(color, 0.5));
        cairo_set_line_width(c.cr, 1);
        cairo_stroke(c.cr);
    }
}

}  // namespace

// The layout's gallery selects the chart kinds that use the series together. In all other charts
// each series is drawn by its own gallery, so bars, areas and lines can be mixed.
void DrawXYSeries(const ChartModel& m, cairo_t* cr, const ChartLayout& l) {
    const Ctx c{m, cr, l, StackMode(m)};
    // The price, Pareto and bubble code reads fixed series numbers without checking that there is
    // a series at all.
    if (m.nSeries == 0 || m.nPoints == 0)
        return;
    if (IsPriceGallery(l.gallery))
        return DrawPrices(c, l.gallery);
    if (l.gallery == GALLERY_GANTT)
        return DrawGantt(c);
    if (l.gallery == GALLERY_PARETO)
        return DrawPareto(c);
    if (l.gallery == GALLERY_BUBBLE)
        return DrawBubbles(c);
    // Areas at the back, bars next, lines and markers on top.
    std::vector<std::int32_t> bars;
    // Areas and bars keep separate sums, so an area does not lift the bars in a mixed stacked
    // chart.
    StackState areaStack(m, c.stack, &IsAreaLike);
    for (std::int32_t s = 0; s < m.nSeries; ++s)
        if (IsAreaLike(m.series[static_cast<std::size_t>(s)].gallery))
            DrawAreaSeries(c, areaStack, s, m.series[static_cast<std::size_t>(s)].gallery);
    for (std::int32_t s = 0; s < m.nSeries; ++s) {
        const std::int32_t g = m.series[static_cast<std::size_t>(s)].gallery;
        // Galleries that only work for a whole chart fall back to bars when a single series asks
        // for them.
        if (IsBarLike(g) || IsPriceGallery(g) || g == GALLERY_PARETO || g == GALLERY_GANTT || g == GALLERY_BUBBLE)
            bars.push_back(s);
    }
    DrawBars(c, bars);
    for (std::int32_t s = 0; s < m.nSeries; ++s) {
        const std::int32_t g = m.series[static_cast<std::size_t>(s)].gallery;
        if (g == GALLERY_LINES || g == GALLERY_CURVE || g == GALLERY_STEP || g == GALLERY_SCATTER)
            DrawLineSeries(c, s, g);
    }
}

}  // namespace osl::chart_detail
