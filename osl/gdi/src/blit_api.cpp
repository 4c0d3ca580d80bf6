// Pattern fills and copies between device contexts with raster operations.
#include <cstring>

#include "osl/gdi/gdi.h"
#include "paint_internal.h"
#include "raster_internal.h"

namespace osl {

using gdi_detail::DeviceContext;

namespace {

// With no brush or a hollow one the pattern is black, so raster operations that read a pattern
// still have a defined operand.
std::uint32_t PatternOf(const DeviceContext& dc) {
    const gdi_detail::Brush* brush = dc.state().brush.object.get();
    return brush && !brush->hollow ? gdi_detail::ToPixel(dc.Paint(brush->color)) : gdi_detail::ToPixel(0);
}

// Colours are translated only when exactly one side is monochrome; otherwise the mapping keeps its
// defaults. Going to colour, the destination's colours decide: with red text on a yellow
// background, black source pixels arrive red and white ones yellow. Going to monochrome, the
// source's background colour decides.
gdi_detail::SourceMapping MappingOf(const DeviceContext& dest, const DeviceContext& src) {
    gdi_detail::SourceMapping m;
    if (src.isMono() && !dest.isMono()) {
        m.kind = gdi_detail::SourceMapping::kMonoToColor;
        m.onWhite = gdi_detail::ToPixel(dest.state().bkColor);
        m.onBlack = gdi_detail::ToPixel(dest.state().textColor);
    } else if (!src.isMono() && dest.isMono()) {
        m.kind = gdi_detail::SourceMapping::kColorToMono;
        // The top byte of an RGB24 pixel carries no colour, so it is cut from the value to compare
        // with.
        m.sourceBackground = gdi_detail::ToPixel(src.state().bkColor) & 0x00FFFFFF;
    }
    return m;
}

// A private copy of a surface, for copies whose source and destination
// share pixels.
gdi::SurfacePtr CopyOf(cairo_surface_t* surface) {
    gdi_detail::PixelAccess from(surface);
    if (!from.ok())
        return nullptr;
    gdi::SurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_RGB24, from.width(), from.height()));
    gdi_detail::PixelAccess to(copy.get());
    if (!to.ok())
        return nullptr;
    // Copying row by row keeps the copy independent of either surface's stride; an RGB24 pixel
    // takes 4 bytes.
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(to.Row(y), from.Row(y), static_cast<std::size_t>(from.width()) * 4);
    return copy;
}

// Runs a copy from src to dest: areas are logical, sizes positive.
template <class Fn>
BOOL Copy(HDC destDC, int x, int y, int width, int height, HDC srcDC, int srcX, int srcY, int srcWidth, int srcHeight,
          Fn&& apply) {
    std::shared_ptr<DeviceContext> dest = gdi_detail::FindDC(destDC);
    std::shared_ptr<DeviceContext> src = gdi_detail::FindDC(srcDC);
    // Negative sizes fail here, so copies are never mirrored, whereas PatBlt accepts them. Empty
    // areas count as success with nothing drawn.
    if (!dest || !src || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0)
        return FALSE;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return TRUE;
    gdi::SurfacePtr privateCopy;
    cairo_surface_t* srcSurface = src->surface();
    // Surfaces are compared, not handles, because two device contexts can draw on the same
    // surface. Without the private copy, moving pixels 0..9 to 1..10 could read pixels that this
    // very copy has already overwritten.
    if (srcSurface == dest->surface()) {
        privateCopy = CopyOf(srcSurface);
        srcSurface = privateCopy.get();
    }
    gdi_detail::PixelAccess srcPixels(srcSurface);
    gdi_detail::PixelAccess destPixels(dest->surface());
    if (!srcPixels.ok() || !destPixels.ok())
        return FALSE;
    // The source only borrows srcPixels, a local of this call, so apply must not keep it. Each
    // area goes through the origins of its own device context.
    gdi_detail::BlitSource source;
    source.pixels = &srcPixels;
    source.area = src->ToSurface(RECT{srcX, srcY, srcX + srcWidth, srcY + srcHeight});
    source.mapping = MappingOf(*dest, *src);
    const RECT area = dest->ToSurface(RECT{x, y, x + width, y + height});
    apply(*dest, destPixels, area, source);
    return TRUE;
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    const std::uint8_t code = gdi_detail::RopCode(rop);
    std::shared_ptr<DeviceContext> dc = gdi_detail::FindDC(hdc);
    // There is no source here, so an operation that needs one is refused: SRCCOPY (0x00CC0020) has
    // the code 0xCC, which is the source itself.
    if (!dc || gdi_detail::RopUsesSource(code))
        return FALSE;
    gdi_detail::PixelAccess px(dc->surface());
    if (!px.ok())
        return FALSE;
    // A negative size reaches back from the starting point: x 10 with width -4 gives the edges 10
    // and 6, which are put in order as 6 and 10.
    const RECT area = dc->ToSurface(gdi_detail::NormalizedRect(RECT{x, y, x + width, y + height}));
    gdi_detail::RopBlit(px, dc->Clip(), area, nullptr, PatternOf(*dc), code);
    return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop) {
    const std::uint8_t code = gdi_detail::RopCode(rop);
    // An operation without a source never looks at src, so a null src is fine for BLACKNESS or
    // PATCOPY, and the source sizes do not matter.
    if (!gdi_detail::RopUsesSource(code))
        return PatBlt(dest, x, y, width, height, rop);
    return Copy(
        dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight,
        [&](DeviceContext& dc, gdi_detail::PixelAccess& px, const RECT& area, const gdi_detail::BlitSource& source) {
            gdi_detail::RopBlit(px, dc.Clip(), area, &source, PatternOf(dc), code);
        });
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    // Passing the same size for both areas makes this a copy without scaling, with the same
    // shortcut for operations that need no source.
    return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                    int srcHeight, COLORREF transparent) {
    return Copy(
        dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight,
        [&](DeviceContext& dc, gdi_detail::PixelAccess& px, const RECT& area, const gdi_detail::BlitSource& source) {
            // The key must be in pixel form to be compared with surface pixels: a COLORREF has red
            // in its lowest byte, an RGB24 pixel in bits 16 to 23.
            gdi_detail::KeyedBlit(px, dc.Clip(), area, source, gdi_detail::ToPixel(transparent));
        });
}

}  // namespace osl
