// Window classes and windows: creation and destruction, the tree of parents,
// children and owners, geometry, visibility, text and the per-window slots.
#pragma once

#include <cstdint>

#include "osl/types.h"
#include "osl/ui/messages.h"
#include "osl/ui/styles.h"

namespace osl {

using ATOM = WORD;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
// Windows of the class get WM_xBUTTONDBLCLK for a second press close in time and place.
inline constexpr UINT CS_DBLCLKS = 0x0008;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCWSTR lpszMenuName = nullptr;
    LPCWSTR lpszClassName = nullptr;
};
using WNDCLASSW = WNDCLASS;

// Passed with WM_NCCREATE and WM_CREATE (lParam points at it).
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    LPCWSTR lpszName = nullptr;
    LPCWSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

ATOM RegisterClass(const WNDCLASS* wc);
inline ATOM RegisterClassW(const WNDCLASS* wc) {
    return RegisterClass(wc);
}
// Fails while windows of the class still exist.
BOOL UnregisterClass(LPCWSTR className, HINSTANCE instance);
// How many classes UnregisterClass has removed so far: classes registered
// while it read n are all still there while it still reads n.
DWORD UnregisteredClassCount();
BOOL GetClassInfo(HINSTANCE instance, LPCWSTR className, WNDCLASS* out);
int GetClassName(HWND hwnd, LPWSTR buffer, int maxCount);

// For a child window (WS_CHILD) `menuOrId` carries the control id; for a
// top-level window it is its menu bar.
HWND CreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
inline HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    return CreateWindowEx(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId, instance,
                          param);
}
inline HWND CreateWindow(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}
// WM_DESTROY goes to the window, then to its children (and owned windows)
// top-down; WM_NCDESTROY follows bottom-up, the window's own last.
BOOL DestroyWindow(HWND hwnd);

BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
// The parent of a child window, the owner of a popup window, else null.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);

BOOL ShowWindow(HWND hwnd, int command);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hwnd);

// The window rectangle is in screen coordinates, the client rectangle in
// client coordinates (left and top 0).
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
HWND WindowFromPoint(POINT screenPoint);

BOOL SetWindowText(HWND hwnd, LPCWSTR text);
int GetWindowText(HWND hwnd, LPWSTR buffer, int maxCount);
int GetWindowTextLength(HWND hwnd);
inline BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    return SetWindowText(hwnd, text);
}
inline int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
    return GetWindowText(hwnd, buffer, maxCount);
}
inline int GetWindowTextLengthW(HWND hwnd) {
    return GetWindowTextLength(hwnd);
}

// Slots are pointer-sized so a window procedure or a pointer fits.
LONG_PTR GetWindowLong(HWND hwnd, int index);
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value);
inline LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    return GetWindowLong(hwnd, index);
}
inline LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    return SetWindowLong(hwnd, index, value);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Converts a procedure to and from its GWL_WNDPROC slot value.
inline LONG_PTR ProcToLong(WNDPROC proc) {
    return reinterpret_cast<LONG_PTR>(proc);
}
inline WNDPROC LongToProc(LONG_PTR value) {
    return reinterpret_cast<WNDPROC>(value);
}

}  // namespace osl
