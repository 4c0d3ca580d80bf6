// Bitmap files and packed DIBs from arbitrary bytes: either a bitmap comes
// out and can be drawn, or a null handle; never a crash or a stray read.
#include <cstddef>
#include <cstdint>

#include "osl/gdi/gdi.h"

namespace {

void DrawAndDelete(osl::HBITMAP bitmap) {
    if (!bitmap)
        return;
    osl::HDC source = osl::CreateCompatibleDC(nullptr);
    osl::HDC target = osl::CreateCompatibleDC(nullptr);
    osl::HBITMAP canvas = osl::CreateBitmap(8, 8, 1, 32, nullptr);
    osl::HGDIOBJ oldSource = osl::SelectObject(source, bitmap);
    osl::HGDIOBJ oldTarget = osl::SelectObject(target, canvas);
    osl::StretchBlt(target, 0, 0, 8, 8, source, 0, 0, 16, 16, osl::SRCCOPY);
    osl::SelectObject(source, oldSource);
    osl::SelectObject(target, oldTarget);
    osl::DeleteDC(source);
    osl::DeleteDC(target);
    osl::DeleteObject(canvas);
    osl::DeleteObject(bitmap);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DrawAndDelete(osl::CreateBitmapFromBmp(data, size));
    if (size > 14)
        DrawAndDelete(osl::CreateBitmapFromPackedDib(data + 14, size - 14));
    return 0;
}
