// Conversions of a formatter argument to the type its directive asks for.
#include "ze_format.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Truncates toward zero and saturates to the 64-bit range; NaN gives 0.
long long DoubleToInt64(double d) {
    // NaN must be caught first: it fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(d))
        return 0;
    // The literal rounds to 2^63 as a double, so >= catches the first value that no longer fits;
    // the next smaller double can still be cast.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<long long>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

}  // namespace

long long Ze_FormatArg::AsInt64() const noexcept {
    switch (kind_) {
    case Kind::None: return 0;
    case Kind::Int32:
    case Kind::Int64: return value_.i;
    case Kind::UInt32:
    // The bits are kept, so a value above the signed maximum comes out negative and AsUInt64 can
    // turn it back.
    case Kind::UInt64: return static_cast<long long>(value_.u);
    case Kind::Double: return DoubleToInt64(value_.d);
    case Kind::Text8:
    case Kind::Text16:
    // AsInt64 and AsAddress call each other without looping: texts and pointers are resolved in
    // AsAddress, the other kinds here.
    case Kind::Pointer: return static_cast<long long>(AsAddress());
    }
    return 0;
}

unsigned long long Ze_FormatArg::AsUInt64() const noexcept {
    const unsigned long long v = static_cast<unsigned long long>(AsInt64());
    // Narrow kinds are cut to 32 bits, so an Int32 of -1 reads as 4294967295 and not as a 64-bit
    // value full of ones.
    return IsWide() ? v : (v & 0xFFFFFFFFull);
}

bool Ze_FormatArg::IsWide() const noexcept {
    switch (kind_) {
    case Kind::Int64:
    case Kind::UInt64:
    // A double counts as 64 bits wide, so AsUInt64 does not cut its converted value.
    case Kind::Double: return true;
    case Kind::Text8:
    case Kind::Text16:
    case Kind::Pointer: return sizeof(void*) > 4;
    default: return false;
    }
}

double Ze_FormatArg::AsDouble() const noexcept {
    switch (kind_) {
    case Kind::Int32:
    case Kind::Int64: return static_cast<double>(value_.i);
    case Kind::UInt32:
    case Kind::UInt64: return static_cast<double>(value_.u);
    case Kind::Double: return value_.d;
    // Texts and pointers give 0.0; their address is not turned into a number here, unlike in
    // AsInt64.
    default: return 0.0;
    }
}

std::uintptr_t Ze_FormatArg::AsAddress() const noexcept {
    switch (kind_) {
    case Kind::Text8: return reinterpret_cast<std::uintptr_t>(value_.t8);
    case Kind::Text16: return reinterpret_cast<std::uintptr_t>(value_.t16);
    case Kind::Pointer: return reinterpret_cast<std::uintptr_t>(value_.p);
    default: return static_cast<std::uintptr_t>(AsInt64());
    }
}
