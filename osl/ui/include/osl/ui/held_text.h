// A window's text as the default procedure holds it, for drawing it
// without a copy.
#pragma once

#include <memory>
#include <string>

#include "osl/ui/window.h"

namespace osl {

// The text the default procedure holds for the window, shared rather than
// copied, so drawing a long text costs no copy of it; a later WM_SETTEXT
// leaves the shared text as it was. Never null.
std::shared_ptr<const std::u16string> HeldWindowText(HWND hwnd);

}  // namespace osl
