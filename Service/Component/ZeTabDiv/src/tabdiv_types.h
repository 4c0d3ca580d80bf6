// The components of the tab and div plug-in by type name.
#pragma once

#include <memory>

#include "ze_component.h"

// A new component of the type name (any letter case); null for a name the
// plug-in does not serve.
std::unique_ptr<Ze_Component> ZeTabDivCreateComponent(const char16_t* typeName);
