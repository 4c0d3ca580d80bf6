// Picture kinds told apart by their signatures, the limits every decode is
// held to, and the bitmap made from decoded rows.
#include "osl/activex/image_decoder.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "image_pixels_internal.h"
#include "osl/gdi/bitmap_pixels.h"
#include "osl/gdi/gdi.h"
#include "osl/kernel/number_setting.h"

namespace osl {

namespace image_detail {

namespace {

// Raw picture bytes become a device bitmap in two steps: the signature picks a format reader that
// gives the picture's kind and size, and only a picture within the limits goes on to a decoder.
// BMP bytes are made into a whole bitmap and shrunk by a blit, while the other formats write rows
// straight into a new bitmap of the target size. Nothing is kept between calls, and a limit of 0
// means no limit.
constexpr std::uint64_t kDefaultCap = 64ull << 20;

// A cap setting that is no plain positive number keeps the default rather
// than lifting the limit.
std::uint64_t CapSetting(const char* name) {
    return PositiveNumberSetting(name).value_or(kDefaultCap);
}

std::uint32_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (p[1] << 8);
}

std::int64_t ReadI32(const std::uint8_t* p) {
    // The halves are joined unsigned and only then read as signed: bytes FE FF FF FF give
    // 0xFFFFFFFE, which is -2.
    const std::uint32_t bits = ReadU16(p) | (ReadU16(p + 2) << 16);
    return static_cast<std::int32_t>(bits);
}

}  // namespace

std::optional<ImageHeader> ReadBmpHeader(const std::uint8_t* data, std::size_t size) {
    // 26 bytes are the 14-byte file header and the smallest, 12-byte info header; the furthest
    // read below, the height at 22, ends on byte 25.
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    const std::uint32_t infoSize = ReadU16(data + 14) | (ReadU16(data + 16) << 16);
    std::int64_t width = 0;
    std::int64_t height = 0;
    // The 12-byte info header holds its sides as unsigned 16-bit values; longer ones hold signed
    // 32-bit values, so the height sits at 22 instead of 20.
    if (infoSize == 12) {
        width = ReadU16(data + 18);
        height = ReadU16(data + 20);
    } else {
        width = ReadI32(data + 18);
        height = ReadI32(data + 22);
        // In 64 bits even -2147483648 can be negated; the result is one past the int range and is
        // refused below.
        if (height < 0)
            height = -height;  // rows stored top first
    }
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() ||
        height > std::numeric_limits<int>::max())
        return std::nullopt;
    return ImageHeader{ImageKind::kBmp, static_cast<int>(width), static_cast<int>(height)};
}

namespace {

// A BMP's bytes are its picture: it is read whole, then copied smaller.
HBITMAP DecodeBmpScaled(const std::uint8_t* data, std::size_t size, int width, int height, ImageDecodeReport& report) {
    // This bitmap is owned here: it is either returned as it is or deleted once the smaller copy
    // is made.
    HBITMAP whole = CreateBitmapFromBmp(data, size);
    if (!whole)
        return nullptr;
    BITMAP info{};
    GetObjectW(whole, sizeof info, &info);
    report.decodedWidth = info.bmWidth;
    report.decodedHeight = info.bmHeight;
    if (info.bmWidth == width && info.bmHeight == height)
        return whole;
    report.workBytes = static_cast<std::uint64_t>(info.bmWidth) * static_cast<std::uint64_t>(info.bmHeight) * 4;
    // The callback leaves the pixels alone because the blit below covers the whole bitmap.
    HBITMAP smaller = CreateBitmapWithPixels(width, height, [](std::uint8_t*, std::size_t) { return true; });
    if (smaller) {
        HDC read = CreateCompatibleDC(nullptr);
        HDC write = CreateCompatibleDC(nullptr);
        HGDIOBJ oldRead = SelectObject(read, whole);
        HGDIOBJ oldWrite = SelectObject(write, smaller);
        StretchBlt(write, 0, 0, width, height, read, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        // Both bitmaps must be out of their contexts first: GDI does not delete a bitmap that is
        // still selected.
        SelectObject(write, oldWrite);
        SelectObject(read, oldRead);
        DeleteDC(write);
        DeleteDC(read);
    }
    DeleteObject(whole);
    return smaller;
}

}  // namespace

}  // namespace image_detail

