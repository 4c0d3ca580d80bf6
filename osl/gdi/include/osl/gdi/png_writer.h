// Writes an image surface as a PNG file, through a temporary file renamed
// into place so that a reader never sees half a picture.
#pragma once

#include <cairo.h>

namespace osl {

bool WriteSurfacePng(cairo_surface_t* surface, const char* path);

}  // namespace osl
