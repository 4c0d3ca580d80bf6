// The device screen as the window system keeps it, offered to the display
// that shows it: one ARGB32 image surface of the screen size that every
// visible window draws on, a version that counts its changes (so each
// consumer, the X11 window or the screenshot, can tell what it has not
// seen), the caret drawn over it and whether any window shows yet.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "osl/types.h"

namespace osl::ui {

// Made on first use, at ScreenSize().
cairo_surface_t* ScreenSurface();
void MarkScreenChanged();
std::uint64_t ScreenVersion();

// The caret's rectangle on the screen while it shows; false when hidden.
bool CaretScreenRect(RECT* screen);

// Whether a visible top-level window exists.
bool AnyTopLevelWindowShown();

}  // namespace osl::ui
