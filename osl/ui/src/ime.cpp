// Input method state per window, reached through context handles that are
// the window handles themselves.
#include "osl/ui/ime.h"

#include <atomic>

#include "window_manager_internal.h"

namespace osl {
namespace {

using ui_detail::Manager;
using ui_detail::Window;

// Keeps input method settings in the window table and hands out contexts that are window handles
// in another type, so nothing is allocated or freed. A context works while its window exists and
// is associated; ContextWindow checks both on each use, under the window lock. The input panel's
// flag stands apart: it is one atomic for the whole process and needs no lock.
std::atomic<bool> sipShown{false};

// A window's context is named by the window's own handle.
HIMC ContextOf(HWND hwnd) {
    return reinterpret_cast<HIMC>(hwnd);
}
HWND WindowOf(HIMC context) {
    return reinterpret_cast<HWND>(context);
}

Window* ContextWindow(HIMC context) ZE_REQUIRES(Manager().Mutex()) {
    Window* w = Manager().Find(WindowOf(context));
    return w && w->ime.associated ? w : nullptr;
}

}  // namespace

HIMC ImmGetContext(HWND hwnd) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    return w && w->ime.associated ? ContextOf(hwnd) : nullptr;
}

BOOL ImmReleaseContext(HWND hwnd, HIMC context) {
    ui_detail::WindowsLock lock;
    // There is nothing to free, so this only checks its arguments.
    return Manager().Find(hwnd) && context ? TRUE : FALSE;
}

BOOL ImmGetConversionStatus(HIMC context, DWORD* conversion, DWORD* sentence) {
    ui_detail::WindowsLock lock;
    Window* w = ContextWindow(context);
    if (!w)
        return FALSE;
    // Either pointer may be null if the caller does not want that value.
    if (conversion)
        *conversion = w->ime.conversion;
    if (sentence)
        *sentence = w->ime.sentence;
    return TRUE;
}

BOOL ImmSetConversionStatus(HIMC context, DWORD conversion, DWORD sentence) {
    ui_detail::WindowsLock lock;
    Window* w = ContextWindow(context);
    if (!w)
        return FALSE;
    w->ime.conversion = conversion;
    w->ime.sentence = sentence;
    return TRUE;
}

BOOL ImmGetOpenStatus(HIMC context) {
    ui_detail::WindowsLock lock;
    Window* w = ContextWindow(context);
    // FALSE may mean closed or no usable context.
    return w && w->ime.open ? TRUE : FALSE;
}

BOOL ImmSetOpenStatus(HIMC context, BOOL open) {
    ui_detail::WindowsLock lock;
    Window* w = ContextWindow(context);
    if (!w)
        return FALSE;
    w->ime.open = open != FALSE;
    return TRUE;
}

HIMC ImmAssociateContext(HWND hwnd, HIMC context) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w)
        return nullptr;
    // Read before the change, since the result tells whether the window had a context until now.
    HIMC previous = w->ime.associated ? ContextOf(hwnd) : nullptr;
    if (!context) {
        w->ime.associated = false;
    } else if (context == ContextOf(hwnd)) {
        // A window can only be given its own context back; another window's handle changes
        // nothing.
        w->ime.associated = true;
    }
    return previous;
}

BOOL SipShowIM(DWORD flags) {
    sipShown = (flags & SIPF_ON) != 0;
    return TRUE;
}

bool IsSipShown() {
    return sipShown.load();
}

}  // namespace osl
