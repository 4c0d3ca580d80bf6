// A sub-form window's keys: Tab kept inside the sub-form (and let out past
// its last or first component; the div's rules, and what every host's rules
// share), Return and Escape for the sub-form's
// default and escape buttons, the sub-form's OnKeyDown first and the
// enclosing form after it, and forwarding to the focused control.
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "subform/subform_window.h"
#include "ze_context.h"
#include "ze_util.h"

namespace {
// The state of a key as the key message being handled saw it, which is
// what the enclosing form's own Tab rule reads too.
bool IsDown(int key) {
    // The high bit of GetKeyState says the key is down, the low bit only that it is toggled:
    // 0x0001 gives false here, 0x8001 true.
    return (osl::GetKeyState(key) & 0x8000) != 0;
}

bool IsButtonKey(osl::WPARAM key) {
    return key == osl::VK_RETURN || key == osl::VK_ESCAPE;
}
}  // namespace

// Without a child window there is nothing to tab among, and with Ctrl held the key is not treated
// as a move inside the sub-form.
bool Ze_SubFormWindow::TabDeclined() const {
    return osl::GetWindow(m_hWnd, osl::GW_CHILD) == nullptr || IsDown(osl::VK_CONTROL) || IsDown(osl::VK_LCONTROL) ||
           IsDown(osl::VK_RCONTROL);
}

bool Ze_SubFormWindow::TabGoesBack() {
    return IsDown(osl::VK_SHIFT) || IsDown(osl::VK_LSHIFT) || IsDown(osl::VK_RSHIFT);
}

// The component at which Tab leaves the sub-form: the first going back, the last going forward.
// Tab also calls it with the direction reversed to find where the sub-form resumes.
Ze_ComponentWrapper* Ze_SubFormWindow::TabEdge(bool back) const {
    if (m_child == nullptr)
        return nullptr;
    return back ? m_child->GetFirstTabComponent() : m_child->GetLastTabComponent();
}

osl::HWND Ze_SubFormWindow::NextTabItem(osl::HWND keyWindow, bool back) const {
    const osl::HWND next =
        osl::GetNextDlgTabItem(m_hWnd, Ze_DirectChildOf(m_hWnd, keyWindow), back ? osl::FALSE : osl::TRUE);
    // A handle that is null or no longer names a window counts as no next item, which Tab answers
    // with Unhandled.
    return next != nullptr && osl::IsWindow(next) != 0 ? next : nullptr;
}

// Tests the edge before it looks for a next item, so that the focus can leave the sub-form instead
// of being moved on inside it. With components A, B and C, Tab in C stores A's window and gives
// LastEdge, Shift+Tab in A stores C's and gives FirstEdge, and in B the focus moves at once. The
// callers decide what each outcome means for the key.
Ze_SubFormWindow::TabOutcome Ze_SubFormWindow::Tab(osl::HWND keyWindow) {
    if (TabDeclined())
        return TabOutcome::Declined;
    if (m_child == nullptr)
        return TabOutcome::Unhandled;
    const bool back = TabGoesBack();
    Ze_ComponentWrapper* edge = TabEdge(back);
    if (edge == nullptr)
        return TabOutcome::Unhandled;
    if (Ze_IsWithinWindow(keyWindow, Ze_WrapperWindow(edge))) {
        // The sub-form resumes at the other end when the focus comes back.
        const osl::HWND resume = Ze_WrapperWindow(TabEdge(!back));
        // With no window to resume at, the stored focus stays as it was; going forward still ends
        // in LastEdge, going back in Unhandled.
        if (resume != nullptr)
            m_child->SetFocusHandle(resume);
        else if (back)
            return TabOutcome::Unhandled;
        return back ? TabOutcome::FirstEdge : TabOutcome::LastEdge;
    }
    const osl::HWND next = NextTabItem(keyWindow, back);
    if (next == nullptr)
        return TabOutcome::Unhandled;
    (void)osl::SetFocus(next);
    return TabOutcome::Moved;
}

// At an edge the key is reported as not handled, so that it can still travel out of the sub-form.
bool Ze_SubFormWindow::PreTranslateTab(const osl::MSG& message) {
    return Tab(message.hwnd) == TabOutcome::Moved;
}

// A window procedure gets only wParam and lParam, while Tab needs the key's window and
// IsDialogMessage a whole MSG. The record is rebuilt around the window that has the focus now; its
// other fields stay zero.
osl::MSG Ze_SubFormWindow::FocusTabRecord(osl::LPARAM lParam) {
    osl::MSG record{};
    record.hwnd = osl::GetFocus();
    record.message = osl::WM_KEYDOWN;
    record.wParam = osl::VK_TAB;
    record.lParam = lParam;
    return record;
}

