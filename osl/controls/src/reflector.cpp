// The reflecting container; see osl/controls/reflector.h.
#include "osl/controls/reflector.h"
#include "controls_internal.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"

namespace osl::controls_detail {
namespace {

// Sends the messages that child controls address to their parent back to the child they came from,
// moved up by OCM__BASE. SenderOf finds that child from the message's parameters, by control ID
// for WM_MEASUREITEM, and ReflectorProc returns the child's answer as its own. WM_FORWARDMSG goes
// the other way, down to the child with the focus.
HWND SenderOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MEASUREITEM: return GetDlgItem(hwnd, static_cast<int>(wParam));
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY: return lParam != 0 ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM: return lParam != 0 ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    default: return nullptr;
    }
}

// The child of hwnd that holds the focus or contains the window that does.
HWND FocusedChild(HWND hwnd) {
    HWND focus = GetFocus();
    if (focus == nullptr || focus == hwnd || !IsChild(hwnd, focus))
        return nullptr;
    // Ends at a direct child, because IsChild has already shown that hwnd is among the ancestors.
    while (GetParent(focus) != hwnd)
        focus = GetParent(focus);
    return focus;
}

LRESULT ReflectorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Passed on under its own number; 0 is the answer when no child has the focus.
    if (message == WM_FORWARDMSG) {
        const HWND child = FocusedChild(hwnd);
        return child != nullptr ? SendMessage(child, WM_FORWARDMSG, wParam, lParam) : 0;
    }
    const HWND sender = SenderOf(hwnd, message, wParam, lParam);
    // Only a live, direct child gets its message back; for other senders it goes on to the default
    // handling below.
    if (sender != nullptr && IsWindow(sender) && GetParent(sender) == hwnd)
        return SendMessage(sender, message + OCM__BASE, wParam, lParam);
    if (message == WM_ERASEBKGND)
        return TRUE;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDPROC ReflectorProcedure() {
    return ReflectorProc;
}

}  // namespace osl::controls_detail
