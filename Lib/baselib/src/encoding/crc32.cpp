// CRC-32 with the reflected polynomial 0xEDB88320, sixteen bytes at a time
// (slicing-by-16) with a byte loop for the rest.
#include <array>
#include <cstdint>

#include "ze_util.h"

namespace {

constexpr int kSlices = 16;
using CrcTables = std::array<std::array<std::uint32_t, 256>, kSlices>;

constexpr CrcTables MakeTables() {
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // t[k][i]: the CRC of byte i followed by k zero bytes.
    for (std::uint32_t i = 0; i < 256; ++i) {
        for (int k = 1; k < kSlices; ++k)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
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
    if (buf == nullptr)
        return 0;
    if (len < 1)
        return crc;
    std::uint32_t c = ~static_cast<std::uint32_t>(crc);
    while (len >= kSlices) {
        // Word w of the block meets the tables of the bytes still behind it.
        std::uint32_t next = 0;
        for (int w = 0; w < kSlices / 4; ++w) {
            std::uint32_t word = LoadLittleEndian32(buf + 4 * w);
            if (w == 0)
                word ^= c;
            const int behind = kSlices - 1 - 4 * w;
            next ^= kTables[behind][word & 0xFF] ^ kTables[behind - 1][(word >> 8) & 0xFF] ^
                    kTables[behind - 2][(word >> 16) & 0xFF] ^ kTables[behind - 3][word >> 24];
        }
        c = next;
        buf += kSlices;
        len -= kSlices;
    }
    while (len-- > 0)
        c = kTables[0][(c ^ *buf++) & 0xFF] ^ (c >> 8);
    return ~c;
}
