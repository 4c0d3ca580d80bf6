// The form view's window class and procedure. The view's address lives in
// the window's user data, so one procedure serves every view.
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "ze_win32formview.h"
#include "ze_win32messages.h"

namespace {
constexpr char16_t kClassName[] = u"ZeFormView";
}  // namespace

// The window class is registered only when GetClassInfo does not find it, so a second view reuses
// the class the first one made. If the window cannot be created, m_window stays null, and the
// destructor and PreTranslate both test for that.
Ze_Win32FormView::Ze_Win32FormView(const Ze_WString& title, int width, int height) {
    osl::WNDCLASS existing{};
    if (osl::GetClassInfo(nullptr, kClassName, &existing) == 0) {
        osl::WNDCLASS wc{};
        wc.lpfnWndProc = &Ze_Win32FormView::Procedure;
        wc.lpszClassName = kClassName;
        (void)osl::RegisterClass(&wc);
    }
    m_window = osl::CreateWindowEx(0, kClassName, title, osl::WS_OVERLAPPED | osl::WS_CAPTION | osl::WS_VISIBLE, 0, 0,
                                   width, height, nullptr, nullptr, nullptr, nullptr);
    // This runs after CreateWindowEx has returned, so messages sent during creation still find no
    // view and Procedure gives them to DefWindowProc.
    if (m_window != nullptr)
        (void)osl::SetWindowLongPtr(m_window, osl::GWL_USERDATA, reinterpret_cast<osl::LONG_PTR>(this));
}

// The user data is cleared before the window is destroyed, so messages sent by DestroyWindow take
// the default path instead of reaching a view that is going away.
Ze_Win32FormView::~Ze_Win32FormView() {
    if (m_window == nullptr)
        return;
    (void)osl::SetWindowLongPtr(m_window, osl::GWL_USERDATA, 0);
    (void)osl::DestroyWindow(m_window);
}

bool Ze_Win32FormView::PreTranslate(const osl::MSG& message) {
    if (m_window == nullptr || (message.hwnd != m_window && osl::IsChild(m_window, message.hwnd) == 0))
        return false;
    // Declined, KeyNotTaken and NotTaken all become false here; the caller learns only whether the
    // message was used up.
    return m_keys.PreTranslate(m_window, m_container, message) == Ze_FormKeys::Outcome::Consumed;
}

osl::LRESULT Ze_Win32FormView::Procedure(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    auto* view = reinterpret_cast<Ze_Win32FormView*>(osl::GetWindowLongPtr(window, osl::GWL_USERDATA));
    if (view == nullptr)
        return osl::DefWindowProc(window, message, wParam, lParam);
    return view->Handle(message, wParam, lParam);
}

osl::LRESULT Ze_Win32FormView::Handle(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    osl::LRESULT answer = 0;
    if (Ze_ReflectNotification(m_window, message, wParam, lParam, answer))
        return answer;
    if (Ze_HandleContainerMessage(message, wParam, lParam, answer))
        return answer;
    if (message == osl::WM_TIMER && m_container != nullptr) {
        m_container->OnTimerTick(static_cast<int>(wParam));
        return 0;
    }
    // BeginPaint and EndPaint run even without a container, because a window whose update region
    // is never validated keeps getting WM_PAINT.
    if (message == osl::WM_PAINT) {
        osl::PAINTSTRUCT paint{};
        osl::HDC hdc = osl::BeginPaint(m_window, &paint);
        if (m_container != nullptr && hdc != nullptr)
            m_container->DrawComponents(hdc, 0, 0);
        (void)osl::EndPaint(m_window, &paint);
        return 0;
    }
    // The range is half open: WM_USER + 0xFF still goes to the handler, WM_USER + 0x100 does not.
    // With no handler set, these messages fall through to DefWindowProc.
    if (message >= osl::WM_USER && message < osl::WM_USER + 0x100 && m_handler)
        return m_handler(message, wParam, lParam);
    return osl::DefWindowProc(m_window, message, wParam, lParam);
}
