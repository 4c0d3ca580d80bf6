// Anti-aliased drawing through a device context: a Cairo context on the DC's
// surface, clipped as the DC clips, whose user space is the DC's logical
// coordinates. For drawings that want smooth shapes and text (charts, pages)
// rather than the pixel-exact shapes of the drawing calls.
#pragma once

#include "osl/gdi/cairo_ptr.h"
#include "osl/types.h"

namespace osl {

// Null for a handle that names no live DC. Drawing through the context shows
// at once; the DC's selected objects and modes play no part in it.
gdi::ContextPtr CreateCairoContext(HDC hdc);

}  // namespace osl
