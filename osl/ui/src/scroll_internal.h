// Scroll bar pieces the default window procedure needs.
#pragma once

#include "osl/ui/scroll.h"
#include "window_manager_internal.h"

namespace osl::ui_detail {

// A press on a window's scroll bar: sends the scroll message of the part
// pressed and SB_ENDSCROLL. False when the point is not on a bar.
bool ClickScrollBar(HWND hwnd, POINT screen);
// The part of a bar of `length` pixels at `offset`.
WORD ScrollPartAt(const ScrollBarState& s, int offset, int length, int arrow);

}  // namespace osl::ui_detail
