// Recognising a container: length, magic in either byte order and the CRC
// stored in the matching order.
#include "io/compress_format.h"
#include "ze_compress.h"

using namespace ze_compress;

int Ze_Compress::IsCompressBuffer(const Ze_Buffer& in) {
    const long length = in.GetLength();
    if (length < kMinContainer)
        return 0;
    const unsigned char* p = in;
    unsigned int stored = 0;
    if (p[0] == kMagicHigh && p[1] == kMagicLow) {
        stored = (static_cast<unsigned int>(p[2]) << 24) | (static_cast<unsigned int>(p[3]) << 16) |
                 (static_cast<unsigned int>(p[4]) << 8) | p[5];
    } else if (p[0] == kMagicLow && p[1] == kMagicHigh) {
        stored = p[2] | (static_cast<unsigned int>(p[3]) << 8) | (static_cast<unsigned int>(p[4]) << 16) |
                 (static_cast<unsigned int>(p[5]) << 24);
    } else {
        return 0;
    }
    return stored == StreamCrc(p + kHeaderSize, length - kHeaderSize) ? 1 : 0;
}
