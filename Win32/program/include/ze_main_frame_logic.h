// Ze_MainFrameLogic: what the program's main frame does with the messages
// that workers, the containers and other programs send it, with the
// application definition and image packages it requests, and with the
// application menu's commands. The frame window owns one and hands it
// every message first; the logic reaches the window and the program only
// through Ze_MainFrameHost, so it runs without the framework.
#pragma once

#include <cstddef>
#include <memory>

#include "osl/ui/messages.h"
#include "osl/ui/window.h"
#include "ze_busy_count.h"
#include "ze_commbase.h"
#include "ze_imagepackagewalk.h"
#include "ze_main_frame_host.h"
#include "ze_menuhandler.h"
#include "ze_result.h"
#include "ze_variant.h"
#include "ze_win32handoffreceiver.h"

class Ze_CacheMng;
class Ze_Menu;
class Ze_Thread;

// Posted by the frame to itself once the image packages are handled.
inline constexpr osl::UINT ZE_WM_PLATFORM_IMAGELOADED = osl::WM_USER + 4;
// The dial-up program's report (wParam non-zero when connected, lParam a
// Ze_RasResultRecord*).
inline constexpr osl::UINT ZE_WM_PLATFORM_RASRESULT = osl::WM_USER - 2;

// The dial-up program's report: the outcome's error code at byte 12 and the
// entry name, NUL-terminated UTF-16, from byte 16.
struct Ze_RasResultRecord {
    osl::DWORD reserved[3];
    osl::DWORD error;
    char16_t entryName[21];
};
static_assert(sizeof(osl::DWORD) == 4 && offsetof(Ze_RasResultRecord, error) == 12 &&
              offsetof(Ze_RasResultRecord, entryName) == 16);

// The message box text for a dial-up error code.
Ze_WString Ze_RasResultText(osl::DWORD error);

class Ze_MainFrameLogic : public Ze_CommBase {
public:
    // The host, prompt and launcher must outlive the logic. manager owns the
    // requests handed over; null when the process has none.
    Ze_MainFrameLogic(Ze_MainFrameHost& host, Ze_DialupSettingsPrompt& prompt, Ze_DiallerLauncher& dialler,
                      Ze_CacheMng* manager);
    ~Ze_MainFrameLogic();
    Ze_MainFrameLogic(const Ze_MainFrameLogic&) = delete;
    Ze_MainFrameLogic& operator=(const Ze_MainFrameLogic&) = delete;

    // Serves one of the frame's program messages; true when message was
    // one, with its answer in answer.
    bool HandleMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, osl::LRESULT& answer);

    // The definition ("OrvaMain") or an image package ("OrvaImage") arrived.
    void SetStream(Ze_CommParam* request) override;
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}

    // The frame's window became active (state WA_ACTIVE or WA_CLICKACTIVE)
    // or inactive (WA_INACTIVE): the main form hears of it.
    void Activate(int state);
    // Ends the form's script and reopens the application's initial URL.
    void Reload();
    // An application menu command (notification 0) or its update
    // (notification -1, enabled answers the item's state); true when handled.
    bool OnCmdMsg(unsigned commandId, int notification, int* enabled);
    // A timer tick of the progress bar: true when the bar steps. Each step
    // waits two ticks longer than the one before, from the start of every
    // busy period, so a long wait slows the bar instead of filling it.
    bool ProgressTick();
    // The frame's end: menu freed, document closed; later calls do nothing.
    void Close();

    const Ze_BusyCount& GetBusy() const noexcept { return m_busy; }
    const Ze_MenuHandler& GetMenuHandler() const noexcept { return m_menuHandler; }
    Ze_Menu* GetMenu() const noexcept { return m_menu.get(); }
    int IsClosed() const noexcept { return m_closed; }

private:
    void CountBusy(int busy, const Ze_CommParam* request);
    void ReloadTo(const Ze_Variant* url);
    void OnImageLoaded();
    osl::LRESULT OnDialupDialog(int fromConnect);
    osl::LRESULT OnAutoDial(Ze_Thread* waiting);
    void OnDialupResult(int connected, const Ze_RasResultRecord* record);
    void OnCopyData(const void* record);
    void ApplyDefinition(Ze_CommParam& request);
    void ApplyImagePackage(Ze_CommParam& request);
    void BuildMenu();
    // Requests the application's next image package with the frame as
    // requester; posts the end of the images when none is left. False (reported through the form) when one cannot start
    // while the program has a main container.
    bool RequestNextImages();
    // The main form's OnError with the source "Aldervane".
    void ReportError(Ze_Result& result);
    // Reports a failed request or definition through the form and ends.
    void FailAndClose(Ze_CommParam& request, Ze_Result& result);
    // The application could not be started: the host hears of it and the
    // program ends.
    void EndFailedStart();
    void Post(osl::UINT message);
    // Runs a menu item's url: a script, an expression or a new initial URL.
    void RunMenuUrl(const Ze_WString& url);

    Ze_MainFrameHost& m_host;
    Ze_DialupSettingsPrompt& m_prompt;
    Ze_DiallerLauncher& m_dialler;
    Ze_Win32HandoffReceiver m_receiver;
    Ze_MenuHandler m_menuHandler;
    std::unique_ptr<Ze_Menu> m_menu;
    Ze_BusyCount m_busy;
    Ze_Thread* m_dialThread = nullptr;
    // The application's image packages, fetched one after another.
    Ze_ImagePackageWalk m_images;
    int m_tick = 0;
    int m_pace = 1;
    int m_closed = 0;
};
