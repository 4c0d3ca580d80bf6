// Cairo contexts on a device context's surface, in its logical coordinates.
#include "osl/gdi/cairo_dc.h"

#include "dc_internal.h"

namespace osl {

gdi::ContextPtr CreateCairoContext(HDC hdc) {
    std::shared_ptr<gdi_detail::DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc || !dc->surface())
        return nullptr;
    gdi::ContextPtr cr(cairo_create(dc->surface()));
    const gdi_detail::Region clip = dc->Clip();
    for (const RECT& r : clip.rects())
        cairo_rectangle(cr.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr.get());
    const POINT origin = dc->ToSurface(0, 0);
    cairo_translate(cr.get(), origin.x, origin.y);
    return cr;
}

}  // namespace osl
