// The entry points of the web browser plug-in: one browser per "PLATFORMCOMPONENT".
#include "web_browser.h"
#include "ze_single_component.h"

ZE_SINGLE_COMPONENT_PLUGIN(Ze_WebBrowser)
