// Fitting a dialog made from a template to the device's screen: dialog
// units grow with the font, so a template laid out for a narrow font may
// come out wider than the screen, and its texts may wrap into more lines
// than their boxes hold.
#pragma once

#include "osl/ui/window.h"

namespace ze_windows_detail {

// Narrows the dialog to the screen's width when it is wider, with every
// control that reaches its right margin narrowed as much; then grows each
// text box to the lines its wrapped text takes, moving the controls below
// it down and the dialog's bottom with them. Texts stay as they are.
void FitDialogToScreen(osl::HWND dialog);

}  // namespace ze_windows_detail
