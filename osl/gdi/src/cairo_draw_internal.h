// A Cairo context on a target surface, limited to a clip region and set up
// for pixel-exact (not anti-aliased) shapes.
#pragma once

#include "osl/gdi/cairo_ptr.h"
#include "osl/types.h"
#include "region_internal.h"

namespace osl::gdi_detail {

gdi::ContextPtr ClippedContext(cairo_surface_t* surface, const Region& clip);
void SetSourceColor(cairo_t* cr, COLORREF color);

}  // namespace osl::gdi_detail
