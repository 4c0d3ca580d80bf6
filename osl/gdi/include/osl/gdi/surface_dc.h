// Device contexts over a surface that someone else owns (a window's frame
// buffer): the window system builds its paint and window DCs on these.
#pragma once

#include <cairo.h>

#include <vector>

#include "osl/types.h"

namespace osl {

// A DC drawing into the surface (an image surface) with logical (0,0) at
// (originX, originY) and everything clipped to clip, in surface coordinates.
// The DC keeps a reference on the surface until it is released.
HDC CreateSurfaceDC(cairo_surface_t* surface, int originX, int originY, const RECT& clip);
// The same, never drawing on the excluded areas (surface coordinates)
// whatever clip region is selected later: the children of a window that
// clips them.
HDC CreateSurfaceDC(cairo_surface_t* surface, int originX, int originY, const RECT& clip,
                    const std::vector<RECT>& excluded);
void ReleaseSurfaceDC(HDC hdc);

}  // namespace osl
