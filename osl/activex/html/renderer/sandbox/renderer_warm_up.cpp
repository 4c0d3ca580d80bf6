// The warm-up through the HTML view, as a page is laid out and painted.
#include "renderer_warm_up.h"

#include <cairo.h>

#include <optional>
#include <string>

#include "osl/activex/html_view.h"
#include "osl/gdi/surface_dc.h"

namespace osl::renderer {

void WarmUp() {
    osl::HtmlView view([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    view.Load("<p>Warm <b>up</b></p>", "", 64);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 32);
    const osl::RECT area{0, 0, 64, 32};
    const osl::HDC dc = osl::CreateSurfaceDC(surface, 0, 0, area);
    if (dc != nullptr) {
        (void)view.Paint(dc, area, 0, 0);
        osl::ReleaseSurfaceDC(dc);
    }
    cairo_surface_destroy(surface);
}

}  // namespace osl::renderer
