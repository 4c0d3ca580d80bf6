// The form's window-handle objects: a base that does nothing with its
// window, and the form's, which asks the window for its style and
// rectangles.
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "ze_form.h"

Ze_WindowHandleBase::~Ze_WindowHandleBase() = default;

int Ze_WindowHandleBase::IsChildWindow() {
    return 1;
}
void Ze_WindowHandleBase::GetWindowRect(osl::RECT*) {}
void Ze_WindowHandleBase::GetClientRect(osl::RECT*) {}
int Ze_WindowHandleBase::Reserved3() {
    return 0;
}
int Ze_WindowHandleBase::Reserved4() {
    return 0;
}
osl::HWND Ze_WindowHandleBase::GetHandle() {
    return m_window;
}
void Ze_WindowHandleBase::SetHandle(osl::HWND window) {
    m_window = window;
}

int Ze_FormWindowHandle::IsChildWindow() {
    return (osl::GetWindowLong(m_window, osl::GWL_STYLE) & osl::WS_CHILD) != 0 ? 1 : 0;
}

void Ze_FormWindowHandle::GetWindowRect(osl::RECT* rect) {
    if (m_window != nullptr)
        osl::GetWindowRect(m_window, rect);
}

void Ze_FormWindowHandle::GetClientRect(osl::RECT* rect) {
    if (m_window != nullptr)
        osl::GetClientRect(m_window, rect);
}
