// Making the chart control object, for the class table.
#pragma once

#include "osl/activex/com.h"

namespace osl::activex_detail {

// A new chart control with one reference, as IUnknown; null without memory.
IUnknown* CreateChartControl();

}  // namespace osl::activex_detail
