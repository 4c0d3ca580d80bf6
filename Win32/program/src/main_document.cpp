// The program's document: the main form's end in its fixed order, and the
// application menu's routing once the frame has passed a message on.
#include "ze_main_document.h"

#include <vector>

#include "form_switch.h"
#include "osl/ui/msgbox.h"
#include "ze_cachemng.h"
#include "ze_codepage.h"
#include "ze_menuhandler.h"
#include "ze_msgview.h"
#include "ze_platformglobal.h"
#include "ze_win32container.h"

namespace {
// The question whether the phone line in use should be stopped.
constexpr int kDisconnectQuestion = 101;

Ze_WString WindowTitle(osl::HWND window) {
    const int length = window != nullptr ? osl::GetWindowTextLength(window) : 0;
    if (length <= 0)
        return Ze_WString();
    std::vector<char16_t> text(static_cast<std::size_t>(length) + 1, 0);
    (void)osl::GetWindowText(window, text.data(), length + 1);
    return Ze_WString(text.data());
}
}  // namespace

Ze_MainDocument::Ze_MainDocument(const Ze_Win32Shell& shell, Ze_MainDocumentHost& host)
    : m_host(host), m_container(std::make_unique<Ze_Win32Container>(shell)) {}

Ze_MainDocument::~Ze_MainDocument() = default;

void Ze_MainDocument::CloseDocument() {
    if (m_container == nullptr)
        return;
    (void)m_container->EndScriptServcie();
    AskDisconnect();
    // Clear stops the workers and waits for them; none is killed.
    Ze_PlatformGlobal* application = m_container->GetPlatformGlobal();
    if (Ze_CacheMng* manager = application != nullptr ? application->GetCacheMng() : nullptr)
        manager->Clear();
    m_host.ClosePopups(*m_container);
    (void)m_container->FreeContainer();
    m_container.reset();
}

void Ze_MainDocument::AskDisconnect() {
    if (m_container == nullptr || m_container->CheckConnection(0).GetLastCode() != 0)
        return;
    Ze_WString question;
    (void)Ze_ErrorMsg().GetMsg(ZeGetLocaleCP(), question, kDisconnectQuestion);
    const osl::HWND frame = m_host.FrameWindow();
    if (osl::MessageBox(frame, question, WindowTitle(frame), osl::MB_OKCANCEL | osl::MB_ICONINFORMATION) == osl::IDOK)
        (void)m_container->Disconnect();
}

bool Ze_MainDocument::OnCmdMsg(unsigned commandId, int notification, const Ze_MenuHandler& applicationMenu,
                               int* enabled) {
    if (m_container == nullptr || applicationMenu.GetMenuItemList().Count() == 0)
        return false;
    const int position = applicationMenu.GetItemPosition(static_cast<int>(commandId));
    if (position < 0)
        return false;
    if (notification == -1) {
        if (enabled != nullptr)
            *enabled = applicationMenu.DoUpdateSelect(position, &m_container->GetMenu());
        return true;
    }
    if (notification != 0)
        return true;
    const char16_t* url = applicationMenu.DoSelect(position);
    Ze_PlatformGlobal* application = m_container->GetPlatformGlobal();
    if (url == nullptr || url[0] == 0 || application == nullptr)
        return true;
    const Ze_WString next(url);
    // The shown form ends as it does for a reload, and may refuse.
    if (!Ze_EndFormForNext(*m_container))
        return true;
    application->SetInitURL(next);
    m_container->Clear();
    m_host.InitialUpdate();
    return true;
}
