// Invalidation shared by the window functions and painting. The window lock
// must be held.
#pragma once

#include <thread>

#include "thread_queue_internal.h"
#include "window_manager_internal.h"

namespace osl::ui_detail {

// Marks part of a window's client area (client coordinates) for repainting,
// with the children beneath it and the windows above that overlap it.
void InvalidateClientLocked(Window& w, const RECT& clientArea, bool erase) ZE_REQUIRES(Manager().Mutex());
// Marks a whole window, frame included.
void InvalidateWholeLocked(Window& w) ZE_REQUIRES(Manager().Mutex());
// Repaints what lies under a screen area: the screen background, then every
// window that covers part of it.
void InvalidateScreenLocked(const RECT& screenArea) ZE_REQUIRES(Manager().Mutex());
// Repaints what lies under a window's screen area once it is gone from
// there: its parent's client area, or the screen for a top-level window.
void InvalidateUncoveredLocked(const Window& w, const RECT& screenArea) ZE_REQUIRES(Manager().Mutex());
void WakeOwnerThread(const Window& w);
// Asks for a window's frame to be repainted.
void MarkFrameDirty(Window& w) ZE_REQUIRES(Manager().Mutex());
// Notes a change of the tree or the z-order: painting order is worked out anew.
inline void NotePaintOrderChanged() ZE_REQUIRES(Manager().Mutex()) {
    ++Manager().paintGeneration;
}

// A WM_PAINT for the first window of `thread` (bottom of the z-order first,
// parents before children) that has something to repaint. Draws the frames
// the layer owns on the way.
bool TakePaintMessage(std::thread::id thread, const MessageFilter& filter, MSG* msg);

}  // namespace osl::ui_detail