osl::LRESULT Ze_SubFormWindow::OnTabKeyDown(osl::LPARAM lParam) {
    osl::MSG record = FocusTabRecord(lParam);
    // 1 tells the sender that the focus moved, 0 that the key is still free. FirstEdge and
    // Unhandled take the default branch, to the dialog manager.
    switch (Tab(record.hwnd)) {
    case TabOutcome::Moved: return 1;
    case TabOutcome::Declined:
    case TabOutcome::LastEdge: return 0;
    default: return TabToDialogManager(record);
    }
}

osl::LRESULT Ze_SubFormWindow::TabToDialogManager(const osl::MSG& message) {
    // IsDialogMessage may send messages back to this window, and a Tab among them would come here
    // again; the flag ends that recursion with 0. It must be cleared after the call, or no later
    // Tab would reach the dialog manager.
    if (m_inDialogManager)
        return 0;
    m_inDialogManager = true;
    osl::MSG record = message;
    const osl::LRESULT answer = osl::IsDialogMessage(m_hWnd, &record);
    m_inDialogManager = false;
    return answer;
}

bool Ze_SubFormWindow::FireButtonKey(osl::WPARAM key, osl::HWND keyWindow) {
    if (m_child == nullptr)
        return false;
    const Ze_Result fired =
        key == osl::VK_RETURN ? m_child->FireDefaultButton(keyWindow) : m_child->FireEscapeButton(keyWindow);
    // Code 0 alone counts as a button fired; with any other code the callers go on treating Return
    // or Escape as an ordinary key.
    return fired.GetLastCode() == 0;
}

bool Ze_SubFormWindow::Forward(const osl::MSG& message) {
    return Ze_ForwardToFocus(m_hWnd, message);
}

bool Ze_SubFormWindow::PreTranslate(const osl::MSG& message) {
    switch (message.message) {
    case osl::WM_KEYDOWN:
        if (message.wParam == osl::VK_TAB)
            return PreTranslateTab(message);
        // Kept for FireKey, which needs the key's window to name the event's sender and gets no
        // window with its own arguments.
        m_lastKeyWindow = message.hwnd;
        if (IsButtonKey(message.wParam) && FireButtonKey(message.wParam, message.hwnd))
            return true;
        return Forward(message);
    case osl::WM_KEYUP: m_lastKeyWindow = message.hwnd; return Forward(message);
    case osl::WM_SYSKEYUP:
        if (message.wParam == osl::VK_MENU)
            m_alt = 0;
        return Forward(message);
    case osl::WM_SYSKEYDOWN:
        // Set before the SendMessage below, because that call runs the key handling at once and
        // FireKey passes m_alt to the event.
        m_alt = message.wParam == osl::VK_MENU ? 1 : 0;
        ZeDebugMsg(u"SubForm::PreTranslateMessage :WM_SYSKEYDOWN:[%d]\n", static_cast<int>(message.wParam));
        (void)SendMessage(osl::WM_KEYDOWN, message.wParam, message.lParam);
        // The key was sent on as WM_KEYDOWN, but the system message itself stays unhandled, so
        // that its default treatment, such as opening the menu, still takes place.
        return false;
    default: return Forward(message);
    }
}

osl::LRESULT Ze_SubFormWindow::OnKeyDown(osl::WPARAM key, osl::LPARAM lParam) {
    if (key == osl::VK_TAB)
        return OnTabKeyDown(lParam);
    if (IsButtonKey(key)) {
        // WM_KEYDOWN does not say which window had the key, so the focus window stands in for it,
        // for the button and for FireKey alike.
        m_lastKeyWindow = osl::GetFocus();
        if (FireButtonKey(key, m_lastKeyWindow))
            return 1;
    }
    FireKey(key, lParam);
    return 0;
}

void Ze_SubFormWindow::FireKey(osl::WPARAM key, osl::LPARAM lParam) {
    if (m_child == nullptr || m_child->GetForm() == nullptr)
        return;
    const Ze_Component* sender = Ze_KeyEventSender(m_hWnd, m_child, m_lastKeyWindow);
    // Without a sender the event still fires, with an empty id.
    const Ze_Variant senderId(sender != nullptr ? sender->GetID() : Ze_WString());
    const Ze_Variant answer = Ze_FireFormKeyDown(m_child->GetForm(), senderId, key, m_alt);
    // A nonzero answer means the sub-form took the key, and the enclosing form never hears of it.
    if (answer.ToInteger() != 0)
        return;
    // Keys the sub-form did not take go to the enclosing form.
    Ze_Context* holder = m_host.GetContext();
    if (holder == nullptr)
        return;
    Ze_Component* outer = holder->GetForm();
    // The enclosing form's own window is preferred; the context's window serves when there is no
    // form or it has no handle.
    auto target = outer != nullptr ? static_cast<osl::HWND>(const_cast<void*>(outer->GetHandle())) : nullptr;
    if (target == nullptr)
        target = holder->GetWindowHandle();
    // Sending the key to this same window would bring it back into FireKey without end.
    if (target != nullptr && target != m_hWnd)
        (void)osl::SendMessage(target, osl::WM_KEYDOWN, key, lParam);
}
