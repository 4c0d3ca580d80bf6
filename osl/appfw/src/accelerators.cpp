// Matching a key-down against an accelerator table.
#include "osl/appfw/accelerators.h"

#include "osl/ui/input.h"
#include "osl/ui/keys.h"

namespace osl {
namespace {

// Turns a key-down message into a command: the table is searched in order, and the first entry
// whose key and modifiers fit is sent to the window as WM_COMMAND.
bool Held(int vk) {
    return GetKeyState(vk) < 0;
}

bool Matches(const ACCEL& entry, const MSG& msg) {
    if (!(entry.fVirt & FVIRTKEY) || entry.key != msg.wParam)
        return false;
    bool alt = msg.message == WM_SYSKEYDOWN || Held(VK_MENU);
    // Each modifier must agree both ways, so an entry for Ctrl+S does not match Ctrl+Shift+S.
    return ((entry.fVirt & FCONTROL) != 0) == Held(VK_CONTROL) && ((entry.fVirt & FSHIFT) != 0) == Held(VK_SHIFT) &&
           ((entry.fVirt & FALT) != 0) == alt;
}

}  // namespace

BOOL TranslateAccelerator(HWND window, const AcceleratorTable& table, const MSG* msg) {
    if (!window || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    for (const ACCEL& entry : table) {
        if (Matches(entry, *msg)) {
            // Sent, not posted: the command has been handled by the time TRUE is returned.
            SendMessage(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace osl
