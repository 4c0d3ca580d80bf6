// The "BUTTON" window class: push buttons, the default push button, the
// automatic check box and the owner-drawn button. A click tells the parent
// with BN_CLICKED.
#pragma once

#include "osl/ui/button_messages.h"
#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t WC_BUTTON[] = u"BUTTON";

// Button kinds (the low four bits of the style).
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
// The parent paints the face on WM_DRAWITEM (ODT_BUTTON, the ODS_ states).
inline constexpr DWORD BS_OWNERDRAW = 0x000B;
inline constexpr DWORD BS_TYPEMASK = 0x000F;
// A check box with its text on the left of the box.
inline constexpr DWORD BS_LEFTTEXT = 0x0020;

// Check states beyond the shared ones.
inline constexpr int BST_PUSHED = 4;
inline constexpr int BST_FOCUS = 8;

inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;

// WM_GETDLGCODE answers of buttons.
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

}  // namespace osl
