// A window's caption drawn again: it shows the window's text and whether
// the window is the active one. The window lock must be held.
#pragma once

#include "paint_internal.h"
#include "window_manager_internal.h"

namespace osl::ui_detail {

inline void MarkCaptionChanged(Window& w) ZE_REQUIRES(Manager().Mutex()) {
    if ((w.style & WS_CAPTION) == WS_CAPTION && (w.style & WS_VISIBLE)) {
        MarkFrameDirty(w);
    }
}

}  // namespace osl::ui_detail
