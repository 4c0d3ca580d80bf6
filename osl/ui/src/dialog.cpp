// Dialog helpers over the window tree: controls by id, tab order through
// nested control parents, and the keys a dialog handles.
#include "osl/ui/dialog.h"

#include <algorithm>

#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "window_manager_internal.h"

namespace osl {
namespace {

using ui_detail::Manager;
using ui_detail::Window;

// The dialog's controls in tab order: children front to back, entering
// children that hold controls of their own (WS_EX_CONTROLPARENT).
void CollectControls(const Window& parent, std::vector<HWND>& out) ZE_REQUIRES(Manager().Mutex()) {
    for (HWND h : parent.children) {
        Window* c = Manager().Find(h);
        if (!c)
            continue;
        // The container itself is left out, so it never becomes a tab stop; its controls take its
        // place in the order.
        if (c->exStyle & WS_EX_CONTROLPARENT) {
            CollectControls(*c, out);
        } else {
            out.push_back(h);
        }
    }
}

// A window on its way out takes no focus, so none goes to it as it goes.
bool IsTabStop(HWND h) ZE_REQUIRES(Manager().Mutex()) {
    Window* w = Manager().Find(h);
    return w && !w->destroying && (w->style & WS_TABSTOP) && ui_detail::IsVisibleOnScreen(*w) &&
           ui_detail::IsEnabledChain(*w);
}

}  // namespace

HWND GetDlgItem(HWND dialog, int id) {
    ui_detail::WindowsLock lock;
    Window* d = Manager().Find(dialog);
    if (!d)
        return nullptr;
    for (HWND h : d->children) {
        Window* c = Manager().Find(h);
        // Only direct children are compared, and the first one wins if ids repeat.
        if (c && c->id == static_cast<UINT_PTR>(static_cast<unsigned>(id)))
            return h;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    // Only a window with a parent has a control id to report.
    return w && w->parent ? static_cast<int>(w->id) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    ui_detail::WindowsLock lock;
    Window* d = Manager().Find(dialog);
    if (!d)
        return nullptr;
    std::vector<HWND> controls;
    CollectControls(*d, controls);
    if (controls.empty())
        return nullptr;
    // With the list reversed, the one forward search below serves both directions.
    if (previous)
        std::reverse(controls.begin(), controls.end());
    auto start = std::find(controls.begin(), controls.end(), control);
    // The search starts after control and wraps. With A, B, C and control B, first is 2 and the
    // order is C, A, B, so B comes back if it is the only stop. A control not in the list, null
    // included, starts the search at index 0.
    std::size_t first = start == controls.end() ? 0 : static_cast<std::size_t>(start - controls.begin()) + 1;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        HWND candidate = controls[(first + i) % controls.size()];
        if (IsTabStop(candidate))
            return candidate;
    }
    return nullptr;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !IsWindow(dialog))
        return FALSE;
    // FALSE leaves the message to the caller; TRUE means it was handled or dispatched here and
    // must not be dispatched again.
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        // The window that gets the key may claim it: DLGC_WANTALLKEYS keeps all three keys below
        // from the dialog, DLGC_WANTTAB only Tab.
        auto wants = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        int key = static_cast<int>(msg->wParam);
        if (!(wants & DLGC_WANTALLKEYS)) {
            if (key == VK_TAB && !(wants & DLGC_WANTTAB)) {
                bool back = GetKeyState(VK_SHIFT) < 0;
                if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), back ? TRUE : FALSE))
                    SetFocus(next);
                // Tab is used up even when no stop was found.
                return TRUE;
            }
            if (key == VK_RETURN) {
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
                return TRUE;
            }
            if (key == VK_ESCAPE) {
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
                return TRUE;
            }
        }
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

}  // namespace osl
