// Whether the address sanitizer's runtime (with its leak checker) is built
// in: it needs a few rights at exit that the renderer otherwise gives up.
#pragma once

namespace osl::renderer {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerRuntime = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizerRuntime = true;
#else
inline constexpr bool kSanitizerRuntime = false;
#endif
#else
inline constexpr bool kSanitizerRuntime = false;
#endif

}  // namespace osl::renderer
