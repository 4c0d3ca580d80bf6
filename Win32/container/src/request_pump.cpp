// The request pump's window class and procedure: busy counting by request,
// and the shared receiver for the other three hand-offs of request workers.
#include "ze_win32requestpump.h"

#include <algorithm>

#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "ze_commbase.h"
#include "ze_commparam.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

namespace {
constexpr char16_t kClassName[] = u"ZeRequestPump";

// Requests the user does not wait for are not counted busy.
bool IsCounted(const Ze_CommParam& request) {
    // A request counts when its waitCursor is exactly 1 and its requester, if it has one, answers
    // 0 to IsUserRequest; a request without a requester is judged by waitCursor alone.
    return request.waitCursor == 1 && (request.requester == nullptr || request.requester->IsUserRequest() == 0);
}
}  // namespace

Ze_Win32RequestPump::Ze_Win32RequestPump(Ze_CacheMng& manager) : m_receiver(&manager) {
    osl::WNDCLASS existing{};
    if (osl::GetClassInfo(nullptr, kClassName, &existing) == 0) {
        osl::WNDCLASS wc{};
        wc.lpfnWndProc = &Ze_Win32RequestPump::Procedure;
        wc.lpszClassName = kClassName;
        (void)osl::RegisterClass(&wc);
    }
    m_window = osl::CreateWindowEx(0, kClassName, u"", osl::WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // Until this is set, and again once the destructor has zeroed it, Procedure finds no pump and
    // uses DefWindowProc, so Handle never runs on a pump that is half made or half gone.
    if (m_window != nullptr)
        (void)osl::SetWindowLongPtr(m_window, osl::GWL_USERDATA, reinterpret_cast<osl::LONG_PTR>(this));
}

Ze_Win32RequestPump::~Ze_Win32RequestPump() {
    if (m_window == nullptr)
        return;
    (void)osl::SetWindowLongPtr(m_window, osl::GWL_USERDATA, 0);
    (void)osl::DestroyWindow(m_window);
}

osl::LRESULT Ze_Win32RequestPump::Procedure(osl::HWND window, osl::UINT message, osl::WPARAM wParam,
                                            osl::LPARAM lParam) {
    auto* pump = reinterpret_cast<Ze_Win32RequestPump*>(osl::GetWindowLongPtr(window, osl::GWL_USERDATA));
    if (pump == nullptr)
        return osl::DefWindowProc(window, message, wParam, lParam);
    return pump->Handle(message, wParam, lParam);
}

osl::LRESULT Ze_Win32RequestPump::Handle(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // The busy state travels in wParam and the request in lParam. The answer is 1 even when the
    // request is null, which is then simply not counted.
    if (message == ZE_WM_PLATFORM_COMMSTATUS) {
        if (auto* request = reinterpret_cast<Ze_CommParam*>(lParam); request != nullptr)
            CountBusy(*request, static_cast<int>(wParam));
        return 1;
    }
    osl::LRESULT answer = 0;
    if (m_receiver.Handle(message, wParam, lParam, answer))
        return answer;
    return osl::DefWindowProc(m_window, message, wParam, lParam);
}

// The container hears only about the change between idle and busy. With serials 7 and 8: 7 starts
// and OnCommunication(1) is called, 8 starts and 7 ends silently, then 8 ends, the list is empty
// and OnCommunication(0) is called.
void Ze_Win32RequestPump::CountBusy(Ze_CommParam& request, int busy) {
    if (!IsCounted(request))
        return;
    // The serial is kept rather than the address, since a freed request's address may be taken by
    // a later one.
    const unsigned long serial = request.GetSerial();
    const auto found = std::find(m_busy.begin(), m_busy.end(), serial);
    // The cast gives null for a missing or different kind of context; the request is still
    // counted, only the notice is left out.
    auto* container = dynamic_cast<Ze_Win32Container*>(request.windowContext);
    if (busy != 0) {
        if (found != m_busy.end())
            return;
        m_busy.push_back(serial);
        if (m_busy.size() == 1 && container != nullptr)
            container->OnCommunication(1);
        return;
    }
    // An end without a matching start is ignored, so it cannot trigger a second idle notice.
    if (found == m_busy.end())
        return;
    m_busy.erase(found);
    if (m_busy.empty() && container != nullptr)
        container->OnCommunication(0);
}
