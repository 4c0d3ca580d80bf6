// The screen surface and its change count; which top-level windows show.
#include "osl/ui/screen_state.h"

#include <atomic>

#include "osl/gdi/cairo_ptr.h"
#include "osl/gdi/screen.h"
#include "window_manager_internal.h"

namespace osl::ui {
namespace {

// Creates the in-memory ARGB32 screen surface on first use and counts the changes reported for it,
// so a reader that keeps the last ScreenVersion can tell by comparison whether anything was drawn
// since.
std::atomic<std::uint64_t> version{1};

}  // namespace

cairo_surface_t* ScreenSurface() {
    // The static owns the surface; callers borrow the pointer and must not destroy it.
    static gdi::SurfacePtr surface = [] {
        SIZE size = ScreenSize();
        return gdi::SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy));
    }();
    return surface.get();
}

void MarkScreenChanged() {
    ++version;
}

std::uint64_t ScreenVersion() {
    return version.load();
}

bool AnyTopLevelWindowShown() {
    ui_detail::WindowsLock lock;
    for (HWND h : ui_detail::Manager().TopLevel()) {
        ui_detail::Window* w = ui_detail::Manager().Find(h);
        if (w && (w->style & WS_VISIBLE))
            return true;
    }
    return false;
}

}  // namespace osl::ui
