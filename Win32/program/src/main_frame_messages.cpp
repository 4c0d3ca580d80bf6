// The main frame's program messages: busy counting, activation, reloads,
// the end of the image packages, copy data from other programs, and the
// hand-offs it shares with the other windows that receive request work.
#include <memory>

#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "ze_cachemng.h"
#include "ze_commparam.h"
#include "ze_main_frame_logic.h"
#include "ze_menu.h"
#include "ze_platformglobal.h"
#include "ze_variant.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

namespace {
// The copy-data record another program sends.
struct CopyDataRecord {
    osl::DWORD tag;
    osl::DWORD bytes;
    const void* data;
};
}  // namespace

Ze_MainFrameLogic::Ze_MainFrameLogic(Ze_MainFrameHost& host, Ze_DialupSettingsPrompt& prompt,
                                     Ze_DiallerLauncher& dialler, Ze_CacheMng* manager)
    : m_host(host), m_prompt(prompt), m_dialler(dialler), m_receiver(manager) {}

Ze_MainFrameLogic::~Ze_MainFrameLogic() = default;

bool Ze_MainFrameLogic::HandleMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, osl::LRESULT& answer) {
    answer = 0;
    switch (message) {
    case ZE_WM_PLATFORM_COMMSTATUS:
        CountBusy(static_cast<int>(wParam), reinterpret_cast<const Ze_CommParam*>(lParam));
        return true;
    case ZE_WM_PLATFORM_RELOAD: ReloadTo(reinterpret_cast<const Ze_Variant*>(lParam)); return true;
    case ZE_WM_PLATFORM_IMAGELOADED: OnImageLoaded(); return true;
    case ZE_WM_PLATFORM_RASDIALOG: answer = OnDialupDialog(wParam == 0 ? 1 : 0); return true;
    case ZE_WM_PLATFORM_AUTODIAL: answer = OnAutoDial(reinterpret_cast<Ze_Thread*>(lParam)); return true;
    case ZE_WM_PLATFORM_RASRESULT:
        OnDialupResult(wParam != 0 ? 1 : 0, reinterpret_cast<const Ze_RasResultRecord*>(lParam));
        answer = 1;
        return true;
    case osl::WM_COPYDATA: OnCopyData(reinterpret_cast<const void*>(lParam)); return true;
    case ZE_WM_PLATFORM_DIALUPTIMEOUT:
        if (m_dialThread == reinterpret_cast<Ze_Thread*>(lParam))
            m_dialThread = nullptr;
        return true;
    default: break;
    }
    if (!m_receiver.Handle(message, wParam, lParam, answer))
        return false;
    // The shared receiver answers a delivery with 1 and a callback with
    // its result, as the request pump does; the frame answers 0 to both.
    answer = 0;
    return true;
}

void Ze_MainFrameLogic::CountBusy(int busy, const Ze_CommParam* request) {
    const Ze_BusyCount::Edge edge = m_busy.Report(busy, Ze_BusyCount::IsShown(request));
    if (busy == 1 && m_busy.All() == 1) {
        m_tick = 0;
        m_pace = 1;
    }
    Ze_Win32Container* container = m_host.MainContainer();
    // Both edges leave the activation flag at 1, as the form's activation
    // is not restored by the end of a busy period.
    if (edge != Ze_BusyCount::Edge::none && container != nullptr)
        container->SetActivationFlag(1);
    if (edge == Ze_BusyCount::Edge::begins) {
        if (container != nullptr)
            container->OnCommunication(1);
        (void)osl::SetCapture(m_host.FrameWindow());
        if (container != nullptr)
            (void)container->SetWaitCursor(1);
        m_host.ShowBusy(true);
    } else if (edge == Ze_BusyCount::Edge::ends) {
        (void)osl::ReleaseCapture();
        if (container != nullptr) {
            (void)container->SetWaitCursor(0);
            container->OnCommunication(0);
        }
        m_host.ShowBusy(false);
    }
}

void Ze_MainFrameLogic::Activate(int state) {
    if (Ze_Win32Container* container = m_host.MainContainer(); container != nullptr)
        container->OnActivation(state != osl::WA_INACTIVE ? 1 : 0);
}

bool Ze_MainFrameLogic::ProgressTick() {
    if (m_tick != m_pace) {
        ++m_tick;
        return false;
    }
    m_pace += 2;
    m_tick = 0;
    return true;
}

void Ze_MainFrameLogic::ReloadTo(const Ze_Variant* url) {
    Ze_PlatformGlobal* application = m_host.Application();
    if (url != nullptr && application != nullptr)
        application->SetInitURL(url->ToString());
    Reload();
}

void Ze_MainFrameLogic::OnImageLoaded() {
    m_host.SetDefinitionReady(1);
    if (m_host.HasUnstartedView() != 0)
        Post(ZE_WM_PLATFORM_RELOAD);
}

// The text is read up to its first NUL, and never past the byte count.
void Ze_MainFrameLogic::OnCopyData(const void* record) {
    Ze_Win32Container* container = m_host.MainContainer();
    const auto* copy = static_cast<const CopyDataRecord*>(record);
    if (copy == nullptr || container == nullptr || container->GetForm() == nullptr)
        return;
    std::u16string text;
    const auto* bytes = static_cast<const unsigned char*>(copy->data);
    for (osl::DWORD at = 0; bytes != nullptr && at + 1 < copy->bytes; at += 2) {
        const auto unit = static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    container->OnCopyData(Ze_WString(text.c_str()), static_cast<int>(copy->bytes));
}

void Ze_MainFrameLogic::Close() {
    if (m_closed != 0)
        return;
    m_closed = 1;
    m_images.Forget();
    if (m_menu != nullptr)
        (void)m_menu->DestroyMenu();
    m_menu.reset();
    m_menuHandler.Clear();
    m_host.CloseDocument();
}

void Ze_MainFrameLogic::Post(osl::UINT message) {
    (void)osl::PostMessage(m_host.FrameWindow(), message, message == ZE_WM_PLATFORM_CLOSE ? 1 : 0, 0);
}
