// Dialog helpers: controls by id, tab order and the dialog keys.
#pragma once

#include "osl/ui/window.h"

namespace osl {

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
// The next (or previous) visible, enabled control with WS_TABSTOP after
// `control` among the dialog's controls, wrapping around.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// Handles Tab, Return and Escape for the dialog and dispatches the other
// messages of its windows; FALSE for a message of another window.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
inline BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
    return IsDialogMessage(dialog, msg);
}

}  // namespace osl
