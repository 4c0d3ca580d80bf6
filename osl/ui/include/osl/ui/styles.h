// Window styles, extended styles and the flags of the window functions. The
// values are the layer's own; class-specific styles of the controls use the
// low 16 bits, which the window styles leave free.
#pragma once

#include "osl/types.h"

namespace osl {

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x20000000;
inline constexpr DWORD WS_DISABLED = 0x10000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x08000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x04000000;
inline constexpr DWORD WS_BORDER = 0x02000000;
inline constexpr DWORD WS_DLGFRAME = 0x01000000;
inline constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
inline constexpr DWORD WS_VSCROLL = 0x00800000;
inline constexpr DWORD WS_HSCROLL = 0x00400000;
inline constexpr DWORD WS_SYSMENU = 0x00200000;
inline constexpr DWORD WS_GROUP = 0x00100000;
inline constexpr DWORD WS_TABSTOP = 0x00080000;

inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x0001;
inline constexpr DWORD WS_EX_TOPMOST = 0x0002;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x0004;
inline constexpr DWORD WS_EX_WINDOWEDGE = 0x0008;
inline constexpr DWORD WS_EX_STATICEDGE = 0x0010;
inline constexpr DWORD WS_EX_CONTROLPARENT = 0x0020;
inline constexpr DWORD WS_EX_NOACTIVATE = 0x0040;

// Default position and size for CreateWindowEx.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;

// SetWindowPos flags and insert-after values.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(std::uintptr_t{1});
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(~std::uintptr_t{0});
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(~std::uintptr_t{0} - 1);

// GetWindow relations.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// Get/SetWindowLong slots; non-negative indexes address the class's extra bytes.
inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWL_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_USERDATA = -21;

}  // namespace osl
