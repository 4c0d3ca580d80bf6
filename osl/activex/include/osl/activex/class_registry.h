// Creating objects by class id. The classes of the layer are listed in one
// constant table (see class_registry.cpp); there is nothing to register at
// run time and no state to share.
#pragma once

#include "osl/activex/com.h"

namespace osl {

// A new object of clsid asked for iid. Aggregation is not offered (outer
// must be null); the context must allow in-process servers.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, std::uint32_t context, REFIID iid, void** object);

}  // namespace osl
