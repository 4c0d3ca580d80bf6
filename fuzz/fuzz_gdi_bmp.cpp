// Bitmap files and packed DIBs from arbitrary bytes: either a bitmap comes
// out and can be drawn, or a null handle; never a crash or a stray read.
#include <cstddef>
#include <cstdint>

#include "draw_bitmap.h"
#include "osl/gdi/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::DrawAndDelete(osl::CreateBitmapFromBmp(data, size));
    if (size > 14)
        fuzz::DrawAndDelete(osl::CreateBitmapFromPackedDib(data + 14, size - 14));
    return 0;
}
