// Makers of the chart's sub-objects (each with one reference).
#pragma once

#include "osl/activex/chart_control.h"

namespace osl::activex_detail {

class ChartControl;

HRESULT CreateSeriesPart(ChartControl* control, std::int32_t index, ICfxSeries** out);
HRESULT CreateAxisPart(ChartControl* control, std::int32_t index, ICfxAxis** out);
HRESULT CreateConstantsPart(ChartControl* control, ICfxConstants** out);
HRESULT CreateLegendBoxPart(ChartControl* control, ICfxLegendBox** out);

}  // namespace osl::activex_detail
