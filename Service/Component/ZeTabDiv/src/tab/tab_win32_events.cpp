// The tab control's messages: the user's selection changes reflected back
// by the parent, the program's TCM_SETCURSEL, hover tracking, clicks,
// focus, activation, Ctrl+Tab, the static colour and the contents swap.
#include <algorithm>
#include <utility>

#include "osl/controls/tab.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "osl/ui/scroll.h"
#include "tab/tab.h"
#include "tab/tab_win32.h"
#include "ze_component_tables.h"
#include "ze_context.h"
#include "ze_formwindow.h"

namespace {

// Turns the control's messages into the tab's events and page changes. OnMessage handles window
// and reflected messages and passes the rest to OnInputMessage, which falls back to CallDefault. A
// user's selection arrives as TCN_SELCHANGING, which notes the old tab and page, and then as
// TCN_SELCHANGE, which runs OnSelectionChange. The program's TCM_SETCURSEL reaches the same method
// through a notification sent to the parent and reflected back. m_previous, m_current and
// m_shownBeforeChange carry the state between these steps.
constexpr int kOnChanging = 99921;
constexpr int kOnChanged = 99903;

osl::POINT PointOf(osl::LPARAM lParam) {
    // The casts to short keep the sign: a word of 0xFFFF, from a point just outside the window,
    // becomes -1 and not 65535.
    return osl::POINT{static_cast<short>(osl::LOWORD(lParam)), static_cast<short>(osl::HIWORD(lParam))};
}

// A Ctrl key held now, or when the key message being handled was typed:
// queued or replayed input may have released it since.
bool ControlKeyDown() {
    for (const int key : {osl::VK_LCONTROL, osl::VK_RCONTROL})
        if (osl::GetAsyncKeyState(key) < 0 || osl::GetKeyState(key) < 0)
            return true;
    return false;
}

bool HasChildWindow(osl::HWND window) {
    return osl::GetWindow(window, osl::GW_CHILD) != nullptr;
}

// Prefers the form's own window and falls back to the context's when there is no form or it has no
// handle yet.
osl::HWND FormWindowOf(Ze_Context& context) {
    Ze_Component* form = context.GetForm();
    const void* handle = form != nullptr ? form->GetHandle() : nullptr;
    return handle != nullptr ? static_cast<osl::HWND>(const_cast<void*>(handle)) : context.GetWindowHandle();
}

}  // namespace

void Ze_TabWin32::Fire(int eventId, Ze_VariantList* args, Ze_Variant* ret) {
    Ze_Result result = m_owner.FireEvent(eventId, args, ret);
    if (result.GetLastCode() < 0)
        m_owner.FireOnError(result);
}

osl::LRESULT Ze_TabWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    switch (message) {
    // Both messages have a zero wParam for going away, so hiding the tab fires the deactivate
    // event just as losing activation does.
    case osl::WM_SHOWWINDOW:
    case osl::WM_ACTIVATE: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        Fire(wParam != 0 ? ZE_EVENT_ONACTIVATE : ZE_EVENT_ONDEACTIVATE, nullptr);
        return answer;
    }
    case osl::WM_PAINT: Paint(); return 0;
    case osl::OCM_DRAWITEM:
        if (lParam != 0)
            PaintItem(*reinterpret_cast<const osl::DRAWITEMSTRUCT*>(lParam));
        return 0;
    case osl::OCM_CTLCOLORSTATIC: return OnStaticColour(reinterpret_cast<osl::HDC>(wParam));
    case osl::WM_SETFOCUS: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        OnSetFocus();
        return answer;
    }
    case osl::WM_KILLFOCUS: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        OnKillFocus(reinterpret_cast<osl::HWND>(wParam));
        return answer;
    }
    // The native control sends no TCN_SELCHANGE for a selection made by message, so one is built
    // here after the change. It is sent and not posted: once reflected, OnSelectionChange has
    // finished before SetCurSel goes on to show the page.
    case osl::TCM_SETCURSEL: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        osl::NMHDR header;
        header.hwndFrom = m_window;
        header.idFrom = static_cast<std::uintptr_t>(osl::GetDlgCtrlID(m_window));
        header.code = osl::TCN_SELCHANGE;
        if (const osl::HWND parent = osl::GetParent(m_window); parent != nullptr)
            (void)osl::SendMessage(parent, osl::WM_NOTIFY, header.idFrom, reinterpret_cast<osl::LPARAM>(&header));
        return answer;
    }
    case osl::WM_HSCROLL: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        // When the row has been scrolled to a position, the whole control is repainted at once.
        if (osl::LOWORD(wParam) == osl::SB_THUMBPOSITION) {
            (void)osl::InvalidateRect(m_window, nullptr, osl::TRUE);
            (void)osl::UpdateWindow(m_window);
        }
        return answer;
    }
    case osl::OCM_NOTIFY: return OnNotify(message, wParam, lParam);
    case osl::WM_FORWARDMSG:
        // 1 tells the sender that the message was consumed; a null message answers 0.
        return lParam != 0 && PreTranslateMessage(*reinterpret_cast<const osl::MSG*>(lParam)) ? 1 : 0;
    // The second half of RequestContents, which posted this message.
    case WM_TABCONTENTS_SWAP: m_owner.ApplyPendingContents(); return 0;
    default: return OnInputMessage(message, wParam, lParam);
    }
}

