// The component types the common controls plug-in serves, by type name.
#pragma once

#include <memory>

#include "ze_component.h"

// A new component for typeName (any letter case), or null for a name the
// plug-in does not serve or a type not built yet.
std::unique_ptr<Ze_Component> ZeComCtlCreateComponent(const char16_t* typeName);
