// Number narrowing shared by the value classes.
#pragma once

#include <cmath>
#include <cstdint>

namespace ze_value {

// A double truncated toward zero to 32 bits. Values beyond the range
// saturate and NaN gives 0, as the device's conversion instruction does,
// instead of the undefined behaviour of a plain cast.
inline int TruncToInt(double value) noexcept {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int>(value);
}

// 32-bit arithmetic that wraps modulo 2^32.
inline int WrapAdd(int a, int b) noexcept {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline int WrapSub(int a, int b) noexcept {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline int WrapMul(int a, int b) noexcept {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
inline int WrapNeg(int a) noexcept {
    return static_cast<int>(0u - static_cast<std::uint32_t>(a));
}

}  // namespace ze_value
