// The bytes the process's heap holds in use: the sanitizer allocator's
// count in sanitizer builds, the C library's otherwise. For tests that an
// operation repeated many times leaves the heap where it was.
#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZE_HEAP_COUNT_FROM_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(ZE_HEAP_COUNT_FROM_SANITIZER)
#define ZE_HEAP_COUNT_FROM_SANITIZER 1
#endif

#ifdef ZE_HEAP_COUNT_FROM_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

inline std::size_t HeapInUse() {
#ifdef ZE_HEAP_COUNT_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Whether a long run's growth can be bounded by the count: the sanitizer
// allocator's count moves with what it keeps beside each allocation, so a
// bound set for the optimised build says nothing there.
#ifdef ZE_HEAP_COUNT_FROM_SANITIZER
inline constexpr bool kHeapGrowthBounded = false;
#else
inline constexpr bool kHeapGrowthBounded = true;
#endif
