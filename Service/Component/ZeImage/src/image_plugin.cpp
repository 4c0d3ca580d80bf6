// The entry points of the image plug-in: one image per "PLATFORMCOMPONENT".
#include "image.h"
#include "ze_single_component.h"

ZE_SINGLE_COMPONENT_PLUGIN(Ze_Image)
