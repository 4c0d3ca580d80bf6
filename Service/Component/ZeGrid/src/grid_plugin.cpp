// The entry points of the grid plug-in: one grid per "PLATFORMCOMPONENT".
#include "grid/grid.h"
#include "ze_single_component.h"

ZE_SINGLE_COMPONENT_PLUGIN(Ze_Grid)
