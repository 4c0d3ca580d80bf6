// The chart component's three tables: 73 properties (the common ones around
// the chart's own 61), 6 methods and 2 events.
#pragma once

#include <cstddef>

#include "ze_component_tables.h"

namespace ze_chart_tables {

// The chart's own method ids.
enum ChartMethodId : int { kReset = 0, kSetMin = 1, kSetMax = 2, kSetXLabel = 3 };
// The chart's event ids.
enum ChartEventId : int { kOnGetTips = 0, kOnLButtonDown = 1 };

const tag_ZE_PROPINFO* Properties(int& count);
const tag_ZE_DATAINFO* Methods(int& count);
const tag_ZE_EVENTINFO* Events(int& count);

}  // namespace ze_chart_tables
