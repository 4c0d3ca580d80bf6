// Ordering of integer codes for the element handlers.
#pragma once

#include <climits>

namespace ze_messages {

// a - b, clamped to the int range so that distant codes keep their order
// without overflowing.
inline int CompareCodes(int a, int b) noexcept {
    const long long difference = static_cast<long long>(a) - b;
    if (difference > INT_MAX)
        return INT_MAX;
    if (difference < INT_MIN)
        return INT_MIN;
    return static_cast<int>(difference);
}

}  // namespace ze_messages
