// The radio item window: creation, the item operations, the message map,
// the click that changes the group's value, the focus rules of the group
// and the colours of the form.
#include "radio/radio_window.h"

#include <cstdint>

#include "control_events.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "radio/radio.h"
#include "ze_component_codes.h"
#include "ze_context.h"

Ze_RadioWin32::~Ze_RadioWin32() {
    Unsubclass();
}

osl::HWND Ze_RadioWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId, int first) {
    osl::DWORD style =
        osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN | osl::WS_TABSTOP | osl::BS_AUTORADIOBUTTON;
    if (first == 1)
        style |= osl::WS_GROUP;
    if (m_group->GetEnable() == 0)
        style |= osl::WS_DISABLED;
    if (m_group->GetAlign() == Ze_Radio::kLeft)
        style |= osl::BS_LEFTTEXT;
    data.left = rect.left;
    data.top = rect.top;
    data.width = rect.right - rect.left;
    data.height = rect.bottom - rect.top;
    if (parent == nullptr || !osl::InitCommonControls())
        return nullptr;
    m_window =
        osl::CreateWindowEx(0, osl::WC_BUTTON, u"", style, data.left, data.top, data.width, data.height, parent,
                            reinterpret_cast<osl::HMENU>(static_cast<std::intptr_t>(controlId)), nullptr, nullptr);
    if (m_window == nullptr)
        return nullptr;
    Subclass(m_window);
    SetText(data.displayText);
    return m_window;
}

void Ze_RadioWin32::Destroy() {
    if (m_window == nullptr)
        return;
    const osl::HWND window = m_window;
    Unsubclass();
    osl::DestroyWindow(window);
}

void Ze_RadioWin32::SetAlign(int oldAlign, int newAlign) {
    if (m_window == nullptr)
        return;
    auto style = static_cast<osl::DWORD>(osl::GetWindowLong(m_window, osl::GWL_STYLE));
    if (oldAlign == Ze_Radio::kLeft)
        style &= ~osl::BS_LEFTTEXT;
    if (newAlign == Ze_Radio::kLeft)
        style |= osl::BS_LEFTTEXT;
    osl::SetWindowLong(m_window, osl::GWL_STYLE, static_cast<osl::LONG_PTR>(style));
}

void Ze_RadioWin32::SetAppearance(const Ze_WString&) {}

void Ze_RadioWin32::SetText(const Ze_WString& text) {
    if (m_window != nullptr)
        osl::SetWindowText(m_window, text);
}

void Ze_RadioWin32::SetRedraw(int on) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::WM_SETREDRAW, on != 0 ? 1 : 0, 0);
}

void Ze_RadioWin32::SetFont(osl::HFONT font) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::WM_SETFONT, reinterpret_cast<osl::WPARAM>(font), 0);
}

void Ze_RadioWin32::Move(const osl::RECT& rect) {
    data.left = rect.left;
    data.top = rect.top;
    data.width = rect.right - rect.left;
    data.height = rect.bottom - rect.top;
    if (m_window != nullptr)
        osl::MoveWindow(m_window, data.left, data.top, data.width, data.height, osl::TRUE);
}

void Ze_RadioWin32::Show(int on) {
    if (m_window != nullptr)
        osl::ShowWindow(m_window, on != 0 ? osl::SW_SHOW : osl::SW_HIDE);
}

void Ze_RadioWin32::Enable(int on) {
    if (m_window != nullptr)
        osl::EnableWindow(m_window, on != 0 ? osl::TRUE : osl::FALSE);
}

void Ze_RadioWin32::Invalidate(int erase) {
    if (m_window != nullptr)
        osl::InvalidateRect(m_window, nullptr, erase != 0 ? osl::TRUE : osl::FALSE);
}

void Ze_RadioWin32::SetFocus() {
    if (m_window != nullptr)
        osl::SetFocus(m_window);
}

void Ze_RadioWin32::SetCheck(int on) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::BM_SETCHECK, on != 0 ? osl::BST_CHECKED : osl::BST_UNCHECKED, 0);
}

