// The popup's window messages: notifications reflected to their controls,
// its own requests' hand-offs and busy counting, closing with the unload
// script's consent, reload, the size lock, painting, timers and the end of
// the window.
#include <thread>

#include "osl/ui/input.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "osl/ui/thread_task.h"
#include "ze_cachemng.h"
#include "ze_commparam.h"
#include "ze_component_tables.h"
#include "ze_context_codes.h"
#include "ze_context_ref.h"
#include "ze_platformdialog.h"
#include "ze_win32messages.h"

namespace {
constexpr osl::WPARAM kCloseCommand = 0xF060;
constexpr osl::WPARAM kCommandMask = 0xFFF0;
}  // namespace

// A close asked for while the unload runs (its handler pumps messages) is
// left to the unload already running, which decides.
bool Ze_PlatformDialog::UnloadAgrees() {
    if (m_unloadRunning)
        return false;
    m_unloadRunning = true;
    const bool agrees = m_container.EndScriptServcie().GetLastCode() != -1;
    m_unloadRunning = false;
    return agrees;
}

// The destruction runs from a task of the loop, never inside the release of
// the popup's own kept ends; the task finds the popup again by its
// container, so a popup gone meanwhile is passed over.
void Ze_PlatformDialog::EndWindow() {
    if (!m_container.HasFramesOnStack()) {
        EndForm();
        (void)DestroyWindow();
        return;
    }
    if (m_endWaits)
        return;
    m_endWaits = true;
    StopRequests();
    (void)ShowWindow(osl::SW_HIDE);
    m_container.Withdraw();
    m_container.EndWhenUnwound([this, container = Ze_ContextRef(m_container)] {
        (void)osl::PostThreadTask(std::this_thread::get_id(), [this, container] {
            if (container.Get() == nullptr)
                return;
            m_endWaits = false;
            EndWindow();
        });
    });
}

// A close the form agreed to stops its script at once, as it does a closed
// sub-form's: a handler that closed the popup and then pumps messages (Idle,
// a box, a modal Dialog) does not go on after the popup's unload.
void Ze_PlatformDialog::OnPlatformClose(osl::WPARAM wParam) {
    if (!UnloadAgrees())
        return;
    m_container.StopScript();
    if (m_modal == 1)
        EndModal(wParam == 1 ? osl::IDOK : osl::IDCANCEL);
    else
        EndWindow();
}

void Ze_PlatformDialog::OnReload(osl::LPARAM lParam) {
    const auto* given = reinterpret_cast<const Ze_Variant*>(lParam);
    const Ze_WString url = given != nullptr ? given->ToString() : m_request.url;
    if (HasEnded() || !UnloadAgrees())
        return;
    StopRequests();
    StartDownload(url);
}

void Ze_PlatformDialog::StopRequests() {
    if (Ze_CacheMng* manager = CacheManager(); manager != nullptr)
        manager->Stop(&m_container, 0);
}

void Ze_PlatformDialog::OnCommStatus(osl::WPARAM wParam, osl::LPARAM lParam) {
    const auto* request = reinterpret_cast<const Ze_CommParam*>(lParam);
    switch (m_busy.Report(static_cast<int>(wParam), Ze_BusyCount::IsShown(request))) {
    case Ze_BusyCount::Edge::begins:
        (void)osl::SetCapture(m_hWnd);
        (void)m_container.SetWaitCursor(1);
        break;
    case Ze_BusyCount::Edge::ends:
        (void)osl::ReleaseCapture();
        (void)m_container.SetWaitCursor(0);
        break;
    case Ze_BusyCount::Edge::none: break;
    }
}

// The window snaps back to the form's size plus the frame.
void Ze_PlatformDialog::OnSizeLock() {
    osl::SIZE wanted{};
    if (!WantedOuterSize(wanted))
        return;
    osl::RECT window{};
    GetWindowRect(&window);
    if (window.right - window.left == wanted.cx && window.bottom - window.top == wanted.cy)
        return;
    (void)MoveWindow(osl::RECT{window.left, window.top, window.left + wanted.cx, window.top + wanted.cy});
    Ze_VariantList args;
    args.Add(Ze_Variant(static_cast<int>(wanted.cx)));
    args.Add(Ze_Variant(static_cast<int>(wanted.cy)));
    Ze_FireFormEvent(m_container.GetForm(), ZE_EVENT_ONSIZE, &args, false);
}

// The requests of the popup and its form go with the window, which would
// have taken their hand-offs and releases: none stays in the list.
void Ze_PlatformDialog::EndForm() {
    if (m_formEnded)
        return;
    m_formEnded = true;
    if (Ze_CacheMng* manager = CacheManager(); manager != nullptr) {
        manager->Stop(&m_container, 0);
        manager->KillThread(&m_container);
        manager->EndRequests(static_cast<const Ze_CommBase*>(this));
        manager->EndRequests(&m_container);
        // The sub-forms inside the popup hand their replies over through
        // its container too, which goes next.
        manager->EndRequestsOfWindow(&m_container);
    }
    m_container.GetPopupList().CloseAll();
    (void)m_container.FreeContainer();
    // The popup no longer answers to its form id.
    if (Ze_Context* opener = m_opener.Get(); opener != nullptr && !opener->IsBeingFreed())
        opener->RenewNamesWithin();
}

osl::LRESULT Ze_PlatformDialog::WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    osl::LRESULT answer = 0;
    if (Ze_ReflectNotification(m_hWnd, message, wParam, lParam, answer) ||
        Ze_HandleContainerMessage(message, wParam, lParam, answer) ||
        m_receiver.Handle(message, wParam, lParam, answer) || RelayDialup(message, wParam, lParam, answer) ||
        HandleFormMessage(message, wParam, lParam, answer))
        return answer;
    switch (message) {
    case ZE_WM_PLATFORM_CLOSE: OnPlatformClose(wParam); return 0;
    case ZE_WM_PLATFORM_RELOAD: OnReload(lParam); return 0;
    case ZE_WM_PLATFORM_COMMSTATUS: OnCommStatus(wParam, lParam); return 0;
    case osl::WM_CLOSE:
        if (!UnloadAgrees())
            return 0;
        if (m_modal == 0) {
            EndWindow();
            return 0;
        }
        break;
    case osl::WM_SYSCOMMAND:
        if ((wParam & kCommandMask) == kCloseCommand && !UnloadAgrees())
            return 0;
        break;
    case osl::WM_SIZE: OnSizeLock(); break;
    case osl::WM_TIMER: m_container.OnTimerTick(static_cast<int>(wParam)); return 0;
    case osl::WM_PAINT: {
        osl::PAINTSTRUCT paint{};
        osl::HDC hdc = osl::BeginPaint(m_hWnd, &paint);
        if (hdc != nullptr)
            m_container.DrawComponents(hdc, 0, 0);
        (void)osl::EndPaint(m_hWnd, &paint);
        return 0;
    }
    case osl::WM_DESTROY: OnWindowDestroy(); break;
    default: break;
    }
    return osl::CDialog::WindowProc(message, wParam, lParam);
}
