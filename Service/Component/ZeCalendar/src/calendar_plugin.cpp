// The entry points of the calendar plug-in: one calendar per "PLATFORMCOMPONENT".
#include "calendar.h"
#include "ze_single_component.h"

ZE_SINGLE_COMPONENT_PLUGIN(Ze_Calendar)
