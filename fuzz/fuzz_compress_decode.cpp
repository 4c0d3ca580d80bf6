// Arbitrary bytes given to the container decoder three ways: as they are
// (almost never a container, so they must come back unchanged), wrapped as
// the stream of a container with a valid CRC in both byte orders (the two
// must expand alike once long enough to count as containers), and through the encoder and back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ze_compress.h"
#include "ze_util.h"

namespace {

bool Same(const Ze_Buffer& a, const Ze_Buffer& b) {
    return a.GetLength() == b.GetLength() &&
           (a.GetLength() == 0 || std::memcmp(a.GetPtr(0), b.GetPtr(0), static_cast<std::size_t>(a.GetLength())) == 0);
}

Ze_Buffer Wrap(const uint8_t* data, size_t size, bool bigEndian) {
    const unsigned int crc = ze_crc32(0, data, static_cast<int>(size));
    std::vector<unsigned char> c(6 + size);
    c[0] = bigEndian ? 0xFF : 0xAC;
    c[1] = bigEndian ? 0xAC : 0xFF;
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        c[2 + i] = static_cast<unsigned char>(crc >> shift);
    }
    if (size > 0)
        std::memcpy(c.data() + 6, data, size);
    return Ze_Buffer(c.data(), static_cast<long>(c.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ze_Compress z;
    const Ze_Buffer raw(data, static_cast<long>(size));
    Ze_Buffer out;
    z.Decode(raw, out);
    if (!Ze_Compress::IsCompressBuffer(raw) && !Same(out, raw))
        std::abort();

    const Ze_Buffer bigEndian = Wrap(data, size, true);
    if (Ze_Compress::IsCompressBuffer(bigEndian)) {
        Ze_Buffer big, little;
        z.Decode(bigEndian, big);
        z.Decode(Wrap(data, size, false), little);
        if (!Same(big, little))
            std::abort();
    }

    if (Ze_Compress::IsCompressBuffer(raw))
        return 0;  // Encode leaves containers as they are
    Ze_Buffer packed, back;
    z.Encode(raw, packed);
    z.Decode(packed, back);
    if (!Same(back, raw))
        std::abort();
    return 0;
}
