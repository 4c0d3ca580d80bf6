// Writes an image surface as a PNG file (a host path), through the files
// area's replacing writer: a reader never sees half a picture and the old
// picture stays whole when writing fails.
#pragma once

#include <cairo.h>

namespace osl {

bool WriteSurfacePng(cairo_surface_t* surface, const char* path);

}  // namespace osl
