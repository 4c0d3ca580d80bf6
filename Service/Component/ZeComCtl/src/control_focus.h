// The focus rules every control window of the plug-in shares: on entry the
// context learns the focused window and OnFocus fires once; on leaving the
// context forgets it unless the focus stays inside the form.
#pragma once

#include "osl/types.h"
#include "ze_component.h"

// Answers OnFocus's result; nothing fires when the context already had
// `window` as its focus.
Ze_Result ZeControlFocusEntered(Ze_Component& component, osl::HWND window);
// `next` is the window that takes the focus.
void ZeControlFocusLeft(Ze_Component& component, osl::HWND next);
