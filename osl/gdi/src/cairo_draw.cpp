// Sets up a Cairo context clipped to a region and without anti-aliasing, so
// that shapes land on the same pixels as the raster routines.
#include "cairo_draw_internal.h"

namespace osl::gdi_detail {

gdi::ContextPtr ClippedContext(cairo_surface_t* surface, const Region& clip) {
    gdi::ContextPtr cr(cairo_create(surface));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    for (const RECT& r : clip.rects())
        cairo_rectangle(cr.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr.get());
    return cr;
}

void SetSourceColor(cairo_t* cr, COLORREF color) {
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

}  // namespace osl::gdi_detail
