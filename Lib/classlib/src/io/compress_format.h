// Constants of the compressed container and its LZSS stream, shared by the
// encoder, the decoder and the container test.
#pragma once

#include <climits>

#include "ze_util.h"

namespace ze_compress {

inline constexpr int kWindowSize = 4096;  // ring buffer of the window
inline constexpr int kWindowMask = kWindowSize - 1;
inline constexpr int kMaxMatch = 18;     // longest reference
inline constexpr int kLiteralLimit = 2;  // matches this short go out as literals
inline constexpr int kFirstWrite = kWindowSize - kMaxMatch;
inline constexpr unsigned char kWindowFill = 0x20;  // the window starts as spaces

inline constexpr long kHeaderSize = 6;     // magic and CRC
inline constexpr long kMinContainer = 18;  // shorter buffers are never containers
inline constexpr unsigned char kMagicHigh = 0xFF;
inline constexpr unsigned char kMagicLow = 0xAC;

// CRC-32 of n bytes, fed to ze_crc32 in pieces its int length can take.
inline unsigned int StreamCrc(const unsigned char* p, long n) {
    unsigned int crc = ze_crc32(0, nullptr, 0);
    while (n > 0) {
        const int piece = n > INT_MAX ? INT_MAX : static_cast<int>(n);
        crc = ze_crc32(crc, p, piece);
        p += piece;
        n -= piece;
    }
    return crc;
}

}  // namespace ze_compress
