// The main frame's window side: creation of its bars, the window and
// system messages, the built-in commands and what the frame lends to the
// main frame's logic, the command bar, the About box and the dial-up.
#include "main_frame.h"

#include "aldervane_program.h"
#include "dialup_entry_dialog.h"
#include "document.h"
#include "osl/appfw/win_app.h"
#include "osl/controls/command_bar.h"
#include "osl/ui/menu.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "web_link_opener.h"
#include "ze_browseview.h"
#include "ze_cachemng.h"
#include "ze_imageitemlist.h"
#include "ze_menu.h"
#include "ze_platformglobal.h"
#include "ze_program_resources.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

namespace {

constexpr osl::WPARAM kRestoreByCaption = 0xF122;
constexpr osl::WPARAM kSystemClose = 0xF060;
constexpr int kProgressSteps = 100;
constexpr osl::UINT_PTR kProgressTimer = 0x5A01;
constexpr osl::UINT kProgressTickMs = 250;

}  // namespace

CMainFrame::CMainFrame(Ze_AldervaneProgram& program)
    : m_program(program),
      m_progressBar([this] { return m_messageBar.GetSafeHwnd() != nullptr ? &m_messageBar : nullptr; }),
      m_logic(*this, *this, *this, GetPlatformGlobalMng()->GetCacheMng()) {
    m_commandBar.SetFrame(this);
    AddCommands();
}

CMainFrame::~CMainFrame() {
    m_dialler.Wait();
    DestroyWindow();
}

void CMainFrame::AddCommands() {
    using namespace ze_program_command;
    AddCommand(kDisconnect, [this] {
        if (CDoc* doc = ActiveDoc(); doc != nullptr)
            doc->Main().AskDisconnect();
    });
    AddCommandUpdate(kDisconnect, [this](osl::CCmdUI& state) {
        Ze_Win32Container* container = MainContainer();
        state.Enable(container != nullptr && container->CheckConnection(0).GetLastCode() == 0);
    });
    // Enabled, with no action of their own.
    for (const osl::UINT id : {kReload, kLogView, kSourceView, kUpdate})
        AddCommand(id, [] {});
    AddCommand(kStop, [] {
        if (Ze_CacheMng* manager = GetPlatformGlobalMng()->GetCacheMng(); manager != nullptr)
            (void)manager->Stop(nullptr, 1);
    });
    AddCommand(osl::ID_APP_ABOUT, [this] { ShowAbout(); });
    AddCommand(osl::ID_APP_EXIT, [this] { (void)PostMessage(osl::WM_CLOSE); });
}

CDoc* CMainFrame::ActiveDoc() const {
    return dynamic_cast<CDoc*>(GetActiveDocument());
}

int CMainFrame::OnCreate(const osl::CREATESTRUCT* create) {
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    constexpr osl::DWORD style = osl::WS_CHILD | osl::WS_VISIBLE | osl::CBRS_ALIGN_TOP | osl::CBRS_BORDER_BOTTOM;
    if (m_commandBar.Create(m_hWnd, style, osl::AFX_IDW_TOOLBAR) == 0)
        return -1;
    AddControlBar(&m_commandBar);
    if (m_messageBar.Create(m_hWnd, osl::AFX_IDW_STATUS_BAR) != 0)
        SetStatusBar(&m_messageBar);
    (void)m_progressBar.Create(u"", kProgressSteps, kProgressSteps, 0, 0);
    return 0;
}

// The status bar shows, with the progress bar starting over, for as long as
// the busy state lasts; the timer paces the bar. A busy program is not idle:
// its replies come from worker threads.
void CMainFrame::ShowBusy(bool busy) {
    if (m_messageBar.GetSafeHwnd() == nullptr)
        return;
    if (busy) {
        m_busyPending.Begin();
        (void)m_progressBar.SetPos(0);
        (void)m_messageBar.ShowWindow(osl::SW_SHOW);
        RecalcLayout();
        (void)osl::SetTimer(m_hWnd, kProgressTimer, kProgressTickMs, nullptr);
        return;
    }
    // The bar goes with the status bar; clearing it would pause the
    // program at the end of every busy period.
    (void)osl::KillTimer(m_hWnd, kProgressTimer);
    (void)m_messageBar.ShowWindow(osl::SW_HIDE);
    RecalcLayout();
    m_busyPending.End();
}

