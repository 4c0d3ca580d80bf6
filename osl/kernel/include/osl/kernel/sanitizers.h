// Which sanitizer runtimes this build carries: they reserve address space,
// keep freed memory and need rights of their own at exit, so code that caps
// or measures memory, or takes rights away, asks here first.
#pragma once

namespace osl {

#if defined(__has_feature)
#define OSL_HAS_FEATURE(x) __has_feature(x)
#else
#define OSL_HAS_FEATURE(x) 0
#endif

#if defined(__SANITIZE_ADDRESS__) || OSL_HAS_FEATURE(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

#if defined(__SANITIZE_THREAD__) || OSL_HAS_FEATURE(thread_sanitizer)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif

#undef OSL_HAS_FEATURE

}  // namespace osl
