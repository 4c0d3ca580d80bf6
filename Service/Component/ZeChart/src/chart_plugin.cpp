// The entry points of the chart plug-in: one chart per "PLATFORMCOMPONENT".
#include "chart.h"
#include "ze_single_component.h"

ZE_SINGLE_COMPONENT_PLUGIN(ZeChart)
