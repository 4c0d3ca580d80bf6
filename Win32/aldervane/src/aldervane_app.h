// CAldervaneApp: the program's application object. Its start-up installs
// pending updates, reads the settings and the command line, finds the
// application object of the start URL, loads the resource module with its
// splash, sets the request engine up for the device, makes the frame,
// document and view and asks for the application definition; its exit
// tears the platform library's process-wide state down, writes nothing,
// and answers the exit status (ze_exit_status.h).
#pragma once

#include <memory>

#include "aldervane_program.h"
#include "osl/appfw/win_app.h"
#include "start_pending.h"
#include "view_host.h"
#include "ze_cachemng.h"
#include "ze_platformdialogfactory.h"
#include "ze_program_profile.h"
#include "ze_program_settings.h"
#include "ze_start_splash.h"
#include "ze_versioncheck.h"
#include "ze_win32shell.h"

class CMainFrame;
class CDoc;

class CAldervaneApp : public osl::CWinApp, public Ze_AldervaneProgram {
public:
    CAldervaneApp();
    ~CAldervaneApp() override;

    osl::BOOL InitInstance() override;
    int ExitInstance() override;
    // The message's window and its parents up to the main window are
    // offered it as WM_FORWARDMSG first, so a control takes its own keys
    // before the view's key rules; then the framework's pre-translation.
    osl::BOOL PreTranslateMessage(osl::MSG* message) override;

    // The definition request on requester: the cached copy is read for the
    // version comparison, the default adapters made and the download
    // started. A result with messages when it cannot start.
    Ze_Result OpenStartXml(Ze_CommBase& requester);

    // Ze_AldervaneProgram
    Ze_PlatformGlobal* Application() override { return m_application; }
    Ze_Win32Container* MainContainer() const override;
    osl::SIZE ScreenSize() const override { return m_screen; }
    int DefinitionReady() const override { return m_definitionReady; }
    void SetDefinitionReady(int ready) override { m_definitionReady = ready; }
    void ApplyXmlFormat(int xmlFormat) override;
    void ApplyCacheControl() override;
    // The first form has arrived: the splash goes and start-up is over.
    void HideStartSplash() override {
        m_splash.Hide();
        m_startPending.End();
    }
    const Ze_Win32Shell& Shell() const override { return m_shell; }
    const Ze_MenuHandler* ApplicationMenu() const override;
    void StartFailed() override { m_startFailed = true; }

private:
    // Marks the start failed and answers FALSE for InitInstance.
    osl::BOOL NotStarted();
    // The settings into the request engine, the application and the shell.
    void ApplySettings();
    void ApplyDeviceIdentity();
    CMainFrame* Frame() const;
    CDoc* Document() const;
    void DestroyFrameWindow();

    Ze_ProgramProfile m_profile;
    Ze_StartSettings m_settings;
    // Makes the popups of Dialog and Open for every container (no state).
    Ze_PlatformDialogFactory m_popups;
    Ze_Win32Shell m_shell;
    Ze_PlatformGlobal* m_application = nullptr;
    Ze_VersionCheckPlatformGlobal m_cachedDefinition;
    Ze_CacheInitInfo m_cacheInitInfo;
    int m_definitionReady = 0;
    int m_cachedDefinitionValid = 0;
    // The application could not be started: the exit status says so.
    bool m_startFailed = false;
    Ze_ResourceModule m_resourceModule;
    Ze_StartSplash m_splash;
    Ze_StartPending m_startPending;
    Ze_AldervaneViewHost m_viewHost{*this};
    osl::SIZE m_screen{};
};