osl::LRESULT Ze_TabWin32::OnInputMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    switch (message) {
    case osl::WM_MOUSEMOVE: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        // The hover state is updated before the event fires, so a handler runs with the new state.
        m_hover.OnMouseMove(m_window, PointOf(lParam));
        Ze_Result result = m_owner.FireDefaultMouseMoveEvent(message, wParam, lParam);
        if (result.GetLastCode() < 0)
            m_owner.FireOnError(result);
        return answer;
    }
    case osl::WM_LBUTTONUP: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        // No hit test is made: a release anywhere in the control fires the click, with client
        // coordinates.
        const osl::POINT point = PointOf(lParam);
        Ze_VariantList args;
        args.Add(Ze_Variant(u"0"));
        args.Add(Ze_Variant(static_cast<int>(point.x)));
        args.Add(Ze_Variant(static_cast<int>(point.y)));
        Fire(ZE_EVENT_ONCLICK, &args);
        return answer;
    }
    case osl::WM_TIMER: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        // Other timers belong to the control, which has already had the message.
        if (wParam == Ze_TabHover::kTimerId)
            m_hover.OnTimer(m_window);
        return answer;
    }
    case osl::WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case osl::WM_RBUTTONDOWN: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        // No event is fired while IsInit is nonzero.
        if (m_owner.IsInit() == 0)
            (void)m_owner.FireDefaultRButtonDownEvent(message, wParam, lParam);
        return answer;
    }
    default: return CallDefault(message, wParam, lParam);
    }
}

osl::LRESULT Ze_TabWin32::OnNotify(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const auto* header = reinterpret_cast<const osl::NMHDR*>(lParam);
    if (header == nullptr)
        return CallDefault(message, wParam, lParam);
    if (header->code == osl::TCN_SELCHANGING) {
        // No selection, -1, is recorded as 0: after a negative TabIndex, a click on tab 2 reports
        // a change from 0 to 2.
        m_previous = std::max(0, static_cast<int>(osl::SendMessage(m_window, osl::TCM_GETCURSEL, 0, 0)));
        // Has to be noted now, while the selection is still the old one. The answer 0 then lets
        // the change go ahead.
        m_shownBeforeChange = ShownPageWindow();
        return 0;
    }
    // Also reached for the program's selection, which has no TCN_SELCHANGING before it; there
    // m_previous is what SetCurSel stored.
    if (header->code == osl::TCN_SELCHANGE) {
        OnSelectionChange();
        return 0;
    }
    return CallDefault(message, wParam, lParam);
}

// The change has happened: OnChanging can no longer refuse it, whatever it
// answers. The page hidden is the one that was shown, which after a
// negative TabIndex is not the previous index's.
void Ze_TabWin32::OnSelectionChange() {
    m_current = static_cast<int>(osl::SendMessage(m_window, osl::TCM_GETCURSEL, 0, 0));
    m_owner.SetTabIndexValue(m_current);
    // Local copies, because a handler of the event fired below may select another tab and so
    // rewrite both members.
    const int previous = m_previous;
    const int current = m_current;
    Ze_VariantList args;
    args.Add(Ze_Variant(previous));
    args.Add(Ze_Variant(current));
    Ze_Variant answer;
    Fire(kOnChanging, &args, &answer);
    // Taken and cleared in one step, so the handle serves one change only. It is null after a
    // selection by the program, where SetCurSel does the hiding.
    const osl::HWND shownBefore = std::exchange(m_shownBeforeChange, nullptr);
    // With every tab deselected the pages are left as they are, which is the case ShownPageWindow
    // later searches for.
    if (current >= 0) {
        const osl::HWND page = PageWindowAt(current);
        ShowPage(page, 1);
        // A page that is both old and new must stay visible, so it is not hidden again.
        if (shownBefore != nullptr && shownBefore != page)
            ShowPage(shownBefore, 0);
    }
    Fire(kOnChanged, &args);
}

