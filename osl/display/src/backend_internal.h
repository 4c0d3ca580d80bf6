// What shows the screen: nothing (headless) or an X11 window.
#pragma once

#include <cairo.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "osl/types.h"

namespace osl::display_detail {

class Backend {
public:
    virtual ~Backend() = default;
    // Shows the screen as it now is, with the caret (when there is one)
    // drawn inverted over it.
    virtual void Show(cairo_surface_t* screen, const RECT* caret) = 0;
    // Reads the display's pending events and turns them into input.
    virtual void PumpEvents() = 0;
    // How often the loop must look for events while it sleeps; none when the
    // display has no events of its own.
    virtual std::optional<std::chrono::milliseconds> PollInterval() const = 0;
};

std::unique_ptr<Backend> CreateHeadlessBackend();
// Null when the X display cannot be opened.
std::unique_ptr<Backend> CreateX11Backend(const std::string& displayName, int width, int height);

}  // namespace osl::display_detail
