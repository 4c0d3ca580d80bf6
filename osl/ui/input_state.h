// Key, mouse and caret state kept by the layer and fed by the input sources.
#pragma once

#include "osl/types.h"

namespace osl::detail {

// Records a key going down or up: the generic Shift, Control and Alt keys
// follow their left and right keys.
void SetKeyDown(int vk, bool down);
void SetCursorPosition(POINT screen);
// Suppresses the focus change that activation would make while SetFocus
// itself activates a window.
bool IsSettingFocus();

}  // namespace osl::detail
