// Picture bytes of any kind: the header is read, and the picture is decoded
// under small limits into a bitmap that is drawn; never a crash, a stray
// read, or memory beyond the limits.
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
    return 0;
}
