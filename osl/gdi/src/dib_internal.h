// Device-independent bitmap layouts: reading a header with its masks and
// colour table from untrusted bytes, and turning DIB pixel rows into the
// pixels of an image surface.
#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace osl::gdi_detail {

// Largest side and pixel count accepted, so a header cannot ask for absurd
// amounts of memory.
inline constexpr int kMaxBitmapSide = 16384;
inline constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 26;

struct DibLayout {
    int width = 0;
    int height = 0;  // rows, always positive
    bool topDown = false;
    int bitCount = 0;
    std::vector<std::uint32_t> palette;    // 0x00RRGGBB
    std::array<std::uint32_t, 3> masks{};  // red, green, blue for 16 and 32 bits
    std::size_t stride = 0;                // bytes per row, 4-byte aligned
    std::size_t headerBytes = 0;           // header, masks and colour table

    std::size_t ImageBytes() const { return stride * static_cast<std::size_t>(height); }
};

bool ValidBitmapSize(std::int64_t width, std::int64_t height);

// Parses the header that starts at data (with size bytes available).
std::optional<DibLayout> ParseDibHeader(const std::uint8_t* data, std::size_t size);

// Fills the surface (of the layout's size, RGB24) from pixel rows; bits must
// hold ImageBytes() bytes.
void DecodeDibPixels(const DibLayout& layout, const std::uint8_t* bits, cairo_surface_t* target);

}  // namespace osl::gdi_detail
