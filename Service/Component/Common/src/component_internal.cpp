// The shared helpers of the component base's sources.
#include "component_internal.h"

#include <limits>

namespace {
// The sum or difference of two ints fits in 64 bits, so overflow can only show at this narrowing
// step.
int Clamp(std::int64_t value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

int ZeComponentClampAdd(int a, int b) {
    // Widening a before adding matters: 2147483647 + 1 is computed as 2147483648 and returned as
    // 2147483647.
    return Clamp(static_cast<std::int64_t>(a) + b);
}

int ZeComponentClampSub(int a, int b) {
    return Clamp(static_cast<std::int64_t>(a) - b);
}

bool ZeComponentEventHandled(const Ze_Variant& ret) {
    if (ret.vt == ZE_VT_EMPTY || ret.vt == ZE_VT_NULL)
        return false;
    return !(ret == 0);
}
