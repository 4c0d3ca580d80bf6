// The chart's stored data and its limits.
#include <cmath>
#include <limits>

#include "chart_model_internal.h"

namespace osl::chart_detail {

namespace {
// A neutral palette for series whose points carry no colour of their own.
constexpr COLORREF kPalette[] = {0x00B26E1F, 0x000E7FFF, 0x002CA02C, 0x002827D6, 0x00BD6794,
                                 0x004B568C, 0x00C277E3, 0x007F7F7F, 0x0022BDBC, 0x00CFBE17};
// NaN fails the comparison in IsDrawnValue, so cells never set are left out without a separate
// flag.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// The secondary Y axis starts hidden, and the X axis steps by one category.
ChartModel::ChartModel() {
    fonts.fill(8);
    axes[1].visible = false;
    axes[2].step = 1;
}

// The palette repeats after its 10 entries, so series 12 shares the colour of series 2; negative
// indices take the first.
COLORREF ChartModel::SeriesColor(std::int32_t s) const {
    constexpr std::size_t count = sizeof(kPalette) / sizeof(kPalette[0]);
    return kPalette[static_cast<std::size_t>(s < 0 ? 0 : s) % count];
}

// Colours are stored point by point, unlike the series-major values: with 3 series, point 2 of
// series 1 is at 2 * 3 + 1 = 7. A change of nSeries therefore assigns stored colours to other
// points. The pointer refers into colors and is lost when that vector reallocates.
const COLORREF* ChartModel::OwnColor(std::int32_t s, std::int32_t p) const {
    if (!multipleColors || nSeries <= 0)
        return nullptr;
    const std::int64_t index = static_cast<std::int64_t>(p) * nSeries + s;
    if (index < 0 || index >= static_cast<std::int64_t>(colors.size()) || !colorSet[static_cast<std::size_t>(index)])
        return nullptr;
    return &colors[static_cast<std::size_t>(index)];
}

COLORREF ChartModel::PointColor(std::int32_t s, std::int32_t p) const {
    const COLORREF* own = OwnColor(s, p);
    return own != nullptr ? *own : SeriesColor(s);
}

COLORREF ChartModel::SliceColor(std::int32_t s, std::int32_t p) const {
    const COLORREF* own = OwnColor(s, p);
    return own != nullptr ? *own : SeriesColor(p);
}

std::u16string ChartModel::CategoryLabel(std::int32_t p) const {
    const auto& labels = axes[2].labels;
    if (p >= 0 && static_cast<std::size_t>(p) < labels.size() && !labels[static_cast<std::size_t>(p)].empty())
        return labels[static_cast<std::size_t>(p)];
    // Widened before adding 1, so the largest 32-bit index cannot overflow.
    const std::string number = std::to_string(static_cast<std::int64_t>(p) + 1);
    return std::u16string(number.begin(), number.end());
}

bool ChartModel::Reshape(std::int64_t seriesCount, std::int64_t points) {
    // A refusal leaves the model untouched. 4096 series by 2000 points would be 8,192,000 cells
    // and is turned down.
    if (seriesCount < 0 || points < 0 || seriesCount > kMaxSeries || seriesCount * points > kMaxCells)
        return false;
    nSeries = static_cast<std::int32_t>(seriesCount);
    nPoints = static_cast<std::int32_t>(points);
    values.assign(static_cast<std::size_t>(seriesCount * points), kNoValue);
    yFrom.clear();
    // Series that remain keep their settings; colours and axis labels are not touched either.
    series.resize(static_cast<std::size_t>(seriesCount));
    return true;
}

// Each call sets all start values to 0, including those already stored.
bool ChartModel::EnsureStartValues() {
    yFrom.assign(values.size(), 0.0);
    return true;
}

// Drops the data and the per-series settings; colours, axes and titles stay.
void ChartModel::ClearValues() {
    nSeries = 0;
    nPoints = 0;
    values.clear();
    yFrom.clear();
    series.clear();
}

std::u16string Bounded(const std::u16string& text) {
    return text.size() <= kMaxTextUnits ? text : text.substr(0, kMaxTextUnits);
}

}  // namespace osl::chart_detail
