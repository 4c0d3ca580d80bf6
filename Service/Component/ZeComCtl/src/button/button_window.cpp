// The button window: creation in owner-draw style, the subclass that routes
// messages to the button, and the handlers of its message map. Messages it
// does not handle go to the "BUTTON" class's own procedure.
#include "button/button_window.h"

#include <cstdint>

#include "button/button.h"
#include "button/button_paint.h"
#include "control_events.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "ze_context.h"

// The subclass routes messages to this object's OnMessage, so it has to come off before the object
// is gone.
Ze_ButtonWin32::~Ze_ButtonWin32() {
    Unsubclass();
}

// The component's state is turned into style bits up front, so the window starts out shown or
// hidden, enabled or disabled as its properties say. Null is answered without a parent or when
// window creation fails.
osl::HWND Ze_ButtonWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_TABSTOP | osl::BS_OWNERDRAW;
    if (m_button->GetVisible() != 0)
        style |= osl::WS_VISIBLE;
    if (m_button->GetEnable() == 0)
        style |= osl::WS_DISABLED;
    if (parent == nullptr || !osl::InitCommonControls())
        return nullptr;
    // The rectangle holds edges while the call wants a size: left 10 and right 90 give a width of
    // 80. For a child window the menu argument carries the control id.
    m_window = osl::CreateWindowEx(
        0, osl::WC_BUTTON, u"", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
        reinterpret_cast<osl::HMENU>(static_cast<std::intptr_t>(controlId)), nullptr, nullptr);
    if (m_window == nullptr)
        return nullptr;
    Subclass(m_window);
    // A dataset id or a bind column, either one, is enough to leave the window text empty. The
    // painted caption does not depend on it, as DrawCaption reads the component's text.
    if (!m_button->GetText().IsEmpty() && m_button->GetDatasetID().IsEmpty() && m_button->GetBindColumn().IsEmpty())
        osl::SetWindowText(m_window, m_button->GetText());
    return m_window;
}

void Ze_ButtonWin32::DestroyControl() {
    // Copied first, so that the destroy call does not depend on what Unsubclass leaves in
    // m_window. With the subclass off, the messages sent during destruction no longer reach
    // OnMessage and fire no events.
    const osl::HWND window = m_window;
    Unsubclass();
    if (window != nullptr)
        osl::DestroyWindow(window);
}

void Ze_ButtonWin32::Report(Ze_Result result) {
    ZeControlReport(*m_button, result);
}

osl::LRESULT Ze_ButtonWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // While the component is initialising, focus and click events are held back, but focus
    // messages still reach the system procedure.
    const bool live = m_button->IsInit() == 0;
    switch (message) {
    case osl::WM_SETFOCUS: {
        // The system procedure runs before the component's events, so their handlers find the
        // focus change already processed; its answer is kept for the return.
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (live)
            OnSetFocus();
        return answer;
    }
    case osl::WM_KILLFOCUS: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (live)
            OnKillFocus(reinterpret_cast<osl::HWND>(wParam));
        return answer;
    }
    case osl::WM_SETCURSOR:
        if (m_cursor != nullptr) {
            osl::SetCursor(m_cursor);
            return 0;
        }
        return CallSystem(message, wParam, lParam);
    case osl::WM_LBUTTONDOWN:
        // A second press before the release is swallowed, so the system procedure sees one press
        // for each release.
        if (m_pressed)
            return 0;
        // Set before the system procedure runs, because drawing it triggers passes this flag to
        // ZeButtonPaint.
        m_pressed = true;
        return CallSystem(message, wParam, lParam);
    case osl::WM_LBUTTONUP:
        // Cleared before the window is invalidated, so that the repaint no longer counts as
        // pressed.
        m_pressed = false;
        osl::InvalidateRect(m_window, nullptr, 1);
        return CallSystem(message, wParam, lParam);
    case osl::WM_KEYDOWN: return OnKeyDownMessage(*m_button, live, message, wParam, lParam);
    case osl::WM_RBUTTONDOWN:
    case osl::WM_MOUSEMOVE: return OnPointerMessage(*m_button, live, message, wParam, lParam);
    case osl::WM_GETDLGCODE: return WantAllKeys(message, wParam, lParam);
    case osl::OCM_COMMAND:
        // Other notifications leave the switch and go to CallDefault.
        if (osl::HIWORD(wParam) != osl::BN_CLICKED)
            break;
        if (live)
            OnClicked();
        return 0;
    case osl::OCM_DRAWITEM:
        if (lParam != 0)
            ZeButtonPaint(*m_button, m_pressed, *reinterpret_cast<const osl::DRAWITEMSTRUCT*>(lParam));
        return 1;
    case osl::OCM_CTLCOLORBTN: return OnColor(reinterpret_cast<osl::HDC>(wParam));
    default: break;
    }
    return CallDefault(message, wParam, lParam);
}

void Ze_ButtonWin32::OnSetFocus() {
    Report(ZeControlFocusEntered(*m_button, m_window));
}

void Ze_ButtonWin32::OnKillFocus(osl::HWND next) {
    // OnKillFocus is fired before the focus change is passed on. The next window comes from wParam
    // and is null when no window takes the focus.
    Report(m_button->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
    ZeControlFocusLeft(*m_button, next);
}

void Ze_ButtonWin32::OnClicked() {
    Report(m_button->FireEvent(ZE_EVENT_ONCLICK, nullptr, nullptr));
}

osl::LRESULT Ze_ButtonWin32::OnColor(osl::HDC hdc) {
    // The brush holder is a member, so the brush can outlive this call; the system paints with it
    // after the message is answered.
    return ZeControlFormColor(*m_button, m_brush, hdc);
}
