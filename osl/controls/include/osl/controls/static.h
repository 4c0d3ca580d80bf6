// The "STATIC" window class: a line or block of text, left, centred or
// right aligned. With SS_NOTIFY a click tells the parent with STN_CLICKED.
#pragma once

#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t WC_STATIC[] = u"STATIC";

inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_NOTIFY = 0x0100;

inline constexpr WORD STN_CLICKED = 0;

}  // namespace osl
