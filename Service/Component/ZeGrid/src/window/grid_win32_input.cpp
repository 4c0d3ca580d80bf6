// The grid window's mouse, key, scroll, focus and command messages. Each
// handler is the window's answer to one message of its message map; those
// the grid does not take yet get the default handling.
#include "osl/ui/messages.h"
#include "window/grid_win32.h"

osl::LRESULT Ze_GridWin32::OnCommand(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_COMMAND, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnLButtonDown(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_LBUTTONDOWN, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnLButtonUp(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_LBUTTONUP, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnLButtonDblClk(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_LBUTTONDBLCLK, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnMouseMove(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_MOUSEMOVE, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnVScroll(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_VSCROLL, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnHScroll(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_HSCROLL, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnSetFocus(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_SETFOCUS, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnKillFocus(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_KILLFOCUS, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnKeyDown(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_KEYDOWN, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnRButtonDown(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_RBUTTONDOWN, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnRButtonUp(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_RBUTTONUP, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnForwardMsg(osl::WPARAM wParam, osl::LPARAM lParam) {
    return Default(osl::WM_FORWARDMSG, wParam, lParam);
}
