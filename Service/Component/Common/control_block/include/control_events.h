// The event rules every control window of the plug-in shares: on entry the
// context learns the focused window and OnFocus fires once; on leaving the
// context forgets it unless the focus stays inside the form; the pointer
// events fire once the system class has handled the message; a failed
// report goes to the component's error path.
#pragma once

#include "osl/types.h"
#include "ze_component.h"

// Answers OnFocus's result; nothing fires when the context already had
// `window` as its focus.
Ze_Result ZeControlFocusEntered(Ze_Component& component, osl::HWND window);
// `next` is the window that takes the focus.
void ZeControlFocusLeft(Ze_Component& component, osl::HWND next);
// Fires OnRButtonDown for WM_RBUTTONDOWN and the mouse-over events for
// WM_MOUSEMOVE; false (nothing fired) for any other message.
bool ZeControlPointerEvent(Ze_Component& component, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
// Hands a failed result (negative last code) to OnError.
void ZeControlReport(Ze_Component& component, Ze_Result result);
