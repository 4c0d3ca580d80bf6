// Painting: the invalid area of each window, WM_PAINT and WM_ERASEBKGND,
// and the device contexts that draw on the screen.
#pragma once

#include "osl/ui/window.h"

namespace osl {

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

// A null rectangle means the whole client area. Children under the area are
// invalidated with it, and so are windows above it that overlap.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Sends WM_PAINT at once when the window has something to repaint.
BOOL UpdateWindow(HWND hwnd);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// A DC over the client area (GetDC) or the whole window (GetWindowDC);
// GetDC(nullptr) covers the screen.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

}  // namespace osl
