// Pixel-exact drawing in the memory of an image surface, one clip rectangle
// at a time, for results that do not depend on Cairo's rasteriser.
#include "raster_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace osl::gdi_detail {

namespace {

// Computes pixels directly in the 32-bit memory of an image surface. A caller opens a PixelAccess,
// checks ok() and passes it with a clip Region to a fill, line or blit routine; the surface is
// marked dirty when the access is destroyed. Area routines go through ForEachClipPart, which
// limits the work to surface and clip, while lines and single pixels test each point with Visible.
// For blits, ForEachSourcePixel pairs the pixels of both sides and MapSource converts between mono
// and colour, before ApplyRop3 or the key test decides what is stored.
constexpr std::uint32_t kColorBits = 0x00FFFFFF;
constexpr std::uint32_t kOpaque = 0xFF000000;

// Clip rectangles limited to the surface itself.
template <class Fn>
void ForEachClipPart(const PixelAccess& px, const Region& clip, const RECT& r, Fn&& fn) {
    const RECT surface{0, 0, px.width(), px.height()};
    const RECT area = IntersectRects(r, surface);
    if (IsEmptyRect(area))
        return;
    // The clip's rectangles are disjoint, so each pixel reaches fn at most once. XorRectPixels
    // relies on this, since a pixel inverted twice would return to its old colour.
    for (const RECT& c : clip.rects()) {
        const RECT part = IntersectRects(area, c);
        if (!IsEmptyRect(part))
            fn(part);
    }
}

bool Visible(const PixelAccess& px, const Region& clip, int x, int y) {
    return x >= 0 && y >= 0 && x < px.width() && y < px.height() && clip.Contains(x, y);
}

// Dash pattern of a one-pixel dashed pen: 6 pixels on, 3 off.
constexpr int kDashOn = 6;
constexpr int kDashPeriod = 9;

}  // namespace

COLORREF NearestMono(COLORREF c) {
    // The weights add up to 100, so luma stays within 0 to 255. Pure red gives 255 * 30 / 100 = 76
    // and becomes black; pure green gives 150 and becomes white.
    const int luma = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
    return luma >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// The surface pointer is kept without taking a reference, so the surface must outlive this object.
// An unsupported surface leaves data_ null and the size 0, so ok() is false and the area routines
// find nothing to paint.
PixelAccess::PixelAccess(cairo_surface_t* surface) : surface_(surface) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return;
    // Cairo requires a flush before its memory is accessed directly, so that pending drawing has
    // reached the pixels.
    cairo_surface_flush(surface);
    data_ = cairo_image_surface_get_data(surface);
    stride_ = cairo_image_surface_get_stride(surface);
    width_ = cairo_image_surface_get_width(surface);
    height_ = cairo_image_surface_get_height(surface);
    hasAlpha_ = format == CAIRO_FORMAT_ARGB32;
}

PixelAccess::~PixelAccess() {
    if (data_)
        cairo_surface_mark_dirty(surface_);
}

void FillRectPixels(PixelAccess& px, const Region& clip, const RECT& r, std::uint32_t pixel) {
    ForEachClipPart(px, clip, r, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y)
            std::fill(px.Row(y) + part.left, px.Row(y) + part.right, pixel);
    });
}

void XorRectPixels(PixelAccess& px, const Region& clip, const RECT& r, std::uint32_t mask) {
    // With the mask limited to the colour bits, a second call over the same area restores the
    // colours; the top byte becomes opaque whatever it held.
    mask &= kColorBits;
    ForEachClipPart(px, clip, r, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* row = px.Row(y);
            for (int x = part.left; x < part.right; ++x)
                row[x] = (row[x] ^ mask) | kOpaque;
        }
    });
}

void PutPixel(PixelAccess& px, const Region& clip, int x, int y, std::uint32_t pixel) {
    if (Visible(px, clip, x, y))
        px.Row(y)[x] = pixel;
}

