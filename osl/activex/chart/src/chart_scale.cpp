// Automatic and drawn axis ranges.
#include <algorithm>
#include <cmath>

#include "chart_scale_internal.h"
#include "osl/activex/chart_control.h"

namespace osl::chart_detail {

namespace {

// Running minimum and maximum. lo and hi mean nothing until any is true.
struct Extent {
    double lo = 0;
    double hi = 0;
    bool any = false;
    void Add(double v) {
        if (!IsDrawnValue(v))
            return;
        // The first value replaces the initial 0, so data from 5 to 8 gives 5 to 8 and not 0 to 8.
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
    }
};

bool StacksValues(std::int32_t gallery) {
    return gallery == GALLERY_BAR || gallery == GALLERY_AREA || gallery == GALLERY_CURVEAREA || gallery == GALLERY_CUBE;
}

// Aims at about five steps, rounded up to 1, 2, 2.5, 5 or 10 times a power of ten: a range of 12
// gives 2.4 and so 2.5, and 37 gives 7.4 and so 10.
double NiceStep(double range) {
    if (!(range > 0) || !std::isfinite(range))
        return 1;
    const double raw = range / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // For extremely small ranges the power of ten can underflow to zero, so the unrounded step is
    // used.
    if (!(magnitude > 0) || !std::isfinite(magnitude))
        return raw > 0 && std::isfinite(raw) ? raw : 1;
    const double f = raw / magnitude;
    const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10;
    return nice * magnitude;
}

Extent DataExtent(const ChartModel& m, int axis) {
    Extent e;
    const int stack = StackMode(m);
    if (stack == 2) {
        e.Add(0);
        e.Add(100);
    }
    for (std::int32_t p = 0; p < m.nPoints; ++p) {
        // Positive and negative values stack away from zero separately: 3, -2 and 4 reach up to 7
        // and down to -2.
        double positive = 0;
        double negative = 0;
        for (std::int32_t s = 0; s < m.nSeries; ++s) {
            const SeriesModel& series = m.series[static_cast<std::size_t>(s)];
            // Any yAxis other than 1 belongs to axis 0.
            if ((series.yAxis == 1 ? 1 : 0) != axis)
                continue;
            const double v = m.Value(s, p);
            if (stack != 0 && StacksValues(series.gallery)) {
                if (stack == 1 && IsDrawnValue(v))
                    (v >= 0 ? positive : negative) += v;
                // Stacked series never count singly. In percent mode the 0 and 100 added above
                // already cover them.
                continue;
            }
            e.Add(v);
            // A Gantt bar runs from its start value to its value, so both ends must fit.
            if (series.gallery == GALLERY_GANTT)
                e.Add(m.From(s, p));
        }
        if (stack == 1) {
            e.Add(positive);
            e.Add(negative);
        }
    }
    return e;
}

}  // namespace

// The highest mode wins: one bar or area series set to 2 makes the whole chart stack to 100 %.
int StackMode(const ChartModel& model) {
    int mode = 0;
    for (const SeriesModel& s : model.series)
        if (StacksValues(s.gallery) && (s.stacked == 1 || s.stacked == 2))
            mode = std::max(mode, static_cast<int>(s.stacked));
    return mode;
}

bool IsXYGallery(std::int32_t gallery) {
    return gallery != GALLERY_PIE && gallery != GALLERY_DOUGHNUT && gallery != GALLERY_RADAR &&
           gallery != GALLERY_PYRAMID && gallery != GALLERY_SURFACE && gallery != GALLERY_CONTOUR;
}

void RecalcAutoScales(ChartModel& model) {
    // Only the two value axes are scaled; the third is left alone.
    for (int axis = 0; axis < 2; ++axis) {
        AxisModel& a = model.axes[static_cast<std::size_t>(axis)];
        if (!a.autoScale)
            continue;
        Extent e = DataExtent(model, axis);
        if (!e.any) {
            a.min = 0;
            a.max = 10;
            continue;
        }
        e.Add(0);  // values are measured from zero
        // Data that is all zero would give an empty range, so it becomes 0 to 1.
        if (e.hi - e.lo <= 0)
            e.hi = e.lo + 1;
        // Both limits are moved outwards to whole steps: data from 12 to 37 becomes 0 to 37, the
        // step is 10, and the axis runs from 0 to 40.
        const double step = NiceStep(e.hi - e.lo);
        a.min = std::floor(e.lo / step) * step;
        a.max = std::ceil(e.hi / step) * step;
    }
}

// Works on copies and leaves the model's own limits unchanged, however odd they are.
AxisRange DrawRange(const ChartModel& model, int axis) {
    const AxisModel& a = model.axes[static_cast<std::size_t>(axis)];
    AxisRange r;
    double lo = a.min;
    double hi = a.max;
    if (!IsDrawnValue(lo) || !IsDrawnValue(hi)) {
        lo = 0;
        hi = 10;
    }
    if (lo > hi)
        std::swap(lo, hi);
    // Equal limits are widened by their own size: 5 and 5 become 5 to 10, 0 and 0 become 0 to 10.
    if (hi - lo <= 0 || !std::isfinite(hi - lo))
        hi = lo + (lo == 0 ? 10 : std::fabs(lo));
    r.min = lo;
    r.max = hi;
    double step = a.step;
    // Written as a negated test so that a NaN step is caught too. A step that would give more than
    // kMaxTicks ticks is replaced, not just limited.
    if (!(step > 0) || !std::isfinite(step) || (hi - lo) / step > kMaxTicks)
        step = NiceStep(hi - lo);
    step = std::max(step, (hi - lo) / kMaxTicks);
    if (!(step > 0) || !std::isfinite(step)) {
        hi = lo + 1;
        r.max = hi;
        step = 0.2;
    }
    r.step = step;
    r.decimals = std::clamp(a.decimals, 0, 10);
    return r;
}

}  // namespace osl::chart_detail
