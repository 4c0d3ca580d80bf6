// Pixel-exact drawing straight into the memory of an image surface: solid
// fills, inversions, single pixels, one-pixel lines and raster-operation
// blits. Every routine writes only inside the clip region (surface pixels).
#pragma once

#include <cairo.h>

#include <cstdint>

#include "osl/types.h"
#include "region_internal.h"

namespace osl::gdi_detail {

// 0x00BBGGRR to the surface's 0xAARRGGBB (opaque), and back.
constexpr std::uint32_t ToPixel(COLORREF c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ToColorRef(std::uint32_t p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}
// The nearest of black and white, for surfaces that hold one bit a pixel.
COLORREF NearestMono(COLORREF c);

// Write access to the pixels of an image surface (RGB24 or ARGB32); the
// surface learns of the change when the access ends.
class PixelAccess {
public:
    explicit PixelAccess(cairo_surface_t* surface);
    ~PixelAccess();
    PixelAccess(const PixelAccess&) = delete;
    PixelAccess& operator=(const PixelAccess&) = delete;

    bool ok() const { return data_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool hasAlpha() const { return hasAlpha_; }
    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(data_ + static_cast<std::ptrdiff_t>(y) * stride_);
    }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }

private:
    cairo_surface_t* surface_;
    unsigned char* data_ = nullptr;
    int stride_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
};

void FillRectPixels(PixelAccess& px, const Region& clip, const RECT& r, std::uint32_t pixel);
void XorRectPixels(PixelAccess& px, const Region& clip, const RECT& r, std::uint32_t mask);
void PutPixel(PixelAccess& px, const Region& clip, int x, int y, std::uint32_t pixel);

// A one-pixel line from (x0, y0) towards (x1, y1), the end point left out.
// A dashed line paints gaps with the gap pixel when there is one.
struct LinePaint {
    std::uint32_t pixel = 0;
    bool dashed = false;
    bool paintGaps = false;
    std::uint32_t gapPixel = 0;
};
void LinePixels(PixelAccess& px, const Region& clip, int x0, int y0, int x1, int y1, const LinePaint& paint);

// Result of a ternary raster operation (the truth-table byte of a ROP code)
// on pattern, source and destination pixels.
std::uint32_t ApplyRop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d);
constexpr std::uint8_t RopCode(DWORD rop) {
    return static_cast<std::uint8_t>((rop >> 16) & 0xFF);
}
constexpr bool RopUsesSource(std::uint8_t code) {
    return ((code >> 2) & 0x33) != (code & 0x33);
}

// How source pixels become destination colours when one side holds one bit
// a pixel: colour to mono compares with the source's background colour,
// mono to colour maps white to the destination's background and black to its
// text colour.
struct SourceMapping {
    enum Kind { kNone, kColorToMono, kMonoToColor } kind = kNone;
    std::uint32_t sourceBackground = 0;  // kColorToMono, 0x00RRGGBB
    std::uint32_t onWhite = 0;           // kMonoToColor
    std::uint32_t onBlack = 0;           // kMonoToColor
};

struct BlitSource {
    const PixelAccess* pixels = nullptr;
    RECT area{};  // source pixels, stretched over the destination area
    SourceMapping mapping;
};

// Applies the operation to every destination pixel of dest inside the clip;
// source pixels come from the nearest source position; positions outside
// the source surface are left alone.
void RopBlit(PixelAccess& dst, const Region& clip, const RECT& dest, const BlitSource* src, std::uint32_t pattern,
             std::uint8_t code);

// Copies source pixels that are not the key colour (0x00RRGGBB).
void KeyedBlit(PixelAccess& dst, const Region& clip, const RECT& dest, const BlitSource& src, std::uint32_t key);

}  // namespace osl::gdi_detail
