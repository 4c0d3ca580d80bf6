// Pattern fills and copies between device contexts with raster operations.
#include <cstring>

#include "osl/gdi/gdi.h"
#include "paint_internal.h"
#include "raster_internal.h"

namespace osl {

using gdi::DeviceContext;

namespace {

std::uint32_t PatternOf(const DeviceContext& dc) {
    const gdi::Brush* brush = dc.state().brush.object.get();
    return brush && !brush->hollow ? gdi::ToPixel(dc.Paint(brush->color)) : gdi::ToPixel(0);
}

gdi::SourceMapping MappingOf(const DeviceContext& dest, const DeviceContext& src) {
    gdi::SourceMapping m;
    if (src.isMono() && !dest.isMono()) {
        m.kind = gdi::SourceMapping::kMonoToColor;
        m.onWhite = gdi::ToPixel(dest.state().bkColor);
        m.onBlack = gdi::ToPixel(dest.state().textColor);
    } else if (!src.isMono() && dest.isMono()) {
        m.kind = gdi::SourceMapping::kColorToMono;
        m.sourceBackground = gdi::ToPixel(src.state().bkColor) & 0x00FFFFFF;
    }
    return m;
}

// A private copy of a surface, for copies whose source and destination
// share pixels.
gdi::SurfacePtr CopyOf(cairo_surface_t* surface) {
    gdi::PixelAccess from(surface);
    if (!from.ok()) return nullptr;
    gdi::SurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_RGB24, from.width(), from.height()));
    gdi::PixelAccess to(copy.get());
    if (!to.ok()) return nullptr;
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(to.Row(y), from.Row(y), static_cast<std::size_t>(from.width()) * 4);
    return copy;
}

// Runs a copy from src to dest: areas are logical, sizes positive.
template <class Fn>
BOOL Copy(HDC destDC, int x, int y, int width, int height, HDC srcDC, int srcX, int srcY, int srcWidth,
          int srcHeight, Fn&& apply) {
    std::shared_ptr<DeviceContext> dest = gdi::FindDC(destDC);
    std::shared_ptr<DeviceContext> src = gdi::FindDC(srcDC);
    if (!dest || !src || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return FALSE;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
    gdi::SurfacePtr privateCopy;
    cairo_surface_t* srcSurface = src->surface();
    if (srcSurface == dest->surface()) {
        privateCopy = CopyOf(srcSurface);
        srcSurface = privateCopy.get();
    }
    gdi::PixelAccess srcPixels(srcSurface);
    gdi::PixelAccess destPixels(dest->surface());
    if (!srcPixels.ok() || !destPixels.ok()) return FALSE;
    gdi::BlitSource source;
    source.pixels = &srcPixels;
    source.area = src->ToSurface(RECT{srcX, srcY, srcX + srcWidth, srcY + srcHeight});
    source.mapping = MappingOf(*dest, *src);
    const RECT area = dest->ToSurface(RECT{x, y, x + width, y + height});
    apply(*dest, destPixels, area, source);
    return TRUE;
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    const std::uint8_t code = gdi::RopCode(rop);
    std::shared_ptr<DeviceContext> dc = gdi::FindDC(hdc);
    if (!dc || gdi::RopUsesSource(code)) return FALSE;
    gdi::PixelAccess px(dc->surface());
    if (!px.ok()) return FALSE;
    const RECT area = dc->ToSurface(gdi::NormalizedRect(RECT{x, y, x + width, y + height}));
    gdi::RopBlit(px, dc->Clip(), area, nullptr, PatternOf(*dc), code);
    return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
    const std::uint8_t code = gdi::RopCode(rop);
    if (!gdi::RopUsesSource(code)) return PatBlt(dest, x, y, width, height, rop);
    return Copy(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight,
                [&](DeviceContext& dc, gdi::PixelAccess& px, const RECT& area, const gdi::BlitSource& source) {
                    gdi::RopBlit(px, dc.Clip(), area, &source, PatternOf(dc), code);
                });
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                    int srcHeight, COLORREF transparent) {
    return Copy(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight,
                [&](DeviceContext& dc, gdi::PixelAccess& px, const RECT& area, const gdi::BlitSource& source) {
                    gdi::KeyedBlit(px, dc.Clip(), area, source, gdi::ToPixel(transparent));
                });
}

}  // namespace osl
