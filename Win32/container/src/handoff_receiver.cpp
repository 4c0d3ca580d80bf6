// The shared receiving side of the request hand-offs: each message is
// checked for a missing record before anything is called through it.
#include "ze_cachemng.h"
#include "ze_commparam.h"
#include "ze_protocoladp.h"
#include "ze_win32handoffreceiver.h"
#include "ze_win32messages.h"

bool Ze_Win32HandoffReceiver::Handle(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam,
                                     osl::LRESULT& answer) const {
    auto* request = reinterpret_cast<Ze_CommParam*>(lParam);
    switch (message) {
    case ZE_WM_PLATFORM_RUNMAINTHREAD:
        if (request != nullptr && m_manager != nullptr)
            m_manager->RunMainThread(request);
        answer = 1;
        return true;
    case ZE_WM_PLATFORM_DELETECOMMPARAM:
        // A request the manager has freed meanwhile (cleared, or stopped and
        // joined) is gone; its address may already hold another request.
        if (request != nullptr && m_manager != nullptr &&
            m_manager->IsLiveRequest(request, static_cast<unsigned long>(wParam)))
            (void)m_manager->DeleteCommParam(request);
        answer = 0;
        return true;
    case ZE_WM_PLATFORM_CALLBACK: {
        const auto* call = reinterpret_cast<const Ze_MainWndCall*>(lParam);
        answer = (call == nullptr || call->object == nullptr)
                     ? -1
                     : call->object->CallBackFromMainWnd(call->argument).GetLastCode();
        return true;
    }
    default: return false;
    }
}
