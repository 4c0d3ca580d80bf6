// The popup's keys and form events: the shared key rules before dispatch,
// and its own mouse, key, move, activation and focus messages as the form's
// events, its colour answers and the dial-up messages it passes on.
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "ze_cachemng.h"
#include "ze_component.h"
#include "ze_component_tables.h"
#include "ze_platformdialog.h"
#include "ze_platformglobal.h"
#include "ze_win32messages.h"

namespace {
constexpr osl::WPARAM kInactive = 0;
}  // namespace

osl::BOOL Ze_PlatformDialog::PreTranslateMessage(osl::MSG* message) {
    if (message == nullptr || m_hWnd == nullptr ||
        (message->hwnd != m_hWnd && osl::IsChild(m_hWnd, message->hwnd) == 0))
        return osl::FALSE;
    switch (m_keys.PreTranslate(m_hWnd, &m_container, *message)) {
    case Ze_FormKeys::Outcome::Consumed: return osl::TRUE;
    case Ze_FormKeys::Outcome::NotTaken: return osl::IsDialogMessage(m_hWnd, message);
    case Ze_FormKeys::Outcome::KeyNotTaken:
    case Ze_FormKeys::Outcome::Declined: break;
    }
    return osl::FALSE;
}

void Ze_PlatformDialog::StopAllRequests() {
    if (Ze_CacheMng* manager = CacheManager(); manager != nullptr)
        manager->Stop(nullptr, 1);
}

void Ze_PlatformDialog::TakeFormColours() {
    Ze_Component* form = m_container.GetForm();
    if (form == nullptr)
        return;
    if (form->GetEnable() != 0)
        m_background.Take(static_cast<osl::COLORREF>(form->GetRealBKColor()),
                          static_cast<osl::COLORREF>(form->GetRealColor()));
    else
        m_background.Take(static_cast<osl::COLORREF>(form->GetRealDisableBKColor()),
                          static_cast<osl::COLORREF>(form->GetRealDisableColor()));
}

// The key's sender is named by its id: a component's, the form's for the
// popup itself, else empty.
void Ze_PlatformDialog::FireKeyDown(osl::WPARAM key) {
    Ze_Component* form = m_container.GetForm();
    if (form == nullptr)
        return;
    Ze_Component* sender = Ze_KeyEventSender(m_hWnd, &m_container, m_keys.GetKeyWindow());
    const Ze_Variant senderId(sender != nullptr ? sender->GetID() : Ze_WString());
    Ze_FireFormKeyDown(form, senderId, key, m_keys.IsAltDown());
}

// The form's client origin: inside the dialog frame, below the caption
// when there is one.
void Ze_PlatformDialog::OnPopupMove() {
    Ze_Component* form = m_container.GetForm();
    if (form == nullptr)
        return;
    osl::RECT window{};
    GetWindowRect(&window);
    int top = window.top;
    if (m_request.options.title == 1)
        top += osl::GetSystemMetrics(osl::SM_CYCAPTION) + osl::GetSystemMetrics(osl::SM_CYDLGFRAME);
    Ze_VariantList args;
    args.Add(Ze_Variant(static_cast<int>(window.left + osl::GetSystemMetrics(osl::SM_CXDLGFRAME))));
    args.Add(Ze_Variant(top));
    Ze_FireFormEvent(form, ZE_EVENT_ONMOVE, &args, false);
}

void Ze_PlatformDialog::OnPopupActivate(osl::WPARAM state) {
    const bool inactive = osl::LOWORD(state) == kInactive;
    Ze_FireFormEvent(m_container.GetForm(), inactive ? ZE_EVENT_ONDEACTIVATE : ZE_EVENT_ONACTIVATE, nullptr, false);
    // As for the main form: 1 while the popup is not the active window.
    m_container.SetActivationFlag(inactive ? 1 : 0);
}

// Unlike the main view, the popup hands the keyboard focus on to the
// window the form's focus belongs in.
void Ze_PlatformDialog::OnPopupSetFocus() {
    Ze_Component* form = m_container.GetForm();
    if (form == nullptr)
        return;
    Ze_FireFormEvent(form, ZE_EVENT_ONFOCUS, nullptr, true);
    if (const osl::HWND focus = Ze_KeepFormFocus(m_hWnd, &m_container); focus != nullptr)
        (void)osl::SetFocus(focus);
}

void Ze_PlatformDialog::OnPopupKillFocus(osl::HWND gaining) {
    Ze_Component* form = m_container.GetForm();
    if (form == nullptr || Ze_IsInsideForm(m_hWnd, gaining))
        return;
    m_container.SetFocusHandle(nullptr);
    Ze_FireFormEvent(form, ZE_EVENT_ONKILLFOCUS, nullptr, true);
}

bool Ze_PlatformDialog::RelayDialup(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, osl::LRESULT& answer) {
    if (message != ZE_WM_PLATFORM_RASDIALOG && message != ZE_WM_PLATFORM_AUTODIAL &&
        message != ZE_WM_PLATFORM_DIALUPTIMEOUT)
        return false;
    const osl::HWND main = m_shell.mainWindow;
    // Without a main window no dialling starts: the settings are not
    // confirmed and no worker waits.
    answer = message == ZE_WM_PLATFORM_RASDIALOG ? -1 : 0;
    if (main != nullptr && main != m_hWnd && osl::IsWindow(main) != 0)
        answer = osl::SendMessage(main, message, wParam, lParam);
    return true;
}

bool Ze_PlatformDialog::HandleFormMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam,
                                          osl::LRESULT& answer) {
    switch (message) {
    case osl::WM_KEYDOWN: FireKeyDown(wParam); return false;
    case osl::WM_LBUTTONDOWN:
    case osl::WM_LBUTTONUP:
    case osl::WM_MOUSEMOVE: Ze_FireFormMouse(m_container.GetForm(), message, lParam); return false;
    case osl::WM_MOVE: OnPopupMove(); return false;
    case osl::WM_ACTIVATE:
        answer = osl::CDialog::WindowProc(message, wParam, lParam);
        OnPopupActivate(wParam);
        return true;
    case osl::WM_SETFOCUS: OnPopupSetFocus(); return false;
    case osl::WM_KILLFOCUS: OnPopupKillFocus(reinterpret_cast<osl::HWND>(wParam)); return false;
    case osl::WM_CTLCOLORDLG:
    case osl::WM_CTLCOLORSCROLLBAR:
        if (m_background.Brush() == nullptr)
            return false;
        answer = reinterpret_cast<osl::LRESULT>(m_background.Brush());
        return true;
    default: return false;
    }
}
