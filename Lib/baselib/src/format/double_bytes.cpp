// The bits of a double: the portable 8-byte form and the exponent tests.
#include <bit>
#include <cstdint>

#include "ze_util.h"

namespace {

constexpr int kExponentShift = 52;
constexpr std::uint64_t kExponentMask = 0x7FF;

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}
int ExponentField(double value) {
    // The mask removes the sign bit, which the shift leaves just above the eleven exponent bits.
    return static_cast<int>((Bits(value) >> kExponentShift) & kExponentMask);
}

}  // namespace

void ze_dtobyte(double value, char* out) {
    std::uint64_t bits = Bits(value);
    // The most significant byte goes first whatever the host's byte order: 1.0 becomes 3F F0
    // followed by six zero bytes.
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<char>((bits >> (56 - 8 * i)) & 0xFF);
}

double ze_bytetod(const char* in) {
    std::uint64_t bits = 0;
    // Without the unsigned cast, a byte from 0x80 up could be sign-extended and overwrite the bits
    // already gathered.
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | static_cast<unsigned char>(in[i]);
    return std::bit_cast<double>(bits);
}

int ze_dblexponent(double value) {
    // Removes the exponent bias: 8.0 gives 3. Zero and subnormals give -1023, infinities and NaN
    // 1024.
    return ExponentField(value) - 1023;
}

int ze_isinf(double value) {
    if (ExponentField(value) != static_cast<int>(kExponentMask))
        return 0;
    return (Bits(value) >> 63) != 0 ? -1 : 1;
}
