// Ze_DibBitmap: the bitmap of an image's packed DIB. The DIB comes from a
// package, so its header is not trusted: the drawing layer's reader checks
// the dimensions and the colour table, and the pixel bits are taken from
// the DIB's end only when biSizeImage fits between the header and the end;
// a size of 0 or one that does not fit gives way to the size the header's
// dimensions call for.
#include <cstdint>
#include <cstring>
#include <vector>

#include "osl/gdi/gdi.h"
#include "ze_imageitem.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kSizeImageAt = 20;

std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void PutU32(unsigned char* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The bitmap whose pixel bits are the last imageSize bytes of the DIB: a
// file header in front points the reader at them.
osl::HBITMAP FromTrailingBits(const unsigned char* dib, std::size_t length, std::size_t imageSize) {
    std::vector<unsigned char> file(kFileHeaderSize + length);
    file[0] = 'B';
    file[1] = 'M';
    PutU32(file.data() + 2, static_cast<std::uint32_t>(file.size()));
    PutU32(file.data() + 10, static_cast<std::uint32_t>(kFileHeaderSize + length - imageSize));
    std::memcpy(file.data() + kFileHeaderSize, dib, length);
    return osl::CreateBitmapFromBmp(file.data(), file.size());
}

}  // namespace

osl::HBITMAP Ze_DibBitmap::CreateBitmap(const unsigned char* dib, long length) {
    if (dib == nullptr || length <= 0)
        return nullptr;
    const auto size = static_cast<std::size_t>(length);
    if (size >= kInfoHeaderSize && ReadU32(dib) >= kInfoHeaderSize) {
        const std::size_t imageSize = ReadU32(dib + kSizeImageAt);
        if (imageSize > 0 && imageSize < size) {
            if (osl::HBITMAP bitmap = FromTrailingBits(dib, size, imageSize))
                return bitmap;
        }
    }
    return osl::CreateBitmapFromPackedDib(dib, size);
}

int Ze_DibBitmap::DestroyBitmap(osl::HBITMAP bitmap) {
    if (bitmap != nullptr)
        osl::DeleteObject(bitmap);
    return 0;
}
