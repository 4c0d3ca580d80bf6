// Shared steps of the drawing calls: finding the brush a handle names,
// stroking outlines with the selected pen and filling paths with a brush.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <vector>

#include "dc_internal.h"

namespace osl::gdi_detail {

// The brush of a handle; a system colour index plus one also names that
// colour's brush, as window classes give their background.
std::shared_ptr<Brush> BrushOf(HBRUSH handle);

// Strokes the lines between points (surface coordinates) with the DC's pen;
// a closed outline also joins the last point to the first. One-pixel pens
// leave out the end point of each line.
void StrokeOutline(DeviceContext& dc, const std::vector<POINT>& points, bool closed);

// Fills a path (surface coordinates, built by the callback) with a brush
// colour, without anti-aliasing. The callback builds on a context clipped
// to the DC's clip.
void FillPath(DeviceContext& dc, COLORREF color, const std::function<void(cairo_t*)>& buildPath);

// Strokes a path with the DC's pen when it is wider than one pixel or not a
// straight-line outline (ellipses, rounded corners).
void StrokePath(DeviceContext& dc, const std::function<void(cairo_t*)>& buildPath);

// True when the DC's pen draws anything.
bool HasPen(const DeviceContext& dc);
int PenWidth(const DeviceContext& dc);
// Fills a rectangle (surface coordinates) with one colour, pixel-exact.
void FillSurfaceRect(DeviceContext& dc, const RECT& r, COLORREF color);

}  // namespace osl::gdi_detail
