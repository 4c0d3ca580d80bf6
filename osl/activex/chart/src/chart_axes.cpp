// The plot's walls, grid lines, axes with their labels, and the constant
// lines drawn over the series.
#include <algorithm>
#include <cmath>

#include "chart_render_internal.h"
#include "chart_text_internal.h"

namespace osl::chart_detail {

namespace {

// Paints everything in the plot that is not a series. DrawAxes works from back to front: walls,
// grid, axis lines, then the labels of the visible axes; DrawConstantLines is a separate entry so
// that it can run after the series. Positions come from the ChartLayout and looks from the
// ChartModel, and neither is changed. The functions share one cairo context whose colour, font,
// line width and dash carry over from one to the next, so each sets what it depends on. A Gantt
// chart swaps the directions, hence the separate branches for it.
constexpr int kFontXLabels = 4, kFontYLabels = 5, kFontY2Labels = 10;

// Value ticks of a range: min, min + step, ... up to max.
template <class F>
void ForEachTick(const AxisRange& r, F&& f) {
    // The small addition makes up for rounding: for 0 to 0.3 in steps of 0.1 the division gives
    // 2.9999999999999996, and without it the tick at 0.3 would be lost.
    const double count = std::floor((r.max - r.min) / r.step + 1e-9);
    // A step of 0 gives infinity or NaN, which leaves a single tick at min. The clamp comes before
    // the cast because converting a double that does not fit an int is undefined.
    const int n = std::isfinite(count) ? static_cast<int>(std::clamp(count, 0.0, double(kMaxTicks))) : 0;
    // Each tick is computed from min rather than from the tick before it, so rounding errors do
    // not add up.
    for (int i = 0; i <= n; ++i)
        f(r.min + i * r.step);
}

// Depth is an offset of d to the right and d upwards: the back wall is the front rectangle moved
// by that much, and the floor and side wall join the two.
void DrawWalls(const ChartModel& m, cairo_t* cr, const ChartLayout& l) {
    const PlotRect& p = l.plot;
    const double d = l.depth;
    if (d > 0) {
        SetSourceColor(cr, m.rgb3DBk);
        cairo_rectangle(cr, p.left + d, p.top - d, p.Width(), p.Height());
        cairo_fill(cr);
        // Floor and side wall, a little darker than the back.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
        cairo_move_to(cr, p.left, p.bottom);
        cairo_line_to(cr, p.left + d, p.bottom - d);
        cairo_line_to(cr, p.right + d, p.bottom - d);
        cairo_line_to(cr, p.right, p.bottom);
        cairo_close_path(cr);
        cairo_move_to(cr, p.left, p.bottom);
        cairo_line_to(cr, p.left, p.top);
        cairo_line_to(cr, p.left + d, p.top - d);
        cairo_line_to(cr, p.left + d, p.bottom - d);
        cairo_close_path(cr);
        cairo_fill(cr);
        SetSourceColor(cr, m.rgb3DBk);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        cairo_set_line_width(cr, 1);
        // The back wall's outline and the three edges leading to it from the front corners form
        // one path, so a single stroke draws them.
        cairo_rectangle(cr, p.left + d, p.top - d, p.Width(), p.Height());
        cairo_move_to(cr, p.left, p.top);
        cairo_line_to(cr, p.left + d, p.top - d);
        cairo_move_to(cr, p.left, p.bottom);
        cairo_line_to(cr, p.left + d, p.bottom - d);
        cairo_move_to(cr, p.right, p.bottom);
        cairo_line_to(cr, p.right + d, p.bottom - d);
        cairo_stroke(cr);
    } else {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, p.left, p.top, p.Width(), p.Height());
        cairo_fill(cr);
    }
}

void DrawGrid(const ChartModel& m, cairo_t* cr, const ChartLayout& l) {
    const PlotRect& p = l.plot;
    const double d = l.depth;
    const bool gantt = l.gallery == GALLERY_GANTT;
    if (m.grid & 1) {
        SetSourceColor(cr, m.itemColor[0]);
        SetLineStyle(cr, m.itemStyle[0], 1);
        ForEachTick(l.y[0], [&](double v) {
            if (gantt) {
                // Cairo's whole coordinates lie between pixels. Rounding and adding 0.5 centres
                // the line on a pixel, 100.3 becoming 100.5, so a line one unit wide stays sharp
                // instead of spreading over two.
                const double x = std::round(l.ValueX(v, 0)) + 0.5;
                cairo_move_to(cr, x, p.bottom);
                cairo_line_to(cr, x + d, p.bottom - d);
                cairo_line_to(cr, x + d, p.top - d);
            } else {
                const double y = std::round(l.ValueY(v, 0)) + 0.5;
                cairo_move_to(cr, p.left, y);
                cairo_line_to(cr, p.left + d, y - d);
                cairo_line_to(cr, p.right + d, y - d);
            }
        });
        cairo_stroke(cr);
    }
    if (m.grid & 2) {
        SetSourceColor(cr, m.itemColor[1]);
        SetLineStyle(cr, m.itemStyle[1], 1);
        // Keeps the lines about 4 units apart: 1000 slots on a width of 800 give 1000 / 200 = 5, a
        // line at every fifth slot. The inner limit avoids dividing by 0 on a very narrow plot;
        // the outer one keeps the stride from being 0, which would never end the loop.
        const std::int32_t every =
            std::max<std::int32_t>(1, static_cast<std::int32_t>(l.slots / std::max(1.0, p.Width() / 4)));
        // Runs up to and including slots, as 10 slots have 11 borders.
        for (std::int32_t i = 0; i <= l.slots; i += every) {
            if (gantt) {
                const double y = std::round(p.top + i * p.Height() / l.slots) + 0.5;
                cairo_move_to(cr, p.left + d, y - d);
                cairo_line_to(cr, p.right + d, y - d);
            } else {
                // SlotLeft takes the category's index in the whole chart, while i counts from the
                // first visible one.
                const double x = std::round(l.SlotLeft(l.first + i)) + 0.5;
                cairo_move_to(cr, x + d, p.bottom - d);
                cairo_line_to(cr, x + d, p.top - d);
            }
        }
        cairo_stroke(cr);
    }
    // The dash pattern stays in the context; left set, it would also break up the axis lines drawn
    // next.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawValueLabels(const ChartModel& m, cairo_t* cr, const ChartLayout& l, int axis) {
    const PlotRect& p = l.plot;
    const AxisRange& r = l.y[static_cast<std::size_t>(axis)];
    const int font = axis == 0 ? kFontYLabels : kFontY2Labels;
    SelectChartFont(cr, m.fonts[static_cast<std::size_t>(font)]);
    SetSourceColor(cr, m.fontColors[static_cast<std::size_t>(font)]);
    const bool gantt = l.gallery == GALLERY_GANTT;
    ForEachTick(r, [&](double v) {
        const std::u16string text = FormatNumber(v, r.decimals);
        if (gantt)
            DrawChartText(cr, text, l.ValueX(v, axis), p.bottom + 3, Anchor::Top);
        else if (axis == 0)
            DrawChartText(cr, text, p.left - 4, l.ValueY(v, axis), Anchor::Right);
        else
            DrawChartText(cr, text, p.right + l.depth + 4, l.ValueY(v, axis), Anchor::Left);
    });
}

void DrawCategoryLabels(const ChartModel& m, cairo_t* cr, const ChartLayout& l) {
    const PlotRect& p = l.plot;
    SelectChartFont(cr, m.fonts[kFontXLabels]);
    SetSourceColor(cr, m.fontColors[kFontXLabels]);
    const bool gantt = l.gallery == GALLERY_GANTT;
    const double room = gantt ? p.Height() / l.slots : l.SlotWidth();
    // In a Gantt chart the labels are stacked, so the text height is what has to fit into a row.
    // Otherwise it is just the least width assumed.
    double widest = TextHeight(cr);
    // Labels are sampled at both ends: long series have their widest last.
    if (!gantt)
        for (std::int32_t i = 0; i < m.nPoints; i = (i == 199 && m.nPoints > 400) ? m.nPoints - 200 : i + 1)
            widest = std::max(widest, TextWidth(cr, m.CategoryLabel(i)) + 4);
    const double step = std::isfinite(m.axes[2].step) ? std::clamp(m.axes[2].step, 1.0, 1e9) : 1.0;
    std::int32_t every = static_cast<std::int32_t>(step);
    // Doubles the stride until the widest label fits: with room for 10 per slot and a label of 35,
    // it goes 1, 2, 4 and stops at 40.
    while (every < l.slots && every * room < widest)
        every *= 2;
    // Added in 64 bits since first + slots may not fit in 32. The window can reach past the last
    // point, so the point count limits it.
    const auto end =
        static_cast<std::int32_t>(std::min<std::int64_t>(m.nPoints, static_cast<std::int64_t>(l.first) + l.slots));
    for (std::int32_t i = std::min(l.first, end); i < end; i += every) {
        if (gantt)
            DrawChartText(cr, m.CategoryLabel(i), p.left - 4, p.top + (i - l.first + 0.5) * room, Anchor::Right);
        else
            DrawChartText(cr, m.CategoryLabel(i), l.SlotCenter(i), p.bottom + 3, Anchor::Top);
    }
    if (!m.hText.empty())
        DrawChartText(cr, m.hText, (p.left + p.right) / 2, p.bottom + 5 + TextHeight(cr), Anchor::Top);
}

void DrawAxisLines(const ChartModel& m, cairo_t* cr, const ChartLayout& l) {
    if (m.axesStyle == 0)
        return;
    const PlotRect& p = l.plot;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    // Only a flat plot can get the full frame; with depth the right and top front edges stay open.
    if (m.axesStyle == 2 || l.depth > 0) {
        cairo_move_to(cr, p.left + 0.5, p.top);
        cairo_line_to(cr, p.left + 0.5, p.bottom + 0.5);
        cairo_line_to(cr, p.right, p.bottom + 0.5);
    } else {
        // Moved in by half a pixel on each side: a plot from 10 to 110 gets lines at 10.5 and
        // 109.5, inside its own area.
        cairo_rectangle(cr, p.left + 0.5, p.top + 0.5, p.Width() - 1, p.Height() - 1);
    }
    cairo_stroke(cr);
}

}  // namespace