void Ze_RadioWin32::InvalidateRect(osl::HWND window, const osl::RECT& rect) {
    osl::InvalidateRect(window, &rect, osl::TRUE);
}

bool Ze_RadioWin32::GroupLive() const {
    return m_group != nullptr && m_group->IsInit() == 0;
}

osl::LRESULT Ze_RadioWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    switch (message) {
    case osl::WM_SETFOCUS: OnFocusEntry(); return CallSystem(message, wParam, lParam);
    case osl::WM_KILLFOCUS: OnFocusExit(); return CallSystem(message, wParam, lParam);
    case osl::WM_KEYDOWN: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (!GroupLive())
            return answer;
        (void)m_group->FireDefaultKeyDownEvent(message, wParam, lParam);
        if (static_cast<int>(wParam) == osl::VK_LEFT)
            m_group->StepFocus(-1);
        else if (static_cast<int>(wParam) == osl::VK_RIGHT)
            m_group->StepFocus(1);
        return answer;
    }
    case osl::WM_RBUTTONDOWN:
    case osl::WM_MOUSEMOVE: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (GroupLive())
            ZeControlPointerEvent(*m_group, message, wParam, lParam);
        return answer;
    }
    case osl::WM_GETDLGCODE: return WantAllKeys(message, wParam, lParam);
    case osl::OCM_CTLCOLORSTATIC: return OnColor(reinterpret_cast<osl::HDC>(wParam));
    case osl::OCM_COMMAND:
        if (osl::HIWORD(wParam) == osl::BN_CLICKED) {
            OnClick();
            return 0;
        }
        break;
    default: break;
    }
    return CallDefault(message, wParam, lParam);
}

void Ze_RadioWin32::OnClick() {
    if (!GroupLive())
        return;
    Ze_Radio& group = *m_group;
    if (!m_focusFromOutside && group.GetValue() == data.code)
        return;
    const int oldIndex = group.GetIndex();
    const Ze_Variant before = group.GetValue();
    Ze_Result asked = group.FireOnRequestEdit(ZE_PROP_VALUE);
    if (asked.GetLastCode() != 0) {
        (void)group.SetValue(data.code);
        if (!(before == data.code))
            (void)group.SetValue(before);
        asked.AddMsg(ze_ErrCantChangeValue, group.GetComponentId());
        group.FireOnError(asked);
        return;
    }
    (void)group.SetValue(data.code);
    const Ze_Variant value = group.GetValue();
    ZeControlReport(group, group.FireOnChanged(ZE_PROP_VALUE, &value));
    Ze_VariantList args;
    args.Add(data.code);
    args.Add(Ze_Variant(data.dataText));
    args.Add(Ze_Variant(oldIndex));
    args.Add(Ze_Variant(group.GetIndex()));
    ZeControlReport(group, group.FireEvent(ZE_EVENT_ONCHANGED, &args, nullptr));
}

void Ze_RadioWin32::OnFocusEntry() {
    if (!GroupLive() || m_group->GetContext() == nullptr)
        return;
    Ze_Context* context = m_group->GetContext();
    if (context->GetFocusHandle() == m_group->GetGroupHandle()) {
        m_focusFromOutside = false;
    } else {
        context->SetFocusHandle(m_group->GetGroupHandle());
        m_focusFromOutside = true;
        ZeControlReport(*m_group, m_group->FireEvent(ZE_EVENT_ONFOCUS, nullptr, nullptr));
    }
    m_group->SetFocusedItem(m_group->PositionOf(this));
}

void Ze_RadioWin32::OnFocusExit() {
    if (!GroupLive() || m_group->GetContext() == nullptr)
        return;
    if (m_group->GetContext()->GetFocusHandle() == m_group->GetGroupHandle()) {
        m_focusFromOutside = true;
        ZeControlReport(*m_group, m_group->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
    }
}

osl::LRESULT Ze_RadioWin32::OnColor(osl::HDC hdc) {
    return m_group != nullptr ? ZeControlFormColor(*m_group, m_brush, hdc) : 0;
}
