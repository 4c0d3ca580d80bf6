// The device screen: one ARGB32 image surface of the screen size that every
// visible window draws on, with a version that counts its changes so each
// consumer (the X11 window, the screenshot) can tell what it has not seen.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "osl/types.h"

namespace osl::display {

// Made on first use, at ScreenSize().
cairo_surface_t* ScreenSurface();
void MarkScreenChanged();
std::uint64_t ScreenVersion();

}  // namespace osl::display