void DrawAxes(const ChartModel& m, cairo_t* cr, const ChartLayout& l) {
    DrawWalls(m, cr, l);
    DrawGrid(m, cr, l);
    DrawAxisLines(m, cr, l);
    // Visibility governs the labels only; grid and axis lines have settings of their own.
    if (m.axes[0].visible)
        DrawValueLabels(m, cr, l, 0);
    // In a Gantt chart both value scales would put their labels on the same row below the plot, so
    // only the first is shown.
    if (m.axes[1].visible && l.gallery != GALLERY_GANTT)
        DrawValueLabels(m, cr, l, 1);
    if (m.axes[2].visible)
        DrawCategoryLabels(m, cr, l);
}

void DrawConstantLines(const ChartModel& m, cairo_t* cr, const ChartLayout& l) {
    const PlotRect& p = l.plot;
    SelectChartFont(cr, 8);
    for (const ConstLineModel& line : m.constLines) {
        if (!std::isfinite(line.value))
            continue;
        SetSourceColor(cr, line.color);
        cairo_set_line_width(cr, 1.5);
        if (line.axis == 2) {
            // Counted from category 0, not from the first visible one, so the line moves with its
            // category when the chart is scrolled and rests on the plot's edge once that is out of
            // view.
            const double x = std::clamp(l.SlotLeft(0) + line.value * l.SlotWidth(), p.left, p.right);
            cairo_move_to(cr, x, p.bottom);
            cairo_line_to(cr, x, p.top);
            cairo_stroke(cr);
            DrawChartText(cr, line.label, x + 2, p.top + 2, Anchor::TopLeft);
        } else {
            // Keeps the line inside the plot: on a scale from 0 to 100 a value of 150 is drawn at
            // the top edge.
            const double y = std::clamp(l.ValueY(line.value, line.axis), p.top, p.bottom);
            cairo_move_to(cr, p.left, y);
            cairo_line_to(cr, p.right, y);
            cairo_stroke(cr);
            DrawChartText(cr, line.label, p.right - 2, y - 1, Anchor::BottomRight);
        }
    }
}

}  // namespace osl::chart_detail
