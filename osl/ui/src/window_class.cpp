// Registering, unregistering and reading window classes; a class in use by
// a live window cannot be unregistered.
#include <cstring>

#include "window_manager_internal.h"

namespace osl {
namespace {

// Keeps window classes in the window manager under their folded names. Registration checks the
// description and stores a copy; the other calls fold the name they are given the same way and
// look it up under the windows lock.
constexpr int kMaxExtraBytes = 4096;

}  // namespace

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc)
        return 0;
    if (wc->cbWndExtra < 0 || wc->cbWndExtra > kMaxExtraBytes)
        return 0;
    static ATOM nextAtom = 0xC000;
    auto record = std::make_shared<ui_detail::WindowClassRecord>();
    record->name = ui_detail::FoldClassName(wc->lpszClassName);
    record->wc = *wc;
    record->wc.lpszClassName = nullptr;  // the caller's text may not outlive the call
    record->wc.lpszMenuName = nullptr;
    ui_detail::WindowsLock lock;
    if (!ui_detail::Manager().AddClass(record))
        return 0;
    // Advanced under the lock and only after the class was added, so a refused registration uses
    // up no atom.
    return nextAtom++;
}

BOOL UnregisterClass(LPCWSTR className, HINSTANCE) {
    ui_detail::WindowsLock lock;
    return ui_detail::Manager().RemoveClass(ui_detail::FoldClassName(className)) ? TRUE : FALSE;
}

DWORD UnregisteredClassCount() {
    ui_detail::WindowsLock lock;
    return ui_detail::Manager().RemovedClasses();
}

BOOL GetClassInfo(HINSTANCE, LPCWSTR className, WNDCLASS* out) {
    ui_detail::WindowsLock lock;
    auto record = ui_detail::Manager().FindClass(ui_detail::FoldClassName(className));
    if (!record)
        return FALSE;
    if (out) {
        *out = record->wc;
        // The stored name pointer was cleared at registration, so the caller gets its own text
        // back.
        out->lpszClassName = className;
    }
    return TRUE;
}

int GetClassName(HWND hwnd, LPWSTR buffer, int maxCount) {
    ui_detail::WindowsLock lock;
    ui_detail::Window* w = ui_detail::Manager().Find(hwnd);
    if (!w || !buffer || maxCount <= 0)
        return 0;
    const std::u16string& name = w->cls->name;
    // Leaves room for the terminator: a six-character name with maxCount 4 gives three characters
    // and returns 3.
    int count = std::min<int>(static_cast<int>(name.size()), maxCount - 1);
    std::memcpy(buffer, name.data(), static_cast<std::size_t>(count) * sizeof(char16_t));
    buffer[count] = 0;
    return count;
}

}  // namespace osl
