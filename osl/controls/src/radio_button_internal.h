// What the "BUTTON" class does for radio buttons: telling them apart,
// painting the round mark beside the text, and the automatic check that
// clears the rest of the group.
#pragma once

#include "osl/gdi/gdi.h"
#include "osl/ui/window.h"

namespace osl::controls_detail {

// Side of the round mark, also the width of its system bitmap.
inline constexpr int kRadioMarkSize = 13;

bool IsRadioButton(HWND hwnd);
bool IsAutoRadioButton(HWND hwnd);
// Unchecks the other automatic radio buttons of hwnd's group.
void ClearRadioGroup(HWND hwnd);
void DrawRadioButton(HWND hwnd, HDC hdc, bool checked, bool pushed, bool focused, RECT client);

}  // namespace osl::controls_detail
