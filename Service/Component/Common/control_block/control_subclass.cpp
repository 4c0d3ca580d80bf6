// The subclass of the component plug-ins' native control windows.
#include "control_subclass.h"

#include "control_events.h"
#include "osl/ui/keys.h"
#include "osl/ui/messages.h"

// Puts a control object between a native window and its system class. SubclassProc finds the
// object through the window's user data and hands messages to OnMessage, whose helpers reach the
// saved class procedure through CallSystem. Subclass has to run first, since it stores both the
// window and that procedure; Unsubclass takes the object out again.
void Ze_ControlSubclass::Subclass(osl::HWND window) {
    m_window = window;
    // The pointer goes in before the procedure is swapped, so SubclassProc finds its object from
    // the first message on.
    osl::SetWindowLongPtr(m_window, osl::GWL_USERDATA, reinterpret_cast<osl::LONG_PTR>(this));
    m_systemProc = osl::LongToProc(osl::SetWindowLongPtr(m_window, osl::GWL_WNDPROC, osl::ProcToLong(&SubclassProc)));
}

void Ze_ControlSubclass::Unsubclass() {
    if (m_window == nullptr)
        return;
    // A window that is already destroyed is only forgotten, as its handle can no longer be written
    // to.
    if (osl::IsWindow(m_window)) {
        osl::SetWindowLongPtr(m_window, osl::GWL_WNDPROC, osl::ProcToLong(m_systemProc));
        osl::SetWindowLongPtr(m_window, osl::GWL_USERDATA, 0);
    }
    m_window = nullptr;
}

osl::LRESULT Ze_ControlSubclass::SubclassProc(osl::HWND window, osl::UINT message, osl::WPARAM wParam,
                                              osl::LPARAM lParam) {
    auto* self = reinterpret_cast<Ze_ControlSubclass*>(osl::GetWindowLongPtr(window, osl::GWL_USERDATA));
    if (self == nullptr)
        return osl::DefWindowProc(window, message, wParam, lParam);
    if (message == osl::WM_NCDESTROY) {
        // Copied out because Unsubclass clears m_window, which CallSystem relies on; the class
        // procedure still has to see this last message to release its own data.
        const osl::WNDPROC system = self->m_systemProc;
        self->Unsubclass();
        return osl::CallWindowProc(system, window, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

osl::LRESULT Ze_ControlSubclass::CallSystem(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    return osl::CallWindowProc(m_systemProc, m_window, message, wParam, lParam);
}

osl::LRESULT Ze_ControlSubclass::OnPointerMessage(Ze_Component& component, bool fire, osl::UINT message,
                                                  osl::WPARAM wParam, osl::LPARAM lParam) {
    // The answer is taken before the event fires, so the handler meets a control that has already
    // processed the message and cannot alter the result.
    const osl::LRESULT answer = CallSystem(message, wParam, lParam);
    if (fire)
        ZeControlPointerEvent(component, message, wParam, lParam);
    return answer;
}

osl::LRESULT Ze_ControlSubclass::CallDefault(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // OCM_CTLCOLORSTATIC, for example, reaches DefWindowProc as WM_CTLCOLORSTATIC; the class
    // procedure would not know the reflected number.
    if (message > osl::OCM__BASE && message <= osl::OCM_CTLCOLORSTATIC)
        return osl::DefWindowProc(m_window, message - osl::OCM__BASE, wParam, lParam);
    return CallSystem(message, wParam, lParam);
}

osl::LRESULT Ze_ControlSubclass::OnKeyDownMessage(Ze_Component& component, bool fire, osl::UINT message,
                                                  osl::WPARAM wParam, osl::LPARAM lParam) {
    const osl::LRESULT answer = CallSystem(message, wParam, lParam);
    if (fire)
        (void)component.FireDefaultKeyDownEvent(message, wParam, lParam);
    return answer;
}

osl::LRESULT Ze_ControlSubclass::OnAltKeyMessage(Ze_Component& component, bool track, osl::UINT message,
                                                 osl::WPARAM wParam, osl::LPARAM lParam) {
    const bool alt = static_cast<int>(wParam) == osl::VK_MENU;
    // Any other system key going down clears the flag: Alt then F4 sets 1, then 0. On the way up
    // only Alt itself clears it.
    if (track && message == osl::WM_SYSKEYDOWN)
        component.SetAltKey(alt ? 1 : 0);
    else if (track && message == osl::WM_SYSKEYUP && alt)
        component.SetAltKey(0);
    return CallSystem(message, wParam, lParam);
}

osl::LRESULT Ze_ControlSubclass::WantAllKeys(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // The OR keeps the flags the class already asked for.
    return CallSystem(message, wParam, lParam) | osl::DLGC_WANTALLKEYS;
}
