// Bitmaps from the bytes of bitmap files and packed DIBs, which arrive from
// outside (image packages, resource files, downloads).
#include <cstdint>

#include "bitmap_internal.h"
#include "osl/gdi/gdi.h"

namespace osl {

namespace {

constexpr std::size_t kFileHeaderSize = 14;

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The header at dib (dibSize bytes) describes the pixels found at pixelOffset
// bytes from the start of the DIB.
HBITMAP Decode(const std::uint8_t* dib, std::size_t dibSize, std::size_t pixelOffset) {
    std::optional<gdi_detail::DibLayout> layout = gdi_detail::ParseDibHeader(dib, dibSize);
    if (!layout || pixelOffset < layout->headerBytes || pixelOffset > dibSize ||
        dibSize - pixelOffset < layout->ImageBytes())
        return nullptr;
    std::shared_ptr<gdi_detail::Bitmap> bitmap = gdi_detail::Bitmap::Create(layout->width, layout->height, false);
    if (!bitmap)
        return nullptr;
    gdi_detail::DecodeDibPixels(*layout, dib + pixelOffset, bitmap->surface());
    return gdi_detail::AddObject(std::move(bitmap));
}

}  // namespace

HBITMAP CreateBitmapFromBmp(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!bytes || size < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return nullptr;
    const std::uint32_t pixelOffset = ReadU32(bytes + 10);
    if (pixelOffset < kFileHeaderSize)
        return nullptr;
    return Decode(bytes + kFileHeaderSize, size - kFileHeaderSize, pixelOffset - kFileHeaderSize);
}

HBITMAP CreateBitmapFromPackedDib(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!bytes)
        return nullptr;
    std::optional<gdi_detail::DibLayout> layout = gdi_detail::ParseDibHeader(bytes, size);
    if (!layout)
        return nullptr;
    return Decode(bytes, size, layout->headerBytes);
}

}  // namespace osl
