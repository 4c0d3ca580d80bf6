// Interlocked counts: atomic increment and decrement of a 32-bit value that
// may also be read and written plainly while no other thread shares it.
#pragma once

#include <atomic>

#include "osl/types.h"

namespace osl {

// Both return the new value.
inline LONG InterlockedIncrement(LONG* value) {
    return std::atomic_ref<LONG>(*value).fetch_add(1, std::memory_order_acq_rel) + 1;
}

inline LONG InterlockedDecrement(LONG* value) {
    return std::atomic_ref<LONG>(*value).fetch_sub(1, std::memory_order_acq_rel) - 1;
}

// Reads and writes that do not tear while other threads count.
inline LONG InterlockedRead(const LONG* value) {
    return std::atomic_ref<LONG>(*const_cast<LONG*>(value)).load(std::memory_order_acquire);
}

inline void InterlockedWrite(LONG* value, LONG v) {
    std::atomic_ref<LONG>(*value).store(v, std::memory_order_release);
}

}  // namespace osl
