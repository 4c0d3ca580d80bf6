// CMainFrame: the program's main window. A framework frame that holds the
// command bar, the form view and, while requests run, the status bar with
// the progress bar, and that carries the
// main frame's logic (the requester of the application definition and the
// receiver of every worker's hand-off). The frame lends the logic its
// window, the document's container and the program's settings, and it is
// at the same time the command bar's frame, the About box's host, the
// dial-up settings prompt and the dial-up program's starter.
#pragma once

#include <memory>

#include "about_dialog.h"
#include "message_bar.h"
#include "osl/appfw/frame_wnd.h"
#include "osl/dialup/dialler.h"
#include "progress_bar.h"
#include "start_pending.h"
#include "ze_cecommandbar.h"
#include "ze_main_frame_host.h"
#include "ze_main_frame_logic.h"

class CDoc;
class Ze_AldervaneProgram;

class CMainFrame : public osl::CFrameWnd,
                   public Ze_MainFrameHost,
                   public Ze_CommandBarFrame,
                   public Ze_AboutHost,
                   public Ze_DialupSettingsPrompt,
                   public Ze_DiallerLauncher {
public:
    explicit CMainFrame(Ze_AldervaneProgram& program);
    ~CMainFrame() override;

    // The program's own end: the document closes while the view draws
    // nothing, so the screen keeps the form as last shown, then the window
    // goes.
    void EndProgram();

    // The requester of the application definition and image packages.
    Ze_CommBase& Requester() noexcept { return m_logic; }
    const Ze_MainFrameLogic& Logic() const noexcept { return m_logic; }

    // Ze_MainFrameHost
    osl::HWND FrameWindow() override { return m_hWnd; }
    osl::HWND ViewWindow() override;
    Ze_Win32Container* MainContainer() override;
    Ze_PlatformGlobal* Application() override;
    Ze_PlatformGlobalMng* Process() override;
    void SetDefinitionReady(int ready) override;
    void ApplyXmlFormat(int xmlFormat) override;
    void ApplyFont() override;
    void ApplyCacheControl() override;
    void ShowBusy(bool busy) override;
    bool InstallMenuBar(Ze_Menu& menu) override;
    int HasUnstartedView() override;
    void InitialUpdate() override;
    void CloseDocument() override;
    void StartFailed() override;

    // Ze_CommandBarFrame
    osl::HMENU GetAssociatedMenu() const override { return m_associatedMenu; }
    void AssociateMenu(osl::HMENU menu) override { m_associatedMenu = menu; }
    void DelayRecalcLayout() override;

    // Ze_AboutHost
    bool GetAboutSettings(Ze_AboutSettings* settings) const override;
    osl::HBITMAP CreateBitmap(const Ze_WString& id) override;
    void DestroyBitmap(osl::HBITMAP bitmap) override;

    // Ze_DialupSettingsPrompt and Ze_DiallerLauncher
    bool Prompt(osl::HWND owner, int& autoDial, Ze_WString& entry) override;
    osl::DWORD Launch(const std::vector<Ze_WString>& arguments) override;

    osl::BOOL OnCmdMsg(osl::UINT id, int code) override;
    osl::BOOL OnUpdateCmdUI(osl::CCmdUI& state) override;
    // The first time also moves the frame's menu onto the command bar.
    void InitialUpdateFrame(osl::CDocument* document, osl::BOOL makeVisible) override;

protected:
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    int OnCreate(const osl::CREATESTRUCT* create) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    CDoc* ActiveDoc() const;
    void ReportWindowRect();
    // False when the system command is to be ignored.
    bool AllowSystemCommand(osl::WPARAM command);
    void ShowAbout();
    void ReleaseFont();
    void AddCommands();

    Ze_AldervaneProgram& m_program;
    // The dial-up program runs on a thread of its own that posts to this
    // window: it goes before the window does.
    osl::Dialler m_dialler;
    ZeCeCommandBar m_commandBar;
    // Shown below the view while requests run; the progress bar sits in it.
    CMessageBar m_messageBar;
    CProgressBar m_progressBar;
    Ze_StartPending m_busyPending;
    Ze_MainFrameLogic m_logic;
    osl::HMENU m_associatedMenu = nullptr;
    void* m_font = nullptr;
};
