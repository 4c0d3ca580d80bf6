// Keyboard focus, activation, mouse capture, key state, the caret and the
// cursor.
#pragma once

#include "osl/ui/window.h"

namespace osl {

// WM_KILLFOCUS (wParam: the window getting the focus) goes to the old
// window, then WM_SETFOCUS (wParam: the window losing it) to the new one.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();

HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// High bit set while the key is down, low bit toggled by each press.
short GetKeyState(int vk);
short GetAsyncKeyState(int vk);

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT* point);

// Cursors. The device shows none; the current cursor (and with it the wait
// cursor) is kept as state.
inline const LPCWSTR IDC_ARROW = reinterpret_cast<LPCWSTR>(std::uintptr_t{32512});
inline const LPCWSTR IDC_IBEAM = reinterpret_cast<LPCWSTR>(std::uintptr_t{32513});
inline const LPCWSTR IDC_WAIT = reinterpret_cast<LPCWSTR>(std::uintptr_t{32514});
inline const LPCWSTR IDC_CROSS = reinterpret_cast<LPCWSTR>(std::uintptr_t{32515});
inline const LPCWSTR IDC_UPARROW = reinterpret_cast<LPCWSTR>(std::uintptr_t{32516});
inline const LPCWSTR IDC_SIZENWSE = reinterpret_cast<LPCWSTR>(std::uintptr_t{32642});
inline const LPCWSTR IDC_SIZENESW = reinterpret_cast<LPCWSTR>(std::uintptr_t{32643});
inline const LPCWSTR IDC_SIZEWE = reinterpret_cast<LPCWSTR>(std::uintptr_t{32644});
inline const LPCWSTR IDC_SIZENS = reinterpret_cast<LPCWSTR>(std::uintptr_t{32645});
inline const LPCWSTR IDC_NO = reinterpret_cast<LPCWSTR>(std::uintptr_t{32648});
HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name);
inline HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    return LoadCursor(instance, name);
}
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// True while the current cursor is the wait cursor.
bool IsWaitCursorShown();

}  // namespace osl