osl::LRESULT CMainFrame::WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    osl::LRESULT answer = 0;
    if (message == ZE_WM_PLATFORM_CLOSE) {
        // Taken from a loop inside the form's script, or a popup's (Close,
        // then Idle or a box): the window, and the form with it, goes once
        // that script has returned. The form ends before the windows do, as at any other
        // end of the program: its components destroy their own windows,
        // and its popups end with it.
        Ze_Win32Container* container = MainContainer();
        if (container != nullptr && container->HasFramesOnStack())
            container->EndWhenUnwound(
                [window = m_hWnd] { (void)osl::PostMessage(window, ZE_WM_PLATFORM_CLOSE, 1, 0); });
        else
            EndProgram();
        return 0;
    }
    if (m_logic.HandleMessage(message, wParam, lParam, answer) ||
        Ze_HandleContainerMessage(message, wParam, lParam, answer))
        return answer;
    switch (message) {
    case osl::WM_TIMER:
        if (wParam == kProgressTimer && m_logic.ProgressTick())
            (void)m_progressBar.StepIt();
        break;
    case osl::WM_ACTIVATE: m_logic.Activate(osl::LOWORD(wParam)); break;
    case osl::WM_MOVE:
    case osl::WM_SIZE: ReportWindowRect(); break;
    case osl::WM_SYSCOMMAND:
        if (!AllowSystemCommand(wParam))
            return 0;
        // The menu key and Alt with a letter reach the menus on the
        // command bar, where a device frame shows its menu.
        if ((wParam & 0xFFF0) == osl::SC_KEYMENU) {
            (void)m_commandBar.OpenMenuFromKeyboard(static_cast<char16_t>(lParam));
            return 0;
        }
        break;
    default: break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CMainFrame::ReportWindowRect() {
    Ze_PlatformGlobal* application = Application();
    if (application == nullptr || m_hWnd == nullptr)
        return;
    osl::RECT rect{};
    GetWindowRect(&rect);
    application->SetwindowRect(rect.left, rect.top, rect.right, rect.bottom);
}

bool CMainFrame::AllowSystemCommand(osl::WPARAM command) {
    if (command == kRestoreByCaption)
        return GetPlatformGlobalMng()->GetResizeFlag() != 0;
    if (command == kSystemClose) {
        Ze_Win32Container* container = MainContainer();
        if (container != nullptr && container->EndScriptServcie().GetLastCode() == -1)
            return false;
    }
    return true;
}

// Messages still handled on the way out (a worker's last busy report, the
// paints of destroyed components) leave the frame and its view as they are.
void CMainFrame::EndProgram() {
    (void)SendMessage(osl::WM_SETREDRAW, osl::FALSE, 0);
    if (osl::CView* view = GetActiveView(); view != nullptr && view->GetSafeHwnd() != nullptr)
        (void)view->SendMessage(osl::WM_SETREDRAW, osl::FALSE, 0);
    m_dialler.Wait();
    m_logic.Close();
    DestroyWindow();
}

void CMainFrame::OnClose() {
    CloseDocument();
    CFrameWnd::OnClose();
}

// The window's end: the dial-up program's thread is joined while the
// window still exists, then the logic frees the menu and closes the
// document (once, however the end was reached).
void CMainFrame::OnDestroy() {
    m_dialler.Wait();
    m_logic.Close();
    ReleaseFont();
    CFrameWnd::OnDestroy();
}

osl::BOOL CMainFrame::OnCmdMsg(osl::UINT id, int code) {
    if (code == 0 && m_logic.OnCmdMsg(id, 0, nullptr))
        return osl::TRUE;
    return CFrameWnd::OnCmdMsg(id, code);
}

osl::BOOL CMainFrame::OnUpdateCmdUI(osl::CCmdUI& state) {
    int enabled = 1;
    if (m_logic.OnCmdMsg(state.m_nID, -1, &enabled))
        state.Enable(enabled != 0 ? osl::TRUE : osl::FALSE);
    return CFrameWnd::OnUpdateCmdUI(state);
}

// A device frame shows its menu on the command bar, not above it: the
// template's menu (the resource module's, else the program's own) becomes
// the bar's first buttons; the application's menu follows them.
void CMainFrame::InitialUpdateFrame(osl::CDocument* document, osl::BOOL makeVisible) {
    if (const osl::HMENU menu = osl::GetMenu(m_hWnd); menu != nullptr && m_commandBar.GetSafeHwnd() != nullptr) {
        (void)osl::SetMenu(m_hWnd, nullptr);
        (void)m_commandBar.InsertMenuBar(menu);
        RecalcLayout();
    }
    CFrameWnd::InitialUpdateFrame(document, makeVisible);
}

osl::HWND CMainFrame::ViewWindow() {
    osl::CView* view = GetActiveView();
    return view != nullptr ? view->GetSafeHwnd() : nullptr;
}

Ze_Win32Container* CMainFrame::MainContainer() {
    CDoc* doc = ActiveDoc();
    return doc != nullptr ? doc->Main().GetContainer() : nullptr;
}

Ze_PlatformGlobal* CMainFrame::Application() {
    return m_program.Application();
}

Ze_PlatformGlobalMng* CMainFrame::Process() {
    return GetPlatformGlobalMng();
}

void CMainFrame::SetDefinitionReady(int ready) {
    m_program.SetDefinitionReady(ready);
}

void CMainFrame::ApplyXmlFormat(int xmlFormat) {
    m_program.ApplyXmlFormat(xmlFormat);
}

void CMainFrame::ApplyCacheControl() {
    m_program.ApplyCacheControl();
}

void CMainFrame::ReleaseFont() {
    Ze_PlatformGlobal* application = Application();
    if (m_font != nullptr && application != nullptr)
        (void)application->DestroyFont(m_font);
    m_font = nullptr;
}

// The main container's default font from the process font cache becomes
// the frame's; the previous one goes back to the cache.
void CMainFrame::ApplyFont() {
    ReleaseFont();
    Ze_PlatformGlobal* application = Application();
    Ze_Win32Container* container = MainContainer();
    if (application == nullptr || container == nullptr || container->GetDefaultFontInfo() == nullptr)
        return;
    m_font = application->CreateFont(*container->GetDefaultFontInfo());
    (void)SendMessage(osl::WM_SETFONT, reinterpret_cast<osl::WPARAM>(m_font), 1);
}

bool CMainFrame::InstallMenuBar(Ze_Menu& menu) {
    if (m_commandBar.InsertMenuBar(menu.GetHMenu()) == 0)
        return false;
    if (m_commandBar.AddAdornments() == 0)
        return false;
    m_commandBar.SetBarStyle(osl::CBRS_TOOLTIPS | osl::CBRS_FLYBY | osl::CBRS_SIZE_FIXED);
    RecalcLayout();
    return true;
}

int CMainFrame::HasUnstartedView() {
    auto* view = dynamic_cast<Ze_BrowseView*>(GetActiveView());
    return view != nullptr && view->IsStarted() == 0 ? 1 : 0;
}

void CMainFrame::InitialUpdate() {
    if (osl::CDocument* doc = GetActiveDocument(); doc != nullptr)
        InitialUpdateFrame(doc, osl::TRUE);
}

void CMainFrame::CloseDocument() {
    if (CDoc* doc = ActiveDoc(); doc != nullptr)
        doc->Main().CloseDocument();
}

void CMainFrame::StartFailed() {
    m_program.StartFailed();
}

void CMainFrame::DelayRecalcLayout() {
    RecalcLayout();
}

bool CMainFrame::GetAboutSettings(Ze_AboutSettings* settings) const {
    Ze_PlatformGlobalMng* process = GetPlatformGlobalMng();
    if (m_program.Application() == nullptr || settings == nullptr)
        return false;
    settings->scroll = process->GetAboutScroll();
    settings->text = process->GetAboutString();
    settings->image = process->GetAboutImageID();
    settings->version = m_program.Application()->GetVersion();
    return true;
}

// The About box's image from the application's image list (its resource
// package); an id the list lacks is reported through the main form.
osl::HBITMAP CMainFrame::CreateBitmap(const Ze_WString& id) {
    Ze_PlatformGlobal* application = Application();
    Ze_ImageItemList* images = application != nullptr ? application->GetImageList() : nullptr;
    const osl::HBITMAP bitmap = images != nullptr ? images->CreateBitmap(id) : nullptr;
    if (bitmap == nullptr) {
        Ze_Result result;
        result.AddMsg(ze_ErrImageNotFound, id);
        if (Ze_Win32Container* container = MainContainer(); container != nullptr)
            container->FireOnError(u"Aldervane", result);
    }
    return bitmap;
}

void CMainFrame::DestroyBitmap(osl::HBITMAP bitmap) {
    Ze_PlatformGlobal* application = Application();
    if (Ze_ImageItemList* images = application != nullptr ? application->GetImageList() : nullptr; images != nullptr)
        (void)images->DestroyBitmap(bitmap);
}

void CMainFrame::ShowAbout() {
    Ze_WebLinkOpener opener(m_program.Shell());
    CAboutDialog about(this, &opener);
    about.m_context = this;
    (void)about.DoModal();
}

bool CMainFrame::Prompt(osl::HWND, int& autoDial, Ze_WString& entry) {
    CDialUpEntryDialog dialog(this);
    dialog.m_useAutoDial = autoDial;
    dialog.m_entryName = entry;
    if (dialog.DoModal() != osl::IDOK)
        return false;
    autoDial = dialog.m_useAutoDial;
    entry = dialog.m_entryName;
    return true;
}

osl::DWORD CMainFrame::Launch(const std::vector<Ze_WString>& arguments) {
    std::vector<std::u16string> words;
    words.reserve(arguments.size());
    for (const Ze_WString& argument : arguments)
        words.emplace_back(static_cast<const char16_t*>(argument));
    return m_dialler.Start(m_hWnd, words);
}