namespace {

// Cuts a line to the surface widened by one pixel, so that lines reaching
// far outside do not cost a step per pixel out there. The cut ends lie
// outside the surface, so whether they are painted makes no difference.
bool CutToSurface(const PixelAccess& px, int& x0, int& y0, int& x1, int& y1) {
    const double lo[2] = {-1.0, -1.0};
    const double hi[2] = {static_cast<double>(px.width()), static_cast<double>(px.height())};
    const double start[2] = {static_cast<double>(x0), static_cast<double>(y0)};
    const double delta[2] = {static_cast<double>(x1) - x0, static_cast<double>(y1) - y0};
    // t0 and t1 bound the part of the line inside the box as fractions of its length, and each
    // axis narrows them. From x = -1000 to 1000 on a surface 240 wide, the x axis gives 999 / 2000
    // and 1240 / 2000, so the ends move to -1 and 240.
    double t0 = 0;
    double t1 = 1;
    for (int axis = 0; axis < 2; ++axis) {
        // Without movement along an axis there is nothing to divide by: the line is either outside
        // for its whole length or not limited by this axis.
        if (delta[axis] == 0) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis])
                return false;
            continue;
        }
        double a = (lo[axis] - start[axis]) / delta[axis];
        double b = (hi[axis] - start[axis]) / delta[axis];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 > t1)
        return false;
    const auto at = [&](double t, int axis) {
        return static_cast<int>(std::lround(start[axis] + t * delta[axis]));
    };
    const int nx0 = at(t0, 0), ny0 = at(t0, 1), nx1 = at(t1, 0), ny1 = at(t1, 1);
    x0 = nx0;
    y0 = ny0;
    x1 = nx1;
    y1 = ny1;
    return true;
}

// Lines with all coordinates inside this limit are drawn from their exact end points, since
// cutting rounds the ends and can shift pixels slightly. They take at most 65534 steps.
constexpr int kNearLimit = 1 << 15;

bool Near(int v) {
    return v > -kNearLimit && v < kNearLimit;
}

}  // namespace

