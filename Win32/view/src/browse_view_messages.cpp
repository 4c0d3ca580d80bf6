// The main view's messages: notifications reflected to their controls, key
// rules before dispatch, and the view's own messages turned into the form's
// events (keys, timers, size, mouse, focus).
#include "osl/ui/input.h"
#include "ze_browseview.h"
#include "ze_component.h"
#include "ze_component_tables.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

osl::BOOL Ze_BrowseView::PreTranslateMessage(osl::MSG* message) {
    if (message == nullptr || m_hWnd == nullptr)
        return osl::FALSE;
    return m_keys.PreTranslate(m_hWnd, Container(), *message) == Ze_FormKeys::Outcome::Consumed ? osl::TRUE
                                                                                                : osl::FALSE;
}

osl::LRESULT Ze_BrowseView::WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    osl::LRESULT answer = 0;
    if (Ze_ReflectNotification(m_hWnd, message, wParam, lParam, answer))
        return answer;
    if (Ze_HandleContainerMessage(message, wParam, lParam, answer))
        return answer;
    if (HandleFormMessage(message, wParam, lParam, answer))
        return answer;
    return osl::CFormView::WindowProc(message, wParam, lParam);
}

bool Ze_BrowseView::HandleFormMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, osl::LRESULT& answer) {
    Ze_Win32Container* container = Container();
    switch (message) {
    case osl::WM_KEYDOWN: FireKeyDown(wParam); return false;
    case osl::WM_TIMER:
        // Timers exist only while a form runs them.
        if (container != nullptr)
            container->OnTimerTick(static_cast<int>(wParam));
        answer = 0;
        return true;
    case osl::WM_LBUTTONDOWN:
    case osl::WM_LBUTTONUP:
    case osl::WM_MOUSEMOVE: FireMouse(message, lParam); return false;
    case osl::WM_RBUTTONDOWN:
    case osl::WM_RBUTTONUP: answer = 0; return true;
    case osl::WM_CTLCOLORDLG:
    case osl::WM_CTLCOLORSCROLLBAR:
        if (osl::HBRUSH brush = FormColours(message, reinterpret_cast<osl::HDC>(wParam)); brush != nullptr) {
            answer = reinterpret_cast<osl::LRESULT>(brush);
            return true;
        }
        return false;
    case osl::WM_ERASEBKGND: answer = 1; return EraseBackground(reinterpret_cast<osl::HDC>(wParam));
    case osl::WM_SETFOCUS: OnViewSetFocus(); return false;
    case osl::WM_KILLFOCUS: OnViewKillFocus(reinterpret_cast<osl::HWND>(wParam)); return false;
    case osl::WM_MOVE: OnViewMove(); return false;
    case osl::WM_SIZE:
        answer = osl::CFormView::WindowProc(message, wParam, lParam);
        OnViewSize(osl::LOWORD(lParam), osl::HIWORD(lParam));
        return true;
    default: return false;
    }
}

void Ze_BrowseView::FireKeyDown(osl::WPARAM key) {
    Ze_Component* form = Form();
    if (form == nullptr)
        return;
    Ze_Component* sender = Ze_KeyEventSender(m_hWnd, Container(), m_keys.GetKeyWindow());
    if (sender == nullptr)
        return;
    Ze_Variant senderObject;
    senderObject.SetObject(sender->GetContext(), sender, sender);
    Ze_FireFormKeyDown(form, senderObject, key, m_keys.IsAltDown());
}

// A new size resets the range; once started, the form hears OnSize and the
// range follows the form's extent.
void Ze_BrowseView::OnViewSize(int width, int height) {
    SetScrollSizes(osl::SIZE{0, 0});
    if (m_started != 1)
        return;
    if (Ze_Component* form = Form(); form != nullptr) {
        Ze_VariantList args;
        args.Add(Ze_Variant(width));
        args.Add(Ze_Variant(height));
        (void)form->FireEvent(ZE_EVENT_ONSIZE, &args, nullptr);
    }
    // Scroll bars that came or went while the size was handled changed the
    // client area again: the range follows the area as it is now.
    if (Container() != nullptr && m_host.IsDefinitionReady() == 1) {
        osl::RECT client{};
        GetClientRect(&client);
        FitScrollRange(client.right, client.bottom);
    }
}
