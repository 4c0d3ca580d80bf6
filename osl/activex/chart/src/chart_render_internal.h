// Drawing the chart model into a Cairo context, and the geometry a drawing
// leaves behind for hit tests and pixel-to-value conversion.
#pragma once

#include <cairo.h>

#include <array>

#include "chart_model_internal.h"
#include "chart_scale_internal.h"
#include "osl/activex/chart_control.h"

namespace osl::chart_detail {

struct PlotRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

struct ChartLayout {
    PlotRect plot;                       // the front plane of the plot area
    double depth = 0;                    // 3-D offset of the back plane (right and up)
    std::int32_t gallery = GALLERY_BAR;  // what the chart as a whole draws
    std::int32_t slots = 1;              // categories across the X axis
    std::int32_t first = 0;              // the first category shown (scrolled views)
    std::array<AxisRange, 2> y;          // value axes
    bool valid = false;

    double SlotWidth() const { return plot.Width() / slots; }
    double SlotLeft(std::int32_t point) const { return plot.left + (static_cast<double>(point) - first) * SlotWidth(); }
    double SlotCenter(std::int32_t point) const { return SlotLeft(point) + 0.5 * SlotWidth(); }
    // The category slot under a pixel column, with its fraction.
    double SlotAt(double x) const { return first + (x - plot.left) / SlotWidth(); }
    // Pixel row of a value on value axis `axis`, not clamped.
    double ValueY(double value, int axis) const;
    double ValueX(double value, int axis) const;  // for horizontal bars
};

// Gallery of the chart as a whole: that of series 0, or the chart's own.
std::int32_t ChartGallery(const ChartModel& model);
// Lays out and draws the whole chart in `area` (the context's user space).
ChartLayout RenderChart(const ChartModel& model, cairo_t* cr, const RECT& area);

// Parts of the drawing, each in its own file.
void DrawFrame(const ChartModel& model, cairo_t* cr, const RECT& area, ChartLayout& layout);
void DrawAxes(const ChartModel& model, cairo_t* cr, const ChartLayout& layout);
void DrawConstantLines(const ChartModel& model, cairo_t* cr, const ChartLayout& layout);
void DrawXYSeries(const ChartModel& model, cairo_t* cr, const ChartLayout& layout);
void DrawRoundGallery(const ChartModel& model, cairo_t* cr, const ChartLayout& layout);
void DrawMarker(cairo_t* cr, int shape, double x, double y, double size, COLORREF color);
void DrawPointLabel(const ChartModel& model, cairo_t* cr, double value, double x, double y);

// Hit test at a pixel of the last layout.
ChartEventParams HitTest(const ChartModel& model, const ChartLayout& layout, int x, int y);

// Line dash of a line style code (0 solid to 4 dash-dot-dot).
void SetLineStyle(cairo_t* cr, int style, double width);

}  // namespace osl::chart_detail
