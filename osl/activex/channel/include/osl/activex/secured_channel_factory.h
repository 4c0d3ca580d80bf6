// Making the secured channel object, for the class table.
#pragma once

#include "osl/activex/com.h"

namespace osl::activex_detail {

// A new channel object with one reference, as IUnknown; null without memory.
IUnknown* CreateSecuredChannel();

}  // namespace osl::activex_detail
