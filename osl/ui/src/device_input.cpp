// Finds the window each device event is for and posts it the message;
// tells double clicks apart by time and place.
#include "osl/ui/device_input.h"

#include <atomic>
#include <chrono>
#include <cstdlib>

#include "input_state_internal.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "rect_util_internal.h"
#include "window_manager_internal.h"

namespace osl::ui {
namespace {

using ui_detail::Manager;
using ui_detail::Window;

// Turns raw mouse and key events into posted window messages. Each Inject call first bumps
// inputSerial, then records the cursor or key state it carries, and only then looks for a target,
// so the state stays right even when no window takes the event. Mouse events go to the capture
// window or the one under the point, keys to the focus or else the active window. Order matters:
// NoteMenuKeyEvent must see the key state before SetKeyDown changes it, and MouseKeyFlags must see
// it after.
WPARAM MouseKeyFlags() {
    WPARAM flags = 0;
    if (GetAsyncKeyState(VK_LBUTTON) < 0)
        flags |= MK_LBUTTON;
    if (GetAsyncKeyState(VK_RBUTTON) < 0)
        flags |= MK_RBUTTON;
    if (GetAsyncKeyState(VK_MBUTTON) < 0)
        flags |= MK_MBUTTON;
    if (GetAsyncKeyState(VK_SHIFT) < 0)
        flags |= MK_SHIFT;
    if (GetAsyncKeyState(VK_CONTROL) < 0)
        flags |= MK_CONTROL;
    return flags;
}

struct MouseTarget {
    HWND hwnd = nullptr;
    POINT client;
    bool inClient = false;
    bool enabled = false;
    HWND topLevel = nullptr;
    // A press activates the top-level window unless it never takes
    // activation (a dropped menu, say).
    bool activates = false;
};

MouseTarget FindMouseTarget(POINT screen) {
    MouseTarget target;
    // Capture wins over position, so a drag that leaves its window still reports to it.
    HWND hwnd = GetCapture();
    if (!hwnd)
        hwnd = WindowFromPoint(screen);
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w)
        return target;
    target.hwnd = hwnd;
    POINT origin = ui_detail::ClientScreenOrigin(*w);
    target.client = POINT{ui_detail::SubClamped(screen.x, origin.x), ui_detail::SubClamped(screen.y, origin.y)};
    // A window with capture counts as hit in its client area wherever the pointer is; otherwise
    // InjectMouseMove would drop the moves of a drag outside it.
    target.inClient = Manager().capture == hwnd || ui_detail::Contains(ui_detail::ClientScreenRect(*w), screen);
    target.topLevel = ui_detail::TopLevelOf(hwnd);
    Window* top = Manager().Find(target.topLevel);
    target.enabled = ui_detail::IsEnabledChain(*w) && top && !(top->style & WS_DISABLED);
    target.activates = top && !(top->exStyle & WS_EX_NOACTIVATE);
    return target;
}

// Two presses of one button on one window count as a double click when
// they come this close in time and place.
constexpr auto kDoubleClickTime = std::chrono::milliseconds(500);
// Measured on each axis by itself: after a press at (100, 100), one at (102, 98) still counts and
// one at (103, 100) does not.
constexpr LONG kDoubleClickDistance = 2;

struct LastPress {
    bool valid = false;
    MouseButton button = MouseButton::Left;
    HWND hwnd = nullptr;
    POINT screen;
    std::chrono::steady_clock::time_point when;
};

LastPress lastPress;  // touched by the thread that owns the screen only

bool WantsDoubleClicks(HWND hwnd) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    return w && (w->cls->wc.style & CS_DBLCLKS);
}

// Whether this press completes a double click; remembers it otherwise.
bool IsDoubleClick(MouseButton button, HWND hwnd, POINT screen) {
    auto now = std::chrono::steady_clock::now();
    bool dbl = lastPress.valid && lastPress.button == button && lastPress.hwnd == hwnd &&
               std::abs(lastPress.screen.x - screen.x) <= kDoubleClickDistance &&
               std::abs(lastPress.screen.y - screen.y) <= kDoubleClickDistance &&
               now - lastPress.when <= kDoubleClickTime && WantsDoubleClicks(hwnd);
    // A completed double click clears the memory, so three quick presses give down, double click,
    // down rather than two double clicks.
    lastPress = dbl ? LastPress{} : LastPress{true, button, hwnd, screen, now};
    return dbl;
}

UINT DoubleClickMessage(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return WM_LBUTTONDBLCLK;
    case MouseButton::Right: return WM_RBUTTONDBLCLK;
    case MouseButton::Middle: return WM_MBUTTONDBLCLK;
    }
    return WM_NULL;
}

UINT ButtonMessage(MouseButton button, bool down) {
    switch (button) {
    case MouseButton::Left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
    return WM_NULL;
}

int ButtonKey(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return VK_LBUTTON;
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    }
    return 0;
}