bool ImageWithinLimits(std::int64_t width, std::int64_t height, const ImageLimits& limits) {
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() ||
        height > std::numeric_limits<int>::max())
        return false;
    if ((limits.maxWidth > 0 && width > limits.maxWidth) || (limits.maxHeight > 0 && height > limits.maxHeight))
        return false;
    // Both sides fit in 31 bits, so the product fits in 64.
    const std::uint64_t pixelBytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
    // With a 64 MiB cap, 4096 x 4096 x 4 is exactly 67108864 bytes and passes; one more column
    // fails.
    return limits.maxPixelBytes == 0 || pixelBytes <= limits.maxPixelBytes;
}

using namespace image_detail;

ImageLimits DefaultImageLimits() {
    ImageLimits limits;
    limits.maxPixelBytes = CapSetting("ZE_IMAGE_MEMORY_CAP");
    limits.maxFileBytes = CapSetting("ZE_IMAGE_FILE_CAP");
    return limits;
}

std::optional<ImageHeader> ReadImageHeader(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!bytes || size < 4)
        return std::nullopt;
    if (bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
        return ReadPngHeader(bytes, size);
    if (bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return ReadJpegHeader(bytes, size);
    if (std::memcmp(bytes, "GIF8", 4) == 0)
        return ReadGifHeader(bytes, size);
    if (bytes[0] == 'B' && bytes[1] == 'M')
        return ReadBmpHeader(bytes, size);
    return std::nullopt;
}

HBITMAP DecodeImage(const void* data, std::size_t size, COLORREF background, const ImageLimits& limits) {
    // The largest int on each side makes the clamp in DecodeImageScaled choose the picture's own
    // size.
    return DecodeImageScaled(data, size, background, limits, std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::max());
}

HBITMAP DecodeImageScaled(const void* data, std::size_t size, COLORREF background, const ImageLimits& limits, int width,
                          int height, ImageDecodeReport* report) {
    ImageDecodeReport ignored;
    ImageDecodeReport& noted = report ? *report : ignored;
    // Cleared before the first check, so a refused picture leaves zeros and not an earlier
    // decode's numbers.
    noted = {};
    if (limits.maxFileBytes > 0 && size > limits.maxFileBytes)
        return nullptr;
    const std::optional<ImageHeader> header = ReadImageHeader(data, size);
    // The picture's own size is tested, not the wanted one: 10000 x 10000 needs 400000000 bytes
    // and fails a 64 MiB cap even when wanted at 100 x 100.
    if (!header || !ImageWithinLimits(header->width, header->height, limits) || width <= 0 || height <= 0)
        return nullptr;
    // Each side is clamped alone, so proportions are the caller's concern: 200 x 100 wanted at 50
    // x 400 gives 50 x 100.
    const int targetWidth = std::min(width, header->width);
    const int targetHeight = std::min(height, header->height);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (header->kind == ImageKind::kBmp)
        return DecodeBmpScaled(bytes, size, targetWidth, targetHeight, noted);
    const Background fill{GetRValue(background), GetGValue(background), GetBValue(background)};
    return CreateBitmapWithPixels(targetWidth, targetHeight, [&](std::uint8_t* rows, std::size_t stride) {
        const PixelRows target{rows, stride, targetWidth, targetHeight};
        switch (header->kind) {
        case ImageKind::kPng: return DecodePng(bytes, size, fill, target, noted);
        // Only JPEG takes the limits along, as its library is given the pixel cap for its own
        // working memory.
        case ImageKind::kJpeg: return DecodeJpeg(bytes, size, limits, target, noted);
        case ImageKind::kGif: return DecodeGif(bytes, size, fill, target, noted);
        case ImageKind::kBmp: break;
        }
        return false;
    });
}

}  // namespace osl
