// Draws the parts of a window the layer owns: border, client edge, caption,
// menu bar and scroll bars. The window lock must be held.
#pragma once

#include "window_manager_internal.h"

namespace osl::ui_detail {

void PaintFrameLocked(const Window& w) ZE_REQUIRES(Manager().Mutex());

}  // namespace osl::ui_detail
