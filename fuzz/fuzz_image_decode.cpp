// Picture bytes of any kind: the header is read, and the picture is decoded
// under small limits into a bitmap that is drawn, whole and at a smaller
// size taken from the bytes; never a crash, a stray read, or memory beyond
// the limits.
#include <cstddef>
#include <cstdint>

#include "draw_bitmap.h"
#include "osl/activex/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    osl::ReadImageHeader(data, size);
    osl::ImageLimits limits;
    limits.maxPixelBytes = 4u << 20;
    limits.maxFileBytes = 1u << 20;
    fuzz::DrawAndDelete(osl::DecodeImage(data, size, osl::RGB(10, 20, 30), limits));
    if (size > 0)
        fuzz::DrawAndDelete(osl::DecodeImageScaled(data, size, osl::RGB(10, 20, 30), limits, 1 + data[0] % 64,
                                                   1 + data[size - 1] % 64));
    return 0;
}
