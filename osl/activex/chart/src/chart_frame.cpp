// The chart's frame: background, border, titles on four sides, the series
// and point legends, and the plot area that remains inside them.
#include <algorithm>
#include <cmath>
#include <string>

#include "chart_render_internal.h"
#include "chart_text_internal.h"

namespace osl::chart_detail {

namespace {

// Paints the parts around the plot and works out the rectangle left for the plot itself. DrawFrame
// goes from the outside in: background, border, titles, series legend, point legend. Titles and
// legends each draw at the edge of one shared Box and then shrink it, so a change in their order
// changes who sits further out. PlacePlot turns what is left into the plot rectangle. It reads the
// gallery and the Y ranges from the layout, so DrawFrame sets these first.
constexpr double kPad = 4;
constexpr double kSwatch = 10;
// These index titles, fonts and fontColors alike, so a title finds its text, font and colour at
// the same position.
constexpr int kTitleLeft = 0, kTitleRight = 1, kTitleTop = 2, kTitleBottom = 3;
constexpr int kFontXLabels = 4, kFontYLabels = 5, kFontY2Labels = 10;

// The space still free, in drawing units; each part that is drawn moves one edge inwards.
struct Box {
    double left, top, right, bottom;
};

// A series without a legend text is named by its 1-based number, so series 0 becomes "Series 1".
// The index must lie within m.series, as it is not checked here.
std::u16string SeriesLegend(const ChartModel& m, std::int32_t s) {
    const std::u16string& text = m.series[static_cast<std::size_t>(s)].legend;
    return text.empty() ? u"Series " + FormatNumber(s + 1, 0) : text;
}

// Top and bottom go first, so the side titles are centred on the height that remains between them.
// An empty title takes no space.
void DrawTitles(const ChartModel& m, cairo_t* cr, Box& box) {
    for (int index : {kTitleTop, kTitleBottom, kTitleLeft, kTitleRight}) {
        const std::u16string& text = m.titles[static_cast<std::size_t>(index)];
        if (text.empty())
            continue;
        SelectChartFont(cr, m.fonts[static_cast<std::size_t>(index)]);
        SetSourceColor(cr, m.fontColors[static_cast<std::size_t>(index)]);
        const double h = TextHeight(cr);
        const double cx = (box.left + box.right) / 2;
        const double cy = (box.top + box.bottom) / 2;
        switch (index) {
        case kTitleTop:
            DrawChartText(cr, text, cx, box.top, Anchor::Top);
            box.top += h + kPad;
            break;
        case kTitleBottom:
            DrawChartText(cr, text, cx, box.bottom, Anchor::Bottom);
            box.bottom -= h + kPad;
            break;
        case kTitleLeft:
            // The text is turned by a quarter, so its height is what it takes from the box's
            // width.
            DrawChartText(cr, text, box.left, cy, Anchor::Top, 90);
            box.left += h + kPad;
            break;
        default:
            DrawChartText(cr, text, box.right, cy, Anchor::Top, -90);
            box.right -= h + kPad;
            break;
        }
    }
}

// One legend: entries with a colour swatch, laid out along the docked side.
struct LegendEntry {
    std::u16string text;
    COLORREF color;
};

// Docking 0 is top, 1 left, 2 bottom and anything else right. Top and bottom give one row, the
// sides one column.
void DrawLegend(cairo_t* cr, const std::vector<LegendEntry>& entries, int docked, Box& box) {
    if (entries.empty())
        return;
    SelectChartFont(cr, 8);
    const double h = std::max(TextHeight(cr), kSwatch);
    const bool horizontal = docked == 0 || docked == 2;
    double width = 0;
    for (const LegendEntry& e : entries)
        width = std::max(width, TextWidth(cr, e.text));
    // Column width: the widest text, held to a third of the box, plus swatch and padding. In a box
    // 300 wide, a text of 150 counts as 100, giving 100 + 10 + 12 = 122.
    const double entryWidth = std::min(width, (box.right - box.left) / 3) + kSwatch + 3 * kPad;
    double x = 0, y = 0;
    if (horizontal) {
        // The start position is taken from the box before the next statement shrinks it; the other
        // way round the legend would land inside the plot's space.
        y = docked == 0 ? box.top : box.bottom - h - kPad;
        x = box.left + kPad;
        docked == 0 ? box.top += h + 2 * kPad : box.bottom -= h + 2 * kPad;
    } else {
        x = docked == 1 ? box.left + kPad : box.right - entryWidth;
        y = box.top + kPad;
        docked == 1 ? box.left += entryWidth + kPad : box.right -= entryWidth + kPad;
    }
    for (const LegendEntry& e : entries) {
        // Entries that no longer fit are dropped. A row tests only the swatch against the right
        // edge, a column the entry's full height.
        if (horizontal ? x + kSwatch > box.right : y + h > box.bottom)
            break;
        SetSourceColor(cr, e.color);
        cairo_rectangle(cr, x, y + (h - kSwatch) / 2, kSwatch, kSwatch);
        // The path is kept after the fill so that the stroke below can outline the same square.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        DrawChartText(cr, e.text, x + kSwatch + kPad, y + h / 2, Anchor::Left);
        if (horizontal)
            x += std::min(TextWidth(cr, e.text), (box.right - box.left) / 3) + kSwatch + 3 * kPad;
        else
            y += h + 2;
    }
}

// Only the two ends of the range are measured, standing in for all the labels between them.
double LabelWidth(cairo_t* cr, const AxisRange& r) {
    return std::max(TextWidth(cr, FormatNumber(r.min, r.decimals)), TextWidth(cr, FormatNumber(r.max, r.decimals)));
}

// Margins around the plot for the axis labels, or the gaps when set.
void PlacePlot(const ChartModel& m, cairo_t* cr, const Box& box, ChartLayout& layout) {
    double top = 10, bottom = 6, left = 6, right = 10;
    // Galleries without X and Y axes keep just the fixed margins set above.
    if (IsXYGallery(layout.gallery)) {
        const bool gantt = layout.gallery == GALLERY_GANTT;
        SelectChartFont(cr, m.fonts[kFontYLabels]);
        const double yLabels = LabelWidth(cr, layout.y[0]) + 8;
        SelectChartFont(cr, m.fonts[kFontXLabels]);
        const double xHeight = TextHeight(cr) + 6;
        // A Gantt chart has its categories down the left side and its values below, the reverse of
        // the other galleries. The category column takes 60 units or a quarter of the box,
        // whichever is less: 50 in a box 200 wide.
        if (m.axes[2].visible)
            gantt ? left = std::max(left, std::min(60.0, (box.right - box.left) / 4)) : bottom += xHeight;
        if (m.axes[0].visible)
            gantt ? bottom += xHeight : left = std::max(left, yLabels);
        if (m.axes[1].visible && !gantt) {
            SelectChartFont(cr, m.fonts[kFontY2Labels]);
            right = std::max(right, LabelWidth(cr, layout.y[1]) + 8);
        }
        if (!m.hText.empty())
            bottom += xHeight;
    }
    // A negative gap means the automatic margin; 0 is a real setting and puts the plot edge on the
    // box edge.
    const auto gap = [&](int index, double automatic) {
        const std::int32_t g = m.gaps[static_cast<std::size_t>(index)];
        return g >= 0 ? std::min<double>(g, 10000) : automatic;
    };
    layout.plot = {box.left + gap(2, left), box.top + gap(0, top), box.right - gap(3, right),
                   box.bottom - gap(1, bottom)};
    const bool solid = m.chart3D || m.view3D || layout.gallery == GALLERY_CUBE;
    if (solid && IsXYGallery(layout.gallery)) {
        // The depth is at most a quarter of the plot's shorter side. A wall width of 4 asks for 4
        // + 2 * 4 = 12, but a plot 200 by 40 allows only 10. The inner max keeps the upper bound
        // from falling below 0 when the plot has a negative size, which std::clamp does not
        // permit.
        const double limit = std::min(layout.plot.Width(), layout.plot.Height()) / 4;
        layout.depth = std::clamp(4.0 + 2.0 * std::clamp(m.wallWidth, 0, 100), 0.0, std::max(0.0, limit));
        // The plot gives up room at its right and top for the depth.
        layout.plot.right -= layout.depth;
        layout.plot.top += layout.depth;
    }
    // Below 2 units either way the layout is marked invalid, and HitTest then looks for nothing in
    // it.
    layout.valid = layout.plot.Width() >= 2 && layout.plot.Height() >= 2;
}

}  // namespace

// Fills the layout while it draws. The fields first and depth are written only in the scrolling
// and solid cases; otherwise they keep what the caller passed in.
void DrawFrame(const ChartModel& m, cairo_t* cr, const RECT& area, ChartLayout& layout) {
    layout.gallery = ChartGallery(m);
    layout.slots = std::max(1, m.nPoints);
    // A scrollable chart shows the categories of the X axis's scroll view.
    const AxisModel& x = m.axes[2];
    if (m.scrollable && std::isfinite(x.scrollMin) && std::isfinite(x.scrollMax) && x.scrollMax > x.scrollMin &&
        m.nPoints > 0) {
        // The view is widened to whole categories and held inside the data, with at least one
        // left. With 10 points, a view from 2.3 to 5.5 gives last 6, first 2 and 4 slots.
        const double last = std::clamp(std::ceil(x.scrollMax), 1.0, static_cast<double>(m.nPoints));
        layout.first = static_cast<std::int32_t>(std::clamp(std::floor(x.scrollMin), 0.0, last - 1));
        layout.slots = static_cast<std::int32_t>(last) - layout.first;
    }
    layout.y = {DrawRange(m, 0), DrawRange(m, 1)};
    // A Pareto chart's secondary axis runs from 0 to 100 whatever range the data gave.
    if (layout.gallery == GALLERY_PARETO)
        layout.y[1] = {0, 100, 20, 0};

    SetSourceColor(cr, m.rgbBk);
    cairo_paint(cr);
    Box box{static_cast<double>(area.left), static_cast<double>(area.top), static_cast<double>(area.right),
            static_cast<double>(area.bottom)};
    if (m.border) {
        SetSourceColor(cr, m.borderColor);
        cairo_set_line_width(cr, 1);
        // The half unit puts the one-unit line on whole pixels rather than across two.
        cairo_rectangle(cr, box.left + 0.5, box.top + 0.5, box.right - box.left - 1, box.bottom - box.top - 1);
        cairo_stroke(cr);
    }
    box = {box.left + kPad, box.top + kPad, box.right - kPad, box.bottom - kPad};
    DrawTitles(m, cr, box);

    if (m.serLegBox && m.nSeries > 0) {
        std::vector<LegendEntry> entries;
        // At most 64 entries are built, however many series there are; each takes the colour of
        // its series' first point.
        for (std::int32_t s = 0; s < m.nSeries && s < 64; ++s)
            entries.push_back({SeriesLegend(m, s), m.PointColor(s, 0)});
        DrawLegend(cr, entries, std::clamp(m.serLegDocked, 0, 3), box);
    }
    if (m.legendBox && m.nPoints > 0) {
        std::vector<LegendEntry> entries;
        for (std::int32_t p = 0; p < m.nPoints && p < 64; ++p)
            entries.push_back({m.CategoryLabel(p), m.SliceColor(0, p)});
        // Drawn after the series legend, so it sits further in when both are docked right.
        DrawLegend(cr, entries, 3, box);
    }
    PlacePlot(m, cr, box, layout);
}

}  // namespace osl::chart_detail
