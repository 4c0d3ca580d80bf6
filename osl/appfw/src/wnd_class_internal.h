// The window class of every window the framework creates: its procedure
// finds the window's object in the class slot and hands it the message.
#pragma once

#include "osl/ui/window.h"

namespace osl::appfw_detail {

inline constexpr char16_t kFrameworkClass[] = u"Ze.AfxWnd";
// The class slot that holds the window's object.
inline constexpr int kObjectSlot = 0;

// Registers the class once per process.
void EnsureFrameworkClass();

}  // namespace osl::appfw_detail
