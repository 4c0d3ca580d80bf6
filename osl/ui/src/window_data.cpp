// Window text and the per-window slots.
#include <algorithm>
#include <cstring>

#include "osl/ui/held_text.h"
#include "osl/ui/message_loop.h"
#include "paint_internal.h"
#include "window_manager_internal.h"

namespace osl {
namespace {

using ui_detail::Manager;
using ui_detail::Window;

// Reads and writes a window's text and its numbered slots. Text normally travels as messages, so
// the window's own procedure can answer; HeldWindowText instead reads the stored string directly.
// Slots are reached under the windows lock: named indexes go to fields of the window, and other
// indexes are byte offsets into its extra bytes, checked and measured here before ReadExtra or
// WriteExtra touches them.
bool ExtraRange(const Window& w, int index, std::size_t* bytes) {
    if (index < 0)
        return false;
    auto start = static_cast<std::size_t>(index);
    // At least four bytes must remain. With an 8-byte LONG_PTR and 12 extra bytes, index 0 gets 8
    // bytes, index 8 gets 4, and index 9 is refused.
    if (start + sizeof(std::int32_t) > w.extra.size())
        return false;
    *bytes = std::min(sizeof(LONG_PTR), w.extra.size() - start);
    return true;
}

LONG_PTR ReadExtra(const Window& w, int index, std::size_t bytes) {
    // Anything short of a full LONG_PTR is handled as 32 bits and sign-extended, so a stored -1
    // reads back as -1. The copy avoids any need for an aligned offset.
    if (bytes < sizeof(LONG_PTR)) {
        std::int32_t value;
        std::memcpy(&value, w.extra.data() + index, sizeof(value));
        return value;
    }
    LONG_PTR value;
    std::memcpy(&value, w.extra.data() + index, sizeof(value));
    return value;
}

void WriteExtra(Window& w, int index, std::size_t bytes, LONG_PTR value) {
    if (bytes < sizeof(LONG_PTR)) {
        auto narrow = static_cast<std::int32_t>(value);
        std::memcpy(w.extra.data() + index, &narrow, sizeof(narrow));
        return;
    }
    std::memcpy(w.extra.data() + index, &value, sizeof(value));
}

}  // namespace

BOOL SetWindowText(HWND hwnd, LPCWSTR text) {
    if (!IsWindow(hwnd))
        return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPWSTR buffer, int maxCount) {
    if (!buffer || maxCount <= 0 || !IsWindow(hwnd))
        return 0;
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

std::shared_ptr<const std::u16string> HeldWindowText(HWND hwnd) {
    {
        ui_detail::WindowsLock lock;
        const Window* w = Manager().Find(hwnd);
        // The shared pointer keeps the string alive after the lock is released; a missing window
        // or text gives an empty string, not null.
        if (w && w->text)
            return w->text;
    }
    return std::make_shared<const std::u16string>();
}

int GetWindowTextLength(HWND hwnd) {
    if (!IsWindow(hwnd))
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLong(HWND hwnd, int index) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWL_ID: return static_cast<LONG_PTR>(w->id);
    case GWL_USERDATA: return w->userData;
    case GWL_WNDPROC: return ProcToLong(w->proc);
    default: break;
    }
    std::size_t bytes = 0;
    // A zero answer may be a stored zero, a bad index or a dead window.
    if (!ExtraRange(*w, index, &bytes))
        return 0;
    return ReadExtra(*w, index, bytes);
}

LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWL_STYLE:
        old = static_cast<LONG_PTR>(w->style);
        w->style = static_cast<DWORD>(value);
        ui_detail::NotePaintOrderChanged();  // shown or hidden without painting
        return old;
    case GWL_EXSTYLE:
        old = static_cast<LONG_PTR>(w->exStyle);
        w->exStyle = static_cast<DWORD>(value);
        return old;
    case GWL_ID:
        old = static_cast<LONG_PTR>(w->id);
        w->id = static_cast<UINT_PTR>(value);
        return old;
    case GWL_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
    case GWL_WNDPROC:
        // A null procedure is refused and the current one stays. On success the old value is
        // returned, so a replacement can pass messages on through CallWindowProc.
        if (!value)
            return 0;
        old = ProcToLong(w->proc);
        w->proc = LongToProc(value);
        return old;
    default: break;
    }
    std::size_t bytes = 0;
    if (!ExtraRange(*w, index, &bytes))
        return 0;
    old = ReadExtra(*w, index, bytes);
    WriteExtra(*w, index, bytes, value);
    return old;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

}  // namespace osl