void LinePixels(PixelAccess& px, const Region& clip, int x0, int y0, int x1, int y1, const LinePaint& paint) {
    if (!(Near(x0) && Near(y0) && Near(x1) && Near(y1)) && !CutToSurface(px, x0, y0, x1, y1))
        return;
    // Bresenham over 64-bit error terms, so far-away end points cannot overflow.
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    const long long dy = -std::llabs(static_cast<long long>(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // The error term decides which axis moves next. From (0, 0) to (3, 1) it starts at 2, and the
    // loop visits (0, 0), (1, 0) and (2, 1), stopping before (3, 1).
    long long err = dx + dy;
    long long x = x0;
    long long y = y0;
    const long long steps = std::max(dx, -dy);
    const RECT surface{0, 0, px.width(), px.height()};
    // The longer axis sets the number of steps, so a line of zero length paints nothing. The dash
    // counter also advances where the clip hides the line, which keeps the pattern in place when
    // the clip changes.
    for (long long i = 0; i < steps; ++i) {
        const bool on = !paint.dashed || (i % kDashPeriod) < kDashOn;
        if (x >= surface.left && x < surface.right && y >= surface.top && y < surface.bottom) {
            if (on)
                PutPixel(px, clip, static_cast<int>(x), static_cast<int>(y), paint.pixel);
            else if (paint.paintGaps)
                PutPixel(px, clip, static_cast<int>(x), static_cast<int>(y), paint.gapPixel);
        }
        // Both tests use the error from before either step, so one round can move x and y together
        // for a diagonal step.
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

std::uint32_t ApplyRop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t r;
    switch (code) {
    case 0x00: r = 0; break;
    case 0xFF: r = ~0u; break;
    case 0xCC: r = s; break;
    case 0x33: r = ~s; break;
    case 0xF0: r = p; break;
    case 0x55: r = ~d; break;
    case 0x88: r = s & d; break;
    case 0xEE: r = s | d; break;
    case 0x66: r = s ^ d; break;
    case 0x5A: r = p ^ d; break;
    default:
        r = 0;
        // One minterm per set bit of the truth table: bit index is
        // pattern * 4 + source * 2 + destination.
        for (int i = 0; i < 8; ++i) {
            if (!(code & (1u << i)))
                continue;
            // For code 0xB8 bits 3, 4, 5 and 7 are set, and their terms reduce to the destination
            // where the source bit is 1 and the pattern where it is 0.
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
    }
    // The operations also run over the top byte, so it is set to opaque here; code 0x00 thus gives
    // opaque black.
    return (r & kColorBits) | kOpaque;
}

namespace {

std::uint32_t MapSource(const SourceMapping& m, std::uint32_t s) {
    switch (m.kind) {
    case SourceMapping::kColorToMono: return (s & kColorBits) == m.sourceBackground ? 0xFFFFFFFFu : kOpaque;
    case SourceMapping::kMonoToColor: return (s & kColorBits) ? m.onWhite : m.onBlack;
    case SourceMapping::kNone: break;
    }
    return s;
}

// Source column/row for a destination offset: the nearest source pixel when
// the area is stretched.
long long SourceCoord(long long offset, long long destExtent, long long srcStart, long long srcExtent) {
    if (destExtent == srcExtent)
        return srcStart + offset;
    // Multiplying before dividing keeps the precision: with 3 source pixels over 9, offset 4 gives
    // 4 * 3 / 9 = 1. The divisor is not zero, because an empty destination has no clip parts to
    // visit.
    return srcStart + (offset * srcExtent) / destExtent;
}

template <class PixelFn>
void ForEachSourcePixel(PixelAccess& dst, const Region& clip, const RECT& dest, const BlitSource& src, PixelFn&& fn) {
    const long long destW = dest.right - dest.left;
    const long long destH = dest.bottom - dest.top;
    const long long srcW = src.area.right - src.area.left;
    const long long srcH = src.area.bottom - src.area.top;
    ForEachClipPart(dst, clip, dest, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            const long long sy = SourceCoord(y - dest.top, destH, src.area.top, srcH);
            if (sy < 0 || sy >= src.pixels->height())
                continue;
            const std::uint32_t* srcRow = src.pixels->Row(static_cast<int>(sy));
            std::uint32_t* dstRow = dst.Row(y);
            for (int x = part.left; x < part.right; ++x) {
                const long long sx = SourceCoord(x - dest.left, destW, src.area.left, srcW);
                if (sx < 0 || sx >= src.pixels->width())
                    continue;
                fn(dstRow[x], srcRow[sx]);
            }
        }
    });
}

bool SameSize(const RECT& a, const RECT& b) {
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// Plain copy without stretching: whole rows at a time.
void CopyRows(PixelAccess& dst, const Region& clip, const RECT& dest, const BlitSource& src) {
    const long long dx = static_cast<long long>(src.area.left) - dest.left;
    const long long dy = static_cast<long long>(src.area.top) - dest.top;
    ForEachClipPart(dst, clip, dest, [&](const RECT& part) {
        // The columns are cut so that x + dx stays inside the source row. An area starting at
        // source column -5 and drawn at column 20 gives dx = -25, so copying starts at column 25.
        const long long left = std::max<long long>(part.left, -dx);
        const long long right = std::min<long long>(part.right, src.pixels->width() - dx);
        if (left >= right)
            return;
        for (int y = part.top; y < part.bottom; ++y) {
            const long long sy = y + dy;
            if (sy < 0 || sy >= src.pixels->height())
                continue;
            std::uint32_t* row = dst.Row(y);
            std::memcpy(row + left, src.pixels->Row(static_cast<int>(sy)) + (left + dx),
                        static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
            // The unused byte of an RGB24 source becomes opaque alpha.
            if (dst.hasAlpha())
                for (long long x = left; x < right; ++x)
                    row[x] |= kOpaque;
        }
    });
}

}  // namespace

void RopBlit(PixelAccess& dst, const Region& clip, const RECT& dest, const BlitSource* src, std::uint32_t pattern,
             std::uint8_t code) {
    // Without a source its bits count as 0, while the pattern and the old destination are still
    // combined.
    if (!src) {
        ForEachClipPart(dst, clip, dest, [&](const RECT& part) {
            for (int y = part.top; y < part.bottom; ++y) {
                std::uint32_t* row = dst.Row(y);
                for (int x = part.left; x < part.right; ++x)
                    row[x] = ApplyRop3(code, pattern, 0, row[x]);
            }
        });
        return;
    }
    if (code == 0xCC && src->mapping.kind == SourceMapping::kNone && SameSize(dest, src->area)) {
        CopyRows(dst, clip, dest, *src);
        return;
    }
    ForEachSourcePixel(dst, clip, dest, *src, [&](std::uint32_t& d, std::uint32_t s) {
        d = ApplyRop3(code, pattern, MapSource(src->mapping, s), d);
    });
}

void KeyedBlit(PixelAccess& dst, const Region& clip, const RECT& dest, const BlitSource& src, std::uint32_t key) {
    key &= kColorBits;
    ForEachSourcePixel(dst, clip, dest, src, [&](std::uint32_t& d, std::uint32_t s) {
        // The key is compared with the raw source colour, before any mapping.
        if ((s & kColorBits) != key)
            d = MapSource(src.mapping, s) | kOpaque;
    });
}

}  // namespace osl::gdi_detail
