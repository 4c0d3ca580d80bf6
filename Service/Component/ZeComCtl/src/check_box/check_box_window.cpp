// The check box window: creation in automatic check box style with the
// stored value and caption, the native operations, and the message map.
// Messages it does not handle go to the "BUTTON" class's own procedure.
#include "check_box/check_box_window.h"

#include <cstdint>

#include "check_box/check_box.h"
#include "control_events.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/styles.h"
#include "ze_context.h"

// Messages are routed to this object's OnMessage, so the subclass has to come off before the
// object is gone.
Ze_CheckBoxWin32::~Ze_CheckBoxWin32() {
    Unsubclass();
}

osl::HWND Ze_CheckBoxWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    // In the automatic style the system toggles the box itself on a click; OnMessage reads the
    // result and does not set it.
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_TABSTOP | osl::BS_AUTOCHECKBOX;
    if (m_box->GetEnable() == 0)
        style |= osl::WS_DISABLED;
    if (m_box->GetAlign() == Ze_CheckBox::kTextLeft)
        style |= osl::BS_LEFTTEXT;
    // Null is answered before a window is attempted when there is no parent or the common controls
    // cannot start.
    if (parent == nullptr || !osl::InitCommonControls())
        return nullptr;
    m_window = osl::CreateWindowEx(
        0, osl::WC_BUTTON, u"", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
        reinterpret_cast<osl::HMENU>(static_cast<std::intptr_t>(controlId)), nullptr, nullptr);
    if (m_window == nullptr)
        return nullptr;
    Subclass(m_window);
    // Both calls do nothing on a null handle, so they have to follow the assignment of m_window.
    // They bring over a value and caption that were stored before the window existed.
    SetCheck(m_box->GetValue());
    SetCaption(m_box->GetCaption());
    return m_window;
}

void Ze_CheckBoxWin32::Enable(int on) {
    // A null handle is ignored, as in the other operations, so the component may call them when no
    // window was made.
    if (m_window != nullptr)
        osl::EnableWindow(m_window, on != 0 ? 1 : 0);
}

void Ze_CheckBoxWin32::SetAlign(int oldAlign, int newAlign) {
    if (m_window == nullptr)
        return;
    // The current style is read and one bit changed, so the remaining bits survive. From left to
    // right the first test clears BS_LEFTTEXT and the second does nothing; from right to left only
    // the second acts.
    auto style = static_cast<osl::DWORD>(osl::GetWindowLong(m_window, osl::GWL_STYLE));
    if (oldAlign == Ze_CheckBox::kTextLeft)
        style &= ~osl::BS_LEFTTEXT;
    if (newAlign == Ze_CheckBox::kTextLeft)
        style |= osl::BS_LEFTTEXT;
    osl::SetWindowLong(m_window, osl::GWL_STYLE, static_cast<osl::LONG_PTR>(style));
}

void Ze_CheckBoxWin32::SetAppearance(const Ze_WString&) {
    if (m_window != nullptr)
        osl::SetWindowLong(m_window, osl::GWL_STYLE, osl::GetWindowLong(m_window, osl::GWL_STYLE));
}

void Ze_CheckBoxWin32::SetCaption(const Ze_WString& text) {
    if (m_window != nullptr)
        osl::SetWindowText(m_window, text);
}

void Ze_CheckBoxWin32::SetCheck(int value) {
    // The message changes the mark without sending BN_CLICKED, so a value written by the component
    // does not come back as a user click.
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::BM_SETCHECK, value == 1 ? osl::BST_CHECKED : osl::BST_UNCHECKED, 0);
}

osl::LRESULT Ze_CheckBoxWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const bool live = m_box->IsInit() == 0;
    switch (message) {
    case osl::WM_SETFOCUS:
        // While initialising or without a context, the message ends here and the system procedure
        // does not see it.
        if (!live || m_box->GetContext() == nullptr)
            return 0;
        // The component hears of the focus first and the system procedure runs afterwards, the
        // reverse of the order in Ze_ButtonWin32.
        ZeControlReport(*m_box, ZeControlFocusEntered(*m_box, m_window));
        return CallSystem(message, wParam, lParam);
    case osl::WM_KILLFOCUS:
        if (!live)
            return 0;
        ZeControlReport(*m_box, m_box->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
        // wParam names the window that takes the focus and is null when there is none.
        ZeControlFocusLeft(*m_box, reinterpret_cast<osl::HWND>(wParam));
        return CallSystem(message, wParam, lParam);
    case osl::WM_KEYDOWN: return OnKeyDownMessage(*m_box, live, message, wParam, lParam);
    case osl::WM_RBUTTONDOWN:
    case osl::WM_MOUSEMOVE: return OnPointerMessage(*m_box, live, message, wParam, lParam);
    case osl::WM_GETDLGCODE: return WantAllKeys(message, wParam, lParam);
    case osl::OCM_COMMAND:
        // Other notifications of the box go on to CallDefault.
        if (osl::HIWORD(wParam) != osl::BN_CLICKED)
            break;
        if (live)
            m_box->OnUserClick(osl::SendMessage(m_window, osl::BM_GETCHECK, 0, 0) == osl::BST_CHECKED ? 1 : 0);
        return 0;
    // The system asks for a check box's colours with the static control's message, not with the
    // push button's.
    case osl::OCM_CTLCOLORSTATIC: return OnColor(reinterpret_cast<osl::HDC>(wParam));
    default: break;
    }
    return CallDefault(message, wParam, lParam);
}

osl::LRESULT Ze_CheckBoxWin32::OnColor(osl::HDC hdc) {
    // The brush holder is not local to this call, so the brush is still there when the system
    // paints with it after the answer.
    return ZeControlFormColor(*m_box, m_brush, hdc);
}
