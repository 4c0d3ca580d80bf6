// Picture bytes of any kind: the header is read, and the picture is decoded
// under small limits into a bitmap that is drawn; never a crash, a stray
// read, or memory beyond the limits.
#include <cstddef>
#include <cstdint>

#include "osl/activex/image_decoder.h"
#include "osl/gdi/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    osl::ReadImageHeader(data, size);
    osl::ImageLimits limits;
    limits.maxPixelBytes = 4u << 20;
    limits.maxFileBytes = 1u << 20;
    osl::HBITMAP bitmap = osl::DecodeImage(data, size, osl::RGB(10, 20, 30), limits);
    if (!bitmap)
        return 0;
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
    return 0;
}
