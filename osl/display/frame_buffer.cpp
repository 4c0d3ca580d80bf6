/*
 * Makes the screen surface once, on first use, and counts its changes atomically; counting starts
 * at 1, so a consumer that begins at 0 finds the first screen new.
 */
#include "osl/display/frame_buffer.h"

#include <atomic>

#include "osl/gdi/cairo_ptr.h"
#include "osl/gdi/screen.h"

namespace osl::display {
namespace {

std::atomic<std::uint64_t> version{1};

}  // namespace

cairo_surface_t* ScreenSurface() {
    static gdi::SurfacePtr surface = [] {
        SIZE size = ScreenSize();
        return gdi::SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy));
    }();
    return surface.get();
}

void MarkScreenChanged() { ++version; }

std::uint64_t ScreenVersion() { return version.load(); }

}  // namespace osl::display