// Walks the tree depth first and stops at the first match. A hidden window is skipped with all its
// children; a window without a parent is searched but never matches itself.
template <typename Windows>
bool FindById(const Windows& list, UINT_PTR id, POINT* screen) ZE_REQUIRES(Manager().Mutex()) {
    for (HWND h : list) {
        Window* w = Manager().Find(h);
        if (!w || !(w->style & WS_VISIBLE))
            continue;
        if (w->parent && w->id == id) {
            // The halves round down: a left edge of 10 and a width of 21 give x = 20.
            RECT r = ui_detail::WindowScreenRect(*w);
            *screen = POINT{r.left + ui_detail::Width(r) / 2, r.top + ui_detail::Height(r) / 2};
            return true;
        }
        if (FindById(w->children, id, screen))
            return true;
    }
    return false;
}

std::atomic<std::uint64_t> inputSerial{0};

HWND KeyTarget() {
    HWND focus = GetFocus();
    return focus ? focus : GetActiveWindow();
}

}  // namespace

void InjectMouseMove(POINT screen) {
    ++inputSerial;
    ui_detail::SetCursorPosition(screen);
    MouseTarget target = FindMouseTarget(screen);
    if (!target.hwnd || !target.inClient || !target.enabled)
        return;
    PostMessage(target.hwnd, WM_MOUSEMOVE, MouseKeyFlags(), MAKELPARAM(target.client.x, target.client.y));
}

void InjectMouseButton(MouseButton button, bool down, POINT screen) {
    ++inputSerial;
    (void)ui_detail::NoteMenuKeyEvent(ButtonKey(button), down);
    ui_detail::SetCursorPosition(screen);
    // Set before MouseKeyFlags runs, so a left press carries MK_LBUTTON and its release does not.
    ui_detail::SetKeyDown(ButtonKey(button), down);
    MouseTarget target = FindMouseTarget(screen);
    if (!target.hwnd || !target.enabled)
        return;
    // Activation comes before the post, so its messages are sent ahead of the press.
    if (down && target.topLevel && target.activates && GetActiveWindow() != target.topLevel)
        SetActiveWindow(target.topLevel);
    // Outside the client area only a left press is passed on, and it is not remembered for double
    // clicks.
    if (!target.inClient) {
        if (down && button == MouseButton::Left) {
            PostMessage(target.hwnd, WM_NCLBUTTONDOWN, 0, MAKELPARAM(screen.x, screen.y));
        }
        return;
    }
    UINT message = ButtonMessage(button, down);
    // Releases must not reach IsDoubleClick, which would remember them as presses.
    if (down && IsDoubleClick(button, target.hwnd, screen))
        message = DoubleClickMessage(button);
    PostMessage(target.hwnd, message, MouseKeyFlags(), MAKELPARAM(target.client.x, target.client.y));
}

void InjectKey(int vk, bool down, char16_t character) {
    ++inputSerial;
    const bool menuKeyAlone = ui_detail::NoteMenuKeyEvent(vk, down);
    ui_detail::SetKeyDown(vk, down);
    // wParam carries the side-neutral code; the left or right one travels in lParam, where
    // NoteMessageTaken looks for it.
    int generic = vk;
    if (vk == VK_LSHIFT || vk == VK_RSHIFT)
        generic = VK_SHIFT;
    if (vk == VK_LCONTROL || vk == VK_RCONTROL)
        generic = VK_CONTROL;
    if (vk == VK_LMENU || vk == VK_RMENU)
        generic = VK_MENU;
    HWND target = KeyTarget();
    if (!target)
        return;
    // Keys struck while Alt is held are system keys, Alt's own release
    // among them, and so is F10; with Control held (AltGr) they are not.
    const bool system =
        GetAsyncKeyState(VK_CONTROL) >= 0 && (GetAsyncKeyState(VK_MENU) < 0 || generic == VK_MENU || generic == VK_F10);
    // Alt with X gives WM_SYSKEYDOWN, while Control and Alt with X gives WM_KEYDOWN. On its own
    // release Alt is already recorded as up, hence the separate VK_MENU test above.
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lParam = 1 | ui_detail::KeyOriginBits(vk);
    // Bits 30 and 31 say that the key was down before and is now being released; the 1 set above
    // is the repeat count.
    if (!down)
        lParam |= LPARAM{3} << 30;
    if (menuKeyAlone)
        lParam |= ui_detail::kMenuKeyAloneBit;
    // Marks press and release alike; the WM_CHAR itself is posted for the press only.
    if (character)
        lParam |= ui_detail::kNoCharacterBit;
    PostMessage(target, message, static_cast<WPARAM>(generic), lParam);
    if (down && character)
        PostMessage(target, WM_CHAR, character, 1);
}

void InjectCharacter(char16_t character) {
    ++inputSerial;
    if (HWND target = KeyTarget())
        PostMessage(target, WM_CHAR, character, 1);
}

std::uint64_t InputSerial() {
    return inputSerial.load();
}

bool FindControlCentre(int id, POINT* screen) {
    if (!screen)
        return false;
    ui_detail::WindowsLock lock;
    std::vector<HWND> order;
    // The active window goes first, so an id used in several windows is found there before the
    // others.
    if (Manager().active)
        order.push_back(Manager().active);
    for (HWND h : Manager().TopLevel()) {
        if (h != Manager().active)
            order.push_back(h);
    }
    // Going through unsigned keeps the id from being sign-extended: -1 becomes 0xFFFFFFFF.
    return FindById(order, static_cast<UINT_PTR>(static_cast<unsigned>(id)), screen);
}

}  // namespace osl::ui
