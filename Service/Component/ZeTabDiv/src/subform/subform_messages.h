// The messages a sub-form host posts to its own window, so that the work
// runs after the caller (perhaps a handler of the shown sub-form) returned.
#pragma once

#include "osl/types.h"

// Load the sub-form from the host's Url.
inline constexpr osl::UINT WM_SUBFORM_LOAD = 0x0400 + 100;
// Swap in the sub-form of the contents written last.
inline constexpr osl::UINT WM_SUBFORM_CONTENTS = 0x0400 + 101;
// End the sub-form that closed itself.
inline constexpr osl::UINT WM_SUBFORM_CLOSE = 0x0400 + 102;
