// The grid window's scroll bars and the arrow keys that scroll columns:
// line, page and thumb steps of the vertical bar scroll rows (or lines),
// those of the horizontal bar scroll columns.
#include "grid/grid.h"
#include "grid/grid_ids.h"
#include "osl/ui/input.h"
#include "osl/ui/messages.h"
#include "osl/ui/scroll.h"
#include "window/grid_input_steps.h"
#include "window/grid_win32.h"

void Ze_GridWin32::ScrollColumnsByKey(bool right) {
    (void)right;
}

osl::LRESULT Ze_GridWin32::OnVScroll(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_VSCROLL, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnHScroll(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_HSCROLL, wParam, lParam);
}
