// Focus, activation, capture, key state, caret and cursor. Key state lives
// under its own lock, the rest under the window table's.
#include "osl/ui/input.h"

#include <array>
#include <atomic>

#include "caption_internal.h"
#include "input_state_internal.h"
#include "osl/kernel/annotated_mutex.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/screen_state.h"
#include "rect_util_internal.h"
#include "window_manager_internal.h"

namespace osl {
namespace {

using ui_detail::Manager;
using ui_detail::Window;

// Keeps the key tables and the focus, active and capture windows, and tells windows when these
// change. Device events update the async table at once through SetKeyDown; the sync table follows
// when NoteMessageTaken is given a message, so GetKeyState answers for the messages taken so far.
// Focus, activation and capture change under the window lock, and their messages go out after it
// is released, because handlers may call back in here. SetFocus may first activate the top-level
// window through SetActiveWindow.
struct KeyboardState {
    Mutex mutex;
    std::array<BYTE, 256> async ZE_GUARDED_BY(mutex){};  // bit 0x80 down, bit 0x01 toggled
    std::array<BYTE, 256> sync ZE_GUARDED_BY(mutex){};
    POINT cursorPos ZE_GUARDED_BY(mutex);
    HCURSOR cursor ZE_GUARDED_BY(mutex) = nullptr;
    // Alt is down with nothing else pressed since.
    bool menuKeyAlone ZE_GUARDED_BY(mutex) = false;
};

KeyboardState& Keyboard() {
    static KeyboardState state;
    return state;
}

// Guarded by the window lock, not by the keyboard's. A null owner means there is no caret.
struct CaretState {
    HWND owner = nullptr;
    POINT pos;
    SIZE size;
    // The caret shows only at 0, so a new one stays hidden until the first ShowCaret.
    int hideCount = 1;
};

CaretState& Caret() {
    static CaretState caret;
    return caret;
}

// True while SetFocus activates a window, so that DefWindowProc leaves the focus alone on
// WM_ACTIVATE.
thread_local bool settingFocus = false;

BYTE Combined(const std::array<BYTE, 256>& keys, int left, int right) {
    return static_cast<BYTE>((keys[static_cast<std::size_t>(left)] | keys[static_cast<std::size_t>(right)]) & 0x80);
}

}  // namespace

namespace ui_detail {

void UpdateKey(std::array<BYTE, 256>& keys, int vk, bool down) {
    auto& key = keys[static_cast<std::size_t>(vk & 0xFF)];
    // The toggle flips on the change from up to down, not on repeats. Starting at 0x00, a press
    // gives 0x81, a repeat leaves 0x81, the release gives 0x01 and the next press 0x80.
    if (down && !(key & 0x80))
        key ^= 0x01;
    key = static_cast<BYTE>(down ? (key | 0x80) : (key & ~0x80));
    // The generic key is down while either side is: with both Shifts held, releasing the left one
    // leaves VK_SHIFT down.
    auto refresh = [&](int generic, int left, int right) {
        auto& g = keys[static_cast<std::size_t>(generic)];
        g = static_cast<BYTE>((g & 0x01) | Combined(keys, left, right));
    };
    refresh(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    refresh(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    refresh(VK_MENU, VK_LMENU, VK_RMENU);
}

void SetKeyDown(int vk, bool down) {
    KeyboardState& k = Keyboard();
    MutexLock lock(k.mutex);
    UpdateKey(k.async, vk, down);
}

// Returns true for the release of Alt when no other key or button went down since its press: Alt
// pressed and released gives true, with X struck in between false. Call it before SetKeyDown, or a
// first press would find Alt already down and pass for a repeat.
bool NoteMenuKeyEvent(int vk, bool down) {
    const bool menuKey = vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
    KeyboardState& k = Keyboard();
    MutexLock lock(k.mutex);
    if (!menuKey) {
        if (down)
            k.menuKeyAlone = false;
        return false;
    }
    if (down) {
        // A key held down repeats: only its first press starts it alone.
        if (!(k.async[VK_MENU] & 0x80))
            k.menuKeyAlone = true;
        return false;
    }
    const bool alone = k.menuKeyAlone;
    k.menuKeyAlone = false;
    return alone;
}

void NoteMessageTaken(const MSG& msg) {
    int vk = 0;
    bool down = false;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Bits 16 to 23 hold the left or right key code, needed because UpdateKey derives the
        // generic keys from the sides. A zero there falls back to wParam.
        vk = static_cast<int>((msg.lParam >> 16) & 0xFF);
        if (!vk)
            vk = static_cast<int>(msg.wParam & 0xFF);
        down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        break;
    // A double click takes the place of a button-down message, so it must count as a press.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        vk = VK_LBUTTON;
        down = true;
        break;
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        vk = msg.message == WM_RBUTTONDBLCLK ? VK_RBUTTON : VK_MBUTTON;
        down = true;
        break;
    case WM_LBUTTONUP: vk = VK_LBUTTON; break;
    case WM_RBUTTONDOWN:
        vk = VK_RBUTTON;
        down = true;
        break;
    case WM_RBUTTONUP: vk = VK_RBUTTON; break;
    case WM_MBUTTONDOWN:
        vk = VK_MBUTTON;
        down = true;
        break;
    case WM_MBUTTONUP: vk = VK_MBUTTON; break;
    default: return;
    }
    KeyboardState& k = Keyboard();
    MutexLock lock(k.mutex);
    UpdateKey(k.sync, vk, down);
}

void SetCursorPosition(POINT screen) {
    KeyboardState& k = Keyboard();
    MutexLock lock(k.mutex);
    k.cursorPos = screen;
}

bool IsSettingFocus() {
    return settingFocus;
}

}  // namespace ui_detail

HWND SetActiveWindow(HWND hwnd) {
    HWND old = nullptr;
    {
        ui_detail::WindowsLock lock;
        hwnd = ui_detail::TopLevelOf(hwnd);
        old = Manager().active;
        if (!hwnd || old == hwnd)
            return old;
        Manager().active = hwnd;
        // The caption shows whether its window is the active one.
        for (HWND changed : {old, hwnd}) {
            if (Window* w = changed ? Manager().Find(changed) : nullptr)
                ui_detail::MarkCaptionChanged(*w);
        }
    }
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The old window may have been destroyed in the meantime. If it is still there, it hears of
    // the loss before the new one hears of the gain.
    if (old && IsWindow(old))
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
    SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    return old;
}

HWND GetActiveWindow() {
    ui_detail::WindowsLock lock;
    return Manager().active;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd))
        return FALSE;
    SetActiveWindow(hwnd);
    return TRUE;
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

HWND SetFocus(HWND hwnd) {
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    if (hwnd) {
        HWND top = nullptr;
        {
            ui_detail::WindowsLock lock;
            top = ui_detail::TopLevelOf(hwnd);
            if (Manager().active == top)
                top = nullptr;
        }
        if (top) {
            // A handler may call SetFocus again while this runs, so the outer value is put back
            // rather than false.
            bool outer = settingFocus;
            settingFocus = true;
            SetActiveWindow(top);
            settingFocus = outer;
        }
    }
    HWND old = nullptr;
    {
        ui_detail::WindowsLock lock;
        // Read only now, as the activation above may have moved the focus.
        old = Manager().focus;
        if (old == hwnd)
            return old;
        Manager().focus = hwnd;
    }
    if (old && IsWindow(old))
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on; then hwnd must not be told that it has
    // it.
    if (hwnd && GetFocus() == hwnd)
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    ui_detail::WindowsLock lock;
    return Manager().focus;
}

HWND SetCapture(HWND hwnd) {
    HWND old = nullptr;
    {
        ui_detail::WindowsLock lock;
        // An unknown window is turned away without touching the capture; ReleaseCapture is the way
        // to clear it.
        if (!Manager().Find(hwnd))
            return nullptr;
        old = Manager().capture;
        Manager().capture = hwnd;
    }
    if (old && old != hwnd && IsWindow(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    HWND old = nullptr;
    {
        ui_detail::WindowsLock lock;
        old = Manager().capture;
        Manager().capture = nullptr;
    }
    if (old && IsWindow(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    ui_detail::WindowsLock lock;
    return Manager().capture;
}

short GetKeyState(int vk) {
    KeyboardState& k = Keyboard();
    MutexLock lock(k.mutex);
    BYTE key = k.sync[static_cast<std::size_t>(vk & 0xFF)];
    // 0x8000 is the sign bit of a short, so callers test for < 0; bit 0 is the toggle.
    return static_cast<short>(((key & 0x80) ? 0x8000 : 0) | (key & 0x01));
}

short GetAsyncKeyState(int vk) {
    KeyboardState& k = Keyboard();
    MutexLock lock(k.mutex);
    return static_cast<short>((k.async[static_cast<std::size_t>(vk & 0xFF)] & 0x80) ? 0x8000 : 0);
}

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!IsWindow(hwnd))
        return FALSE;
    ui::MarkScreenChanged();
    ui_detail::WindowsLock lock;
    Caret() = CaretState{hwnd, POINT{}, SIZE{width, height}, 1};
    return TRUE;
}

BOOL DestroyCaret() {
    ui::MarkScreenChanged();
    ui_detail::WindowsLock lock;
    Caret() = CaretState{};
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    ui::MarkScreenChanged();
    ui_detail::WindowsLock lock;
    CaretState& c = Caret();
    // A null hwnd stands for whichever window owns the caret.
    if (!c.owner || (hwnd && hwnd != c.owner))
        return FALSE;
    // Extra shows are not saved up, but hides are: two HideCaret calls on a visible caret need two
    // ShowCaret calls.
    if (c.hideCount > 0)
        --c.hideCount;
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    ui::MarkScreenChanged();
    ui_detail::WindowsLock lock;
    CaretState& c = Caret();
    if (!c.owner || (hwnd && hwnd != c.owner))
        return FALSE;
    ++c.hideCount;
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    ui::MarkScreenChanged();
    ui_detail::WindowsLock lock;
    if (!Caret().owner)
        return FALSE;
    Caret().pos = POINT{x, y};
    return TRUE;
}

BOOL GetCaretPos(POINT* point) {
    ui_detail::WindowsLock lock;
    if (!point)
        return FALSE;
    *point = Caret().pos;
    return TRUE;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name) {
    auto id = reinterpret_cast<std::uintptr_t>(name);
    if (instance || id == 0 || id > 0xFFFF)
        return nullptr;  // the layer has only the predefined cursors
    // The handle is the id itself, so loading one name twice gives equal handles;
    // IsWaitCursorShown relies on that.
    return reinterpret_cast<HCURSOR>(id);
}

HCURSOR SetCursor(HCURSOR cursor) {
    KeyboardState& k = Keyboard();
    MutexLock lock(k.mutex);
    HCURSOR old = k.cursor;
    k.cursor = cursor;
    return old;
}

HCURSOR GetCursor() {
    KeyboardState& k = Keyboard();
    MutexLock lock(k.mutex);
    return k.cursor;
}

bool IsWaitCursorShown() {
    return GetCursor() == LoadCursor(nullptr, IDC_WAIT);
}

BOOL GetCursorPos(POINT* point) {
    if (!point)
        return FALSE;
    KeyboardState& k = Keyboard();
    MutexLock lock(k.mutex);
    *point = k.cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    ui_detail::SetCursorPosition(POINT{x, y});
    return TRUE;
}

}  // namespace osl

namespace osl::ui {

bool CaretScreenRect(RECT* screen) {
    ui_detail::WindowsLock lock;
    const CaretState& c = Caret();
    ui_detail::Window* w = ui_detail::Manager().Find(c.owner);
    if (!w || c.hideCount > 0 || !ui_detail::IsVisibleOnScreen(*w))
        return false;
    POINT origin = ui_detail::ClientScreenOrigin(*w);
    const POINT at = ui_detail::OffsetPoint(origin, c.pos.x, c.pos.y);
    // A width of 0 is shown as 1 pixel; a height of 0 leaves the rectangle empty and the result
    // false.
    RECT caret = ui_detail::RectAt(at.x, at.y, std::max<LONG>(c.size.cx, 1), c.size.cy);
    *screen = ui_detail::Intersect(caret, ui_detail::VisibleScreenClip(*w, false));
    // The rectangle has been written even if clipping left it empty, so it is of use only when
    // this returns true.
    return !ui_detail::IsEmptyRect(*screen);
}

}  // namespace osl::ui
