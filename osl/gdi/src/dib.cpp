// Reads DIB headers from untrusted bytes with every size checked before
// use, and decodes DIB pixel rows of each bit count into surface pixels.
#include "dib_internal.h"

#include <bit>

#include "osl/gdi/gdi_defs.h"
#include "raster_internal.h"

namespace osl::gdi_detail {

namespace {

// Turns a DIB in memory into surface pixels in two steps. ParseDibHeader checks the header, masks
// and colour table against the bytes available and records them in a DibLayout; DecodeDibPixels
// then walks the rows by that layout. The decoder is given no length, so its caller must first
// make sure that ImageBytes() bytes can be read. Multi-byte values are put together from single
// bytes, low byte first, so neither alignment nor host byte order matters.
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kMaxHeaderSize = 4096;

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t ReadU32(const std::uint8_t* p) {
    // The bytes are widened to unsigned before shifting, since a high byte shifted by 24 could
    // overflow an int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool ValidBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// One channel of a masked pixel scaled to 0..255.
std::uint32_t MaskedChannel(std::uint32_t value, std::uint32_t mask) {
    // An empty mask would mean a shift by 32 and a division by zero below.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    // 64 bits are needed because v * 255 can exceed 32 bits with a wide mask. For mask 0x03E0 and
    // value 0x0200, shift is 5, max 31 and v 16, giving 4080 / 31 = 131.
    const std::uint64_t max = mask >> shift;
    const std::uint64_t v = (value & mask) >> shift;
    return static_cast<std::uint32_t>(v * 255 / max);
}

}  // namespace

bool ValidBitmapSize(std::int64_t width, std::int64_t height) {
    // The sides are tested first, so the product can't overflow. 16384 x 4096 is exactly the pixel
    // limit and passes; 16384 x 8192 fails.
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           width * height <= kMaxBitmapPixels;
}

std::optional<DibLayout> ParseDibHeader(const std::uint8_t* data, std::size_t size) {
    if (!data || size < 4)
        return std::nullopt;
    const std::uint32_t headerSize = ReadU32(data);
    if (headerSize > kMaxHeaderSize || headerSize > size)
        return std::nullopt;

    DibLayout layout;
    std::int64_t width;
    std::int64_t height;
    int planes;
    std::uint32_t compression = BI_RGB;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteEntrySize = 4;
    if (headerSize == kCoreHeaderSize) {
        // The short header has unsigned 16-bit sizes, so such an image can't be top-down.
        width = ReadU16(data + 4);
        height = ReadU16(data + 6);
        planes = ReadU16(data + 8);
        layout.bitCount = ReadU16(data + 10);
        paletteEntrySize = 3;
    } else if (headerSize >= kInfoHeaderSize) {
        // The cast to a signed 32-bit value keeps the sign, which for the height carries the row
        // order.
        width = static_cast<std::int32_t>(ReadU32(data + 4));
        height = static_cast<std::int32_t>(ReadU32(data + 8));
        planes = ReadU16(data + 12);
        layout.bitCount = ReadU16(data + 14);
        compression = ReadU32(data + 16);
        colorsUsed = ReadU32(data + 32);
    } else {
        return std::nullopt;
    }
    if (height < 0) {
        layout.topDown = true;
        // Negated in 64 bits, so even the lowest 32-bit value has a positive counterpart, which
        // the size check then refuses.
        height = -height;
    }
    if (planes != 1 || !ValidBitCount(layout.bitCount) || !ValidBitmapSize(width, height))
        return std::nullopt;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);

    std::size_t offset = headerSize;
    if (compression == BI_BITFIELDS) {
        if (layout.bitCount != 16 && layout.bitCount != 32)
            return std::nullopt;
        // The masks follow a plain info header; larger headers hold them inside.
        const std::size_t maskAt = headerSize == kInfoHeaderSize ? headerSize : kInfoHeaderSize;
        if (maskAt + 12 > size)
            return std::nullopt;
        for (int i = 0; i < 3; ++i)
            layout.masks[i] = ReadU32(data + maskAt + 4 * i);
        if (headerSize == kInfoHeaderSize)
            offset += 12;
    } else if (compression == BI_RGB) {
        if (layout.bitCount == 16)
            layout.masks = {0x7C00, 0x03E0, 0x001F};
        if (layout.bitCount == 32)
            layout.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    } else {
        return std::nullopt;  // run-length and embedded formats are not read
    }

    if (layout.bitCount <= 8) {
        const std::uint32_t maxColors = 1u << layout.bitCount;
        // A count of zero stands for a full table, such as 16 entries at 4 bits. Shorter tables
        // are accepted too.
        const std::uint32_t count = colorsUsed == 0 ? maxColors : colorsUsed;
        if (count > maxColors)
            return std::nullopt;
        // This sum can't wrap: offset is at most 4096 and the table at most 256 * 4 bytes.
        if (offset + count * paletteEntrySize > size)
            return std::nullopt;
        layout.palette.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* e = data + offset + i * paletteEntrySize;
            // Entries are stored blue, green, red; a fourth byte, if present, is skipped.
            layout.palette.push_back((static_cast<std::uint32_t>(e[2]) << 16) | (e[1] << 8) | e[0]);
        }
        offset += count * paletteEntrySize;
    }
    layout.headerBytes = offset;
    // Rounds the row up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, which take 3 words
    // or 12 bytes.
    layout.stride = ((static_cast<std::size_t>(layout.width) * layout.bitCount + 31) / 32) * 4;
    return layout;
}

void DecodeDibPixels(const DibLayout& layout, const std::uint8_t* bits, cairo_surface_t* target) {
    PixelAccess px(target);
    // On a size mismatch the target is left untouched, as rows would otherwise run past its edge
    // or leave gaps.
    if (!px.ok() || px.width() != layout.width || px.height() != layout.height)
        return;
    const auto paletteColor = [&](std::uint32_t index) -> std::uint32_t {
        // A pixel may name an entry beyond a short table; it comes out black.
        return index < layout.palette.size() ? layout.palette[index] : 0;
    };
    for (int row = 0; row < layout.height; ++row) {
        const std::uint8_t* src = bits + static_cast<std::size_t>(row) * layout.stride;
        // Bottom-up images store the last line first, so row 0 goes to y = height - 1.
        const int y = layout.topDown ? row : layout.height - 1 - row;
        std::uint32_t* out = px.Row(y);
        for (int x = 0; x < layout.width; ++x) {
            std::uint32_t rgb;
            switch (layout.bitCount) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
            case 1: rgb = paletteColor((src[x >> 3] >> (7 - (x & 7))) & 1); break;
            // Even x takes the high half of the byte, odd x the low half.
            case 4: rgb = paletteColor((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F); break;
            case 8: rgb = paletteColor(src[x]); break;
            case 24: {
                const std::uint8_t* p = src + 3 * x;
                rgb = (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
                break;
            }
            // Only 16 and 32 bits get here from a parsed layout, and both have their masks set.
            default: {
                const std::uint32_t v = layout.bitCount == 16 ? ReadU16(src + 2 * x) : ReadU32(src + 4 * x);
                rgb = (MaskedChannel(v, layout.masks[0]) << 16) | (MaskedChannel(v, layout.masks[1]) << 8) |
                      MaskedChannel(v, layout.masks[2]);
            }
            }
            out[x] = 0xFF000000u | rgb;
        }
    }
}

}  // namespace osl::gdi_detail
