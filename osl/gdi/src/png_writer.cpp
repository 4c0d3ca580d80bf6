// Writes PNG files through a temporary file renamed into place, so a
// reader of the screenshot never sees half a picture.
#include "osl/gdi/png_writer.h"

#include <cstdio>
#include <string>

namespace osl {

bool WriteSurfacePng(cairo_surface_t* surface, const char* path) {
    if (!surface || !path || !*path || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
    const std::string temporary = std::string(path) + ".tmp";
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, temporary.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace osl
