// Reflection and forwarding: which control a notification belongs to,
// which direct child of the form window holds the focus, and the program
// loop's walk up a message's parent chain.
#include <cstring>

#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "ze_formwindow.h"

namespace {

// Reflected messages carry this offset (the control's own message range).
constexpr osl::UINT kReflectOffset = 0x2000;

osl::HWND HandleOf(osl::LPARAM lParam) {
    return reinterpret_cast<osl::HWND>(lParam);
}

// The records of the item messages all begin with the control's type and
// id; only those two leading fields are read.
int ControlIdOfRecord(osl::LPARAM lParam) {
    osl::UINT leading[2] = {};
    std::memcpy(leading, reinterpret_cast<const void*>(lParam), sizeof leading);
    return static_cast<int>(leading[1]);
}

bool IsKeyOrMouse(osl::UINT message) {
    return (message >= osl::WM_KEYFIRST && message <= osl::WM_KEYLAST) ||
           (message >= osl::WM_MOUSEFIRST && message <= osl::WM_MOUSELAST);
}

}  // namespace

osl::HWND Ze_ReflectionTarget(osl::HWND formWindow, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    osl::HWND control = nullptr;
    switch (message) {
    case osl::WM_DRAWITEM:
        if (wParam != 0 && lParam != 0)
            control = reinterpret_cast<const osl::DRAWITEMSTRUCT*>(lParam)->hwndItem;
        break;
    case osl::WM_MEASUREITEM:
    case osl::WM_DELETEITEM:
    case osl::WM_COMPAREITEM:
        if (wParam != 0 && lParam != 0)
            control = osl::GetDlgItem(formWindow, ControlIdOfRecord(lParam));
        break;
    case osl::WM_NOTIFY:
        if (lParam != 0)
            control = reinterpret_cast<const osl::NMHDR*>(lParam)->hwndFrom;
        break;
    case osl::WM_VKEYTOITEM:
    case osl::WM_CHARTOITEM:
    case osl::WM_COMMAND:
    case osl::WM_HSCROLL:
    case osl::WM_VSCROLL: control = HandleOf(lParam); break;
    default:
        if (message >= osl::WM_CTLCOLORMSGBOX && message <= osl::WM_CTLCOLORSTATIC)
            control = HandleOf(lParam);
        break;
    }
    // A form window's own colour request (its dialog background) is its
    // own to answer, never a reflection to itself.
    return control != nullptr && control != formWindow && osl::IsWindow(control) != 0 ? control : nullptr;
}

bool Ze_ReflectNotification(osl::HWND formWindow, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam,
                            osl::LRESULT& answer) {
    const osl::HWND control = Ze_ReflectionTarget(formWindow, message, wParam, lParam);
    if (control == nullptr)
        return false;
    answer = osl::SendMessage(control, message + kReflectOffset, wParam, lParam);
    return true;
}

osl::HWND Ze_DirectChildOf(osl::HWND formWindow, osl::HWND window) {
    if (window == nullptr || osl::IsChild(formWindow, window) == 0)
        return window;
    while (osl::GetParent(window) != formWindow)
        window = osl::GetParent(window);
    return window;
}

bool Ze_ForwardToFocus(osl::HWND formWindow, const osl::MSG& message) {
    if (!IsKeyOrMouse(message.message))
        return false;
    osl::HWND target = osl::GetFocus();
    if (target == nullptr || target == formWindow)
        return false;
    target = Ze_DirectChildOf(formWindow, target);
    return osl::SendMessage(target, osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&message)) != 0;
}

bool Ze_ForwardUpParents(const osl::MSG& message, osl::HWND lastWindow) {
    for (osl::HWND window = message.hwnd; window != nullptr; window = osl::GetParent(window)) {
        if (osl::SendMessage(window, osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&message)) != 0)
            return true;
        if (window == lastWindow)
            break;
    }
    return false;
}
