// CRC-32 with the reflected polynomial 0xEDB88320, eight bytes at a time
// (slicing-by-8) with a byte loop for the rest.
#include <array>
#include <cstdint>

#include "ze_util.h"

namespace {

using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeTables() {
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // t[k][i]: the CRC of byte i followed by k zero bytes.
    for (std::uint32_t i = 0; i < 256; ++i) {
        for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
    return t;
}

constexpr CrcTables kTables = MakeTables();

std::uint32_t LoadLittleEndian32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

unsigned int ze_crc32(unsigned int crc, const unsigned char* buf, int len) {
    if (buf == nullptr) return 0;
    if (len < 1) return crc;
    std::uint32_t c = ~static_cast<std::uint32_t>(crc);
    while (len >= 8) {
        std::uint32_t lo = LoadLittleEndian32(buf) ^ c;
        std::uint32_t hi = LoadLittleEndian32(buf + 4);
        c = kTables[7][lo & 0xFF] ^ kTables[6][(lo >> 8) & 0xFF] ^ kTables[5][(lo >> 16) & 0xFF] ^
            kTables[4][lo >> 24] ^ kTables[3][hi & 0xFF] ^ kTables[2][(hi >> 8) & 0xFF] ^
            kTables[1][(hi >> 16) & 0xFF] ^ kTables[0][hi >> 24];
        buf += 8;
        len -= 8;
    }
    while (len-- > 0) c = kTables[0][(c ^ *buf++) & 0xFF] ^ (c >> 8);
    return ~c;
}
