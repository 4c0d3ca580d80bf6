// Device input offered to the display: events from the X11 window or a
// replay become window messages. Mouse events go to the capturing window or
// the window under the point, key events to the focused window.
#pragma once

#include <cstdint>

#include "osl/types.h"

namespace osl::ui {

enum class MouseButton { Left, Right, Middle };

void InjectMouseMove(POINT screen);
void InjectMouseButton(MouseButton button, bool down, POINT screen);
// `character` is what the key types, 0 when it types nothing or when the
// layer's own key translation gives it.
void InjectKey(int vk, bool down, char16_t character);
// A character with no key of its own (text typed through an input method).
void InjectCharacter(char16_t character);

// Counts injected events, so a caller can tell whether any arrived.
std::uint64_t InputSerial();

// The centre, in screen coordinates, of the first visible window with the
// control id, searched front to back from the active window; false when none.
bool FindControlCentre(int id, POINT* screen);

}  // namespace osl::ui
