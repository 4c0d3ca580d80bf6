// Whether the address sanitizer's runtime (with its leak checker) is built
// in: it needs a few rights at exit that the renderer otherwise gives up.
#pragma once

#include "osl/kernel/sanitizers.h"

namespace osl::renderer {

inline constexpr bool kSanitizerRuntime = kAddressSanitizer;

}  // namespace osl::renderer
