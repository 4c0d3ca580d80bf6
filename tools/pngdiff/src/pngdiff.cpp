// The pixel comparison with one pixel of tolerance for moved edges.
#include "pngdiff/pngdiff.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace pngdiff {

namespace {

// CompareFiles loads two PNG files and passes them to Compare, which redraws both surfaces in one
// pixel format through AsArgb and then walks them pixel by pixel with Close and MatchesNearby. The
// count of differing pixels, set against the allowed share, decides the result. Surfaces made here
// are owned by SurfacePtr; only the diff picture leaves Compare, and its receiver must destroy it.
struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// The picture as 32-bit 0xAARRGGBB words, whatever its format.
SurfacePtr AsArgb(cairo_surface_t* source, int width, int height) {
    SurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(copy.get());
    // A white ground makes every result opaque: a transparent pixel compares as white, and alpha
    // is 255 on both sides.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Drawing must be finished before the pixel data is read directly.
    cairo_surface_flush(copy.get());
    return copy;
}

// A view of a surface's memory without ownership; the surface must outlive it. Stride is in bytes
// and may exceed width * 4, so the row is found in bytes before x counts words. At does not check
// its range.
struct Pixels {
    const unsigned char* data;
    int stride;
    int width;
    int height;
    std::uint32_t At(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
    }
};

// Each channel is judged alone and the limit is inclusive: with threshold 32, 255 against 223
// still matches and 222 does not.
bool Close(std::uint32_t a, std::uint32_t b, int threshold) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > threshold)
            return false;
    }
    return true;
}

// True when some pixel of `other` within one step of (x, y) matches.
bool MatchesNearby(const Pixels& self, const Pixels& other, int x, int y, int threshold) {
    const std::uint32_t p = self.At(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            // Neighbours outside the picture are left out, so a corner pixel has four candidates
            // instead of nine.
            if (nx >= 0 && ny >= 0 && nx < other.width && ny < other.height && Close(p, other.At(nx, ny), threshold))
                return true;
        }
    return false;
}

}  // namespace

Result Compare(cairo_surface_t* expected, cairo_surface_t* actual, const Options& options, cairo_surface_t** diff) {
    Result result;
    // Cleared first, so the caller gets null when the sizes differ.
    if (diff != nullptr)
        *diff = nullptr;
    const int width = cairo_image_surface_get_width(expected);
    const int height = cairo_image_surface_get_height(expected);
    result.sameSize =
        width == cairo_image_surface_get_width(actual) && height == cairo_image_surface_get_height(actual);
    if (!result.sameSize)
        return result;
    const SurfacePtr a = AsArgb(expected, width, height);
    const SurfacePtr b = AsArgb(actual, width, height);
    const Pixels pa{cairo_image_surface_get_data(a.get()), cairo_image_surface_get_stride(a.get()), width, height};
    const Pixels pb{cairo_image_surface_get_data(b.get()), cairo_image_surface_get_stride(b.get()), width, height};
    SurfacePtr picture;
    if (diff != nullptr)
        picture.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    unsigned char* out = picture ? cairo_image_surface_get_data(picture.get()) : nullptr;
    const int outStride = picture ? cairo_image_surface_get_stride(picture.get()) : 0;
    result.total = static_cast<std::int64_t>(width) * height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both directions are needed. Take a lone black pixel present only in the actual
            // picture: the expected white finds white beside it, but the black finds no partner in
            // the expected picture, so it counts. The same-place test merely saves the search for
            // pixels that match anyway.
            const bool differs =
                !Close(pa.At(x, y), pb.At(x, y), options.threshold) &&
                (!MatchesNearby(pa, pb, x, y, options.threshold) || !MatchesNearby(pb, pa, x, y, options.threshold));
            result.differing += differs ? 1 : 0;
            if (out != nullptr) {
                const std::uint32_t p = pa.At(x, y);
                const auto fade = [&](int shift) {
                    // Mixes one part colour with three parts white: 0 becomes 191 and 255 stays
                    // 255, so no faded pixel can be mistaken for pure red.
                    return (((p >> shift) & 0xFF) + 3 * 255) / 4;
                };
                const std::uint32_t faded = 0xFF000000u | (fade(16) << 16) | (fade(8) << 8) | fade(0);
                reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * outStride)[x] =
                    differs ? 0xFFFF0000u : faded;
            }
        }
    }
    // Cairo has to be told that the pixels were changed behind its back before the surface is used
    // again.
    if (picture)
        cairo_surface_mark_dirty(picture.get());
    // The limit is inclusive: 0.005 of 10000 pixels lets 50 differ. Multiplying instead of
    // dividing also keeps an empty picture, with total 0, from a division by zero.
    result.passed = static_cast<double>(result.differing) <= options.maxShare * static_cast<double>(result.total);
    if (diff != nullptr)
        *diff = picture.release();
    return result;
}

Result CompareFiles(const std::string& expectedPath, const std::string& actualPath, const Options& options,
                    const std::string& diffPath) {
    Result result;
    const SurfacePtr expected(cairo_image_surface_create_from_png(expectedPath.c_str()));
    const SurfacePtr actual(cairo_image_surface_create_from_png(actualPath.c_str()));
    for (const auto& [surface, path] : {std::pair{expected.get(), &expectedPath}, std::pair{actual.get(), &actualPath}})
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            result.error = "cannot read " + *path;
            return result;
        }
    cairo_surface_t* diff = nullptr;
    result = Compare(expected.get(), actual.get(), options, diffPath.empty() ? nullptr : &diff);
    const SurfacePtr diffHeld(diff);
    // A size mismatch gives no picture, so nothing is written then even though the comparison
    // failed.
    if (diffHeld && !result.passed)
        cairo_surface_write_to_png(diffHeld.get(), diffPath.c_str());
    return result;
}

}  // namespace pngdiff
