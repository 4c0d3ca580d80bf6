// Fitting a dialog made from a template to the device's screen: dialog
// units grow with the font, so a template laid out for a narrow font may
// come out wider than the screen, and its texts may wrap into more lines
// than their boxes hold.
#pragma once

#include <functional>

#include "osl/ui/window.h"

namespace ze_windows_detail {

// Narrows the dialog to the screen's width when it is wider, with every
// control that reaches its right margin narrowed as much.
void NarrowDialogToScreen(osl::HWND dialog);

// The height a text box's content takes at a width, for the boxes whose
// content is not their window text; negative for the others.
using Ze_ContentHeight = std::function<osl::LONG(osl::HWND box, osl::LONG width)>;
// Grows each text box to the height its content takes (its window text
// wrapped, unless contentHeight answers for it), moving the controls below
// it down and the dialog's bottom with them. Texts stay as they are.
void GrowTextBoxes(osl::HWND dialog, const Ze_ContentHeight& contentHeight = {});

// Narrows, then grows.
void FitDialogToScreen(osl::HWND dialog);

}  // namespace ze_windows_detail
