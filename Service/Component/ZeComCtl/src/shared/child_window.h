// Creating a child window of one of the system's control classes for a
// control's native part.
#pragma once

#include "osl/types.h"

// Creates a `className` child over `rect` as child controlId of parent,
// once the common controls are ready; nullptr without a parent.
osl::HWND ZeCreateChildWindow(const char16_t* className, osl::DWORD style, osl::DWORD exStyle, const osl::RECT& rect,
                              osl::HWND parent, int controlId);
