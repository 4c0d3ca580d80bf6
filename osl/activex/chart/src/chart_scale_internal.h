// Axis ranges: the automatic range of each value axis from the data, and
// the range and tick step a drawing uses, always finite and bounded.
#pragma once

#include "chart_model_internal.h"

namespace osl::chart_detail {

inline constexpr int kMaxTicks = 40;

struct AxisRange {
    double min = 0;
    double max = 10;
    double step = 2;
    int decimals = 0;
};

// Stacking mode of the chart's bars and areas: 0 none, 1 stacked, 2 to 100 %.
int StackMode(const ChartModel& model);
// True for galleries drawn on a category X axis and a value Y axis.
bool IsXYGallery(std::int32_t gallery);
// Sets Min and Max of each automatically scaled value axis from the data.
void RecalcAutoScales(ChartModel& model);
// The range a drawing of value axis `axis` (0 or 1) uses.
AxisRange DrawRange(const ChartModel& model, int axis);

}  // namespace osl::chart_detail
