// The form window's pre-translation: middle-button events, the Alt flag and
// key window, Return, Escape and Tab, and forwarding of everything else to
// the focused control.
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "ze_component.h"
#include "ze_component_tables.h"
#include "ze_componentwrapper.h"
#include "ze_context.h"
#include "ze_win32formkeys.h"

namespace {

bool IsDown(int key) {
    return (osl::GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

Ze_FormKeys::Outcome Ze_FormKeys::Tail(osl::HWND formWindow, const osl::MSG& message, Outcome notTaken) const {
    return Ze_ForwardToFocus(formWindow, message) ? Outcome::Consumed : notTaken;
}

void Ze_FormKeys::FireMiddleButton(Ze_Context* container, const osl::MSG& message) const {
    Ze_Component* form = container != nullptr ? container->GetForm() : nullptr;
    if (form == nullptr)
        return;
    const auto point = static_cast<unsigned long>(message.lParam);
    Ze_VariantList args;
    args.Add(Ze_Variant(u"1"));
    args.Add(Ze_Variant(static_cast<int>(point & 0xFFFF)));
    args.Add(Ze_Variant(static_cast<int>((point >> 16) & 0xFFFF)));
    (void)form->FireEvent(message.message == osl::WM_MBUTTONDOWN ? ZE_EVENT_ONMOUSEDOWN : ZE_EVENT_ONMOUSEUP, &args,
                          nullptr);
}

// Tab moves within the form: past the last tab component (first, going
// back) the focus wraps around; otherwise the focused control may take the
// key, else the dialog manager's next item gets the focus.
Ze_FormKeys::Outcome Ze_FormKeys::Tab(osl::HWND formWindow, Ze_Context* container, const osl::MSG& message) const {
    if (osl::GetWindow(formWindow, osl::GW_CHILD) == nullptr || IsDown(osl::VK_LCONTROL) || IsDown(osl::VK_RCONTROL))
        return Outcome::Declined;
    const bool back = IsDown(osl::VK_LSHIFT) || IsDown(osl::VK_RSHIFT);
    if (container == nullptr)
        return Tail(formWindow, message, Outcome::KeyNotTaken);
    Ze_ComponentWrapper* edge = back ? container->GetFirstTabComponent() : container->GetLastTabComponent();
    if (edge == nullptr)
        return Tail(formWindow, message, Outcome::KeyNotTaken);
    if (Ze_IsWithinWindow(message.hwnd, Ze_WrapperWindow(edge))) {
        const osl::HWND wrapTo =
            Ze_WrapperWindow(back ? container->GetLastTabComponent() : container->GetFirstTabComponent());
        if (wrapTo != nullptr) {
            container->SetFocusHandle(wrapTo);
            (void)osl::SetFocus(wrapTo);
        }
        (void)Ze_ForwardToFocus(formWindow, message);
        return Outcome::Consumed;
    }
    if (Ze_ForwardToFocus(formWindow, message))
        return Outcome::Consumed;
    // The components' windows lie in reverse tab order, so going forward
    // takes the dialog manager's previous item; a key window inside a
    // sub-form counts as the form's component that hosts it.
    if (osl::HWND next = osl::GetNextDlgTabItem(formWindow, Ze_DirectChildOf(formWindow, message.hwnd),
                                                back ? osl::FALSE : osl::TRUE);
        next != nullptr) {
        (void)osl::SetFocus(next);
        return Outcome::Consumed;
    }
    return Outcome::KeyNotTaken;
}

Ze_FormKeys::Outcome Ze_FormKeys::PreTranslate(osl::HWND formWindow, Ze_Context* container, const osl::MSG& message) {
    switch (message.message) {
    case osl::WM_MBUTTONDOWN:
    case osl::WM_MBUTTONUP: FireMiddleButton(container, message); break;
    case osl::WM_KEYUP: m_keyWindow = message.hwnd; break;
    case osl::WM_SYSKEYUP:
        if (message.wParam == osl::VK_MENU)
            m_alt = 0;
        break;
    case osl::WM_SYSKEYDOWN:
        m_alt = message.wParam == osl::VK_MENU ? 1 : 0;
        (void)osl::SendMessage(formWindow, osl::WM_KEYDOWN, message.wParam, message.lParam);
        return Outcome::Declined;
    case osl::WM_KEYDOWN:
        m_keyWindow = message.hwnd;
        if (message.wParam == osl::VK_RETURN && container != nullptr) {
            if (container->FireDefaultButton(message.hwnd).GetLastCode() == 0)
                return Outcome::Consumed;
            return Tail(formWindow, message, Outcome::KeyNotTaken);
        }
        if (message.wParam == osl::VK_ESCAPE && container != nullptr) {
            if (m_stopRequests)
                m_stopRequests();
            if (container->FireEscapeButton(message.hwnd).GetLastCode() == 0)
                return Outcome::Consumed;
            return Tail(formWindow, message, Outcome::KeyNotTaken);
        }
        if (message.wParam == osl::VK_TAB)
            return Tab(formWindow, container, message);
        break;
    default: break;
    }
    return Tail(formWindow, message, Outcome::NotTaken);
}
