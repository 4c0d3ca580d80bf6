// What the chart control holds: values, colours, axes, titles, legends and
// constant lines, with the limits that keep any input bounded.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "osl/types.h"

namespace osl::chart_detail {

// Hard limits: beyond them a request fails rather than grows memory.
inline constexpr std::int64_t kMaxSeries = 4096;
inline constexpr std::int64_t kMaxCells = 8'000'000;        // series x points, colours, labels
inline constexpr std::size_t kMaxTextUnits = 4096;          // longest text kept
inline constexpr std::int64_t kMaxLabels = 1 << 20;         // labels of one axis
inline constexpr std::int64_t kMaxLabelUnits = 16'000'000;  // all label texts of one axis

// Values are scaled and drawn only up to this magnitude: past it the range
// arithmetic of an axis overflows. No value (NaN), the infinities and values
// beyond it are left out of the scales and the drawing alike.
inline constexpr double kMaxDrawnValue = 1e300;
inline bool IsDrawnValue(double value) {
    return std::fabs(value) <= kMaxDrawnValue;
}

struct SeriesModel {
    std::int32_t gallery = 2;
    std::int32_t yAxis = 0;
    std::int32_t stacked = 0;
    std::int32_t volume = 0;
    std::int32_t markerShape = -1;  // -1: the chart's
    std::int32_t markerSize = -1;
    std::int32_t markerStep = -1;
    std::u16string legend;
};

struct AxisModel {
    bool visible = true;
    std::int32_t decimals = 0;
    double step = 0;
    bool autoScale = true;
    double min = 0;
    double max = 0;
    std::vector<std::u16string> labels;
    std::int64_t labelUnits = 0;  // text units held by labels
    double scrollMin = 0;
    double scrollMax = 0;
};

struct ConstLineModel {
    COLORREF color = 0;
    std::u16string label;
    std::int32_t axis = 0;
    double value = 0;
};

struct ChartModel {
    std::int32_t nSeries = 0;
    std::int32_t nPoints = 0;
    std::vector<double> values;  // series-major, NaN for no value
    std::vector<double> yFrom;   // start values of Gantt bars, same shape
    std::vector<SeriesModel> series;
    std::vector<COLORREF> colors;  // per point x series when multiple colours are on
    std::vector<bool> colorSet;
    std::array<AxisModel, 3> axes;  // Y, secondary Y, X
    std::vector<ConstLineModel> constLines;

    std::uint32_t style = 0xFFFFFFFF;
    std::int32_t gallery = 2;
    bool multipleColors = false;
    bool chart3D = false;
    bool view3D = false;
    std::int32_t axesStyle = 1;
    bool contextMenus = false;
    bool legendBox = false;
    bool serLegBox = false;
    std::int32_t serLegDocked = 3;
    bool pointLabels = false;
    bool scrollable = false;
    bool showTips = true;
    bool zoom = false;
    bool allowResize = false;
    bool border = true;
    COLORREF borderColor = 0;
    std::array<std::int32_t, 4> gaps{-1, -1, -1, -1};  // top, bottom, left, right
    std::int32_t lineWidth = 1;
    std::int32_t lineStyle = 0;
    std::int32_t markerShape = 1;
    std::int32_t markerSize = 3;
    std::int32_t markerStep = 1;
    std::int32_t perspective = 0;
    std::int32_t pointLabelAngle = 0;
    std::int32_t pointLabelAlign = 0;
    std::int32_t volume = 0;
    std::int32_t wallWidth = 4;
    std::int32_t grid = 0;
    COLORREF rgb3DBk = 0xFFFFFF;
    COLORREF rgbBk = 0xC0C0C0;
    std::u16string hText;
    std::array<std::int32_t, 2> itemStyle{0, 0};
    std::array<COLORREF, 2> itemColor{0xB4B4B4, 0xB4B4B4};
    std::array<std::u16string, 4> titles;
    std::array<COLORREF, 16> fontColors{};
    std::array<std::int32_t, 16> fonts{};

    ChartModel();

    double Value(std::int32_t s, std::int32_t p) const {
        return values[static_cast<std::size_t>(s) * static_cast<std::size_t>(nPoints) + static_cast<std::size_t>(p)];
    }
    double From(std::int32_t s, std::int32_t p) const {
        return yFrom.empty() ? 0.0
                             : yFrom[static_cast<std::size_t>(s) * static_cast<std::size_t>(nPoints) +
                                     static_cast<std::size_t>(p)];
    }
    // The colour of one point: its own when multiple colours are on and it
    // was set, else the series' palette colour.
    COLORREF PointColor(std::int32_t s, std::int32_t p) const;
    COLORREF SeriesColor(std::int32_t s) const;
    // The same for charts that colour every point apart (pies, pyramids):
    // without a colour of its own a point takes the palette by its index.
    COLORREF SliceColor(std::int32_t s, std::int32_t p) const;
    // The colour set for one point, or null.
    const COLORREF* OwnColor(std::int32_t s, std::int32_t p) const;

    // The X axis label of a point, or its 1-based number when it has none.
    std::u16string CategoryLabel(std::int32_t p) const;

    // Resizes the values, keeping none; false past the limits.
    bool Reshape(std::int64_t series, std::int64_t points);
    bool EnsureStartValues();
    void ClearValues();
};

// A text cut to the longest length the control keeps.
std::u16string Bounded(const std::u16string& text);

}  // namespace osl::chart_detail