// With three tabs, 2 goes on to 0, and so does -1, the value after a deselection. With no tabs
// SetCurSel refuses 0 and nothing happens.
void Ze_TabWin32::SelectNextTab() {
    int next = m_current + 1;
    if (next >= static_cast<int>(m_states.size()))
        next = 0;
    (void)SetCurSel(next);
}

osl::LRESULT Ze_TabWin32::OnKeyDown(osl::WPARAM key, osl::LPARAM lParam) {
    // Without child windows there is nothing for Tab to move to, so the control keeps the key.
    if (static_cast<int>(key) != osl::VK_TAB || !HasChildWindow(m_window))
        return CallSystem(osl::WM_KEYDOWN, key, lParam);
    if (ControlKeyDown()) {
        SelectNextTab();
        return 1;
    }
    // With the focus elsewhere, plain Tab is not turned into a move among the children.
    if (osl::GetFocus() != m_window)
        return CallSystem(osl::WM_KEYDOWN, key, lParam);
    // The window procedure has just the parameters, so the message is put together again for
    // IsDialogMessageW, which moves the focus.
    osl::MSG keyMessage;
    keyMessage.hwnd = m_window;
    keyMessage.message = osl::WM_KEYDOWN;
    keyMessage.wParam = key;
    keyMessage.lParam = lParam;
    return osl::IsDialogMessageW(m_window, &keyMessage);
}

// Keys other than Tab go to the focused window through Ze_ForwardToFocus. Ctrl+Tab is consumed
// here, whichever window the message was meant for.
bool Ze_TabWin32::PreTranslateMessage(const osl::MSG& message) {
    if (message.message != osl::WM_KEYDOWN || static_cast<int>(message.wParam) != osl::VK_TAB)
        return Ze_ForwardToFocus(m_window, message);
    if (!HasChildWindow(m_window))
        return false;
    if (ControlKeyDown()) {
        SelectNextTab();
        return true;
    }
    // Plain Tab is handled only when addressed to the tab itself; false leaves it to the caller.
    if (message.hwnd != m_window)
        return false;
    // IsDialogMessageW takes a pointer to a message that is not const, hence the copy.
    osl::MSG copy = message;
    return osl::IsDialogMessageW(m_window, &copy) != 0;
}

void Ze_TabWin32::OnSetFocus() {
    Ze_Context* context = m_owner.GetContext();
    // If the context already names this window as focused, the focus has merely come back and no
    // second event is fired.
    if (m_owner.IsInit() != 0 || context == nullptr || context->GetFocusHandle() == m_window)
        return;
    // Recorded before the event, so a handler already finds the tab as the focused window.
    context->SetFocusHandle(m_window);
    Fire(ZE_EVENT_ONFOCUS, nullptr);
}

void Ze_TabWin32::OnKillFocus(osl::HWND gaining) {
    Ze_Context* context = m_owner.GetContext();
    // Focus that moves to a window inside the tab does not count as lost.
    if (context == nullptr || m_owner.IsInit() != 0 || (gaining != nullptr && osl::IsChild(m_window, gaining)))
        return;
    Fire(ZE_EVENT_ONKILLFOCUS, nullptr);
    // The recorded handle is cleared only when the focus leaves the form; a move within the form
    // keeps it.
    if (!Ze_IsWithinWindow(gaining, FormWindowOf(*context)))
        context->SetFocusHandle(nullptr);
}

osl::LRESULT Ze_TabWin32::OnStaticColour(osl::HDC hdc) {
    Ze_Context* context = m_owner.GetContext();
    Ze_Component* form = context != nullptr ? context->GetForm() : nullptr;
    // The form's state decides here, not the tab's own; without a form the enabled colours are
    // used.
    const bool enabled = form == nullptr || form->GetEnable() != 0;
    const auto background =
        static_cast<osl::COLORREF>(enabled ? m_owner.GetRealBKColor() : m_owner.GetRealDisableBKColor());
    const auto text = static_cast<osl::COLORREF>(enabled ? m_owner.GetRealColor() : m_owner.GetRealDisableColor());
    // The member keeps the brush alive after the return, as the receiver still paints with it. The
    // reset deletes the brush of the previous answer.
    m_staticBrush.reset(osl::CreateSolidBrush(background));
    (void)osl::SetBkColor(hdc, background);
    (void)osl::SetTextColor(hdc, text);
    return reinterpret_cast<osl::LRESULT>(m_staticBrush.get());
}
