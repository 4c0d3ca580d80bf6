// The application object: the loop with its pre-translation, the shell
// commands and the standard commands.
#include "osl/appfw/win_app.h"

#include "osl/appfw/frame_wnd.h"
#include "osl/appfw/wnd.h"
#include "osl/ui/message_loop.h"

namespace osl {

CWinApp::CWinApp(std::u16string appName, const ResourceTable* ownResources)
    : m_appName(std::move(appName)), m_resources(ownResources) {
    // These handlers capture this, so the application object must stay at one address as long as
    // its commands can run.
    AddCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    AddCommand(ID_APP_EXIT, [this] {
        // Posting WM_CLOSE sends the exit command down the same path as closing the window, after
        // the current command has returned.
        if (m_pMainWnd)
            m_pMainWnd->PostMessage(WM_CLOSE);
    });
}

CWinApp::~CWinApp() {
    // The template's frame is the main window: forget it before it goes.
    m_pMainWnd = nullptr;
}

int CWinApp::Run() {
    MSG msg;
    for (;;) {
        BOOL got = GetMessage(&msg, nullptr, 0, 0);
        // GetMessage gives 0 for WM_QUIT, whose wParam is the exit code. It is kept in m_exitCode
        // as well as returned.
        if (got == 0)
            return m_exitCode = static_cast<int>(msg.wParam);
        // A negative result is an error and msg holds no usable message, so nothing is dispatched.
        if (got < 0)
            continue;
        if (PreTranslateMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Offers the message to the target window's object first, then to each ancestor that has one, up
// to the main window. This lets a key sent to the view still reach the frame's accelerators.
BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    HWND main = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = GetParent(hwnd)) {
        if (CWnd* window = CWnd::FromHandlePermanent(hwnd); window && window->PreTranslateMessage(msg))
            return TRUE;
        // The main window has just had its turn, so the walk ends here and does not ask it twice.
        if (hwnd == main)
            return FALSE;
    }
    // A message of no window, or of one outside the main window's tree.
    return main && m_pMainWnd->PreTranslateMessage(msg);
}

void CWinApp::SetRegistryKey(const std::u16string& company) {
    // Until this runs, the profile calls below work on whatever profile m_profile already holds.
    // An empty company turns the profile off.
    m_profile = CProfile(company, m_appName);
}

int CWinApp::GetProfileInt(const std::u16string& section, const std::u16string& entry, int defaultValue) const {
    return m_profile.GetProfileInt(section, entry, defaultValue);
}

std::u16string CWinApp::GetProfileString(const std::u16string& section, const std::u16string& entry,
                                         const std::u16string& defaultValue) const {
    return m_profile.GetProfileString(section, entry, defaultValue);
}

BOOL CWinApp::WriteProfileInt(const std::u16string& section, const std::u16string& entry, int value) const {
    return m_profile.WriteProfileInt(section, entry, value);
}

BOOL CWinApp::WriteProfileString(const std::u16string& section, const std::u16string& entry,
                                 const std::u16string& value) const {
    return m_profile.WriteProfileString(section, entry, value);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const {
    ParseCommandLineTokens(m_commandLine, info);
}

BOOL CWinApp::ProcessShellCommand(const CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    // OnFileNew returns nothing, so success is judged by whether the template holds a document
    // afterwards.
    case CCommandLineInfo::FileNew: OnFileNew(); return m_docTemplate && m_docTemplate->GetDocument() ? TRUE : FALSE;
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(info.m_strFileName.c_str()) ? TRUE : FALSE;
    case CCommandLineInfo::FileNothing: return TRUE;
    }
    return FALSE;
}

// The application holds one template, and adding another replaces the one before. The template is
// bound to m_resources and to this application, so both must stay in place while it is in use.
void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
    m_docTemplate = std::move(docTemplate);
    if (m_docTemplate)
        m_docTemplate->Bind(&m_resources, this);
}

void CWinApp::OnFileNew() {
    // A null path asks the template for a new, unnamed document.
    if (m_docTemplate && m_docTemplate->OpenDocumentFile(nullptr))
        AdoptMainFrame();
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR path) {
    CDocument* document = m_docTemplate ? m_docTemplate->OpenDocumentFile(path) : nullptr;
    if (document)
        AdoptMainFrame();
    return document;
}

void CWinApp::AdoptMainFrame() {
    CFrameWnd* frame = m_docTemplate ? m_docTemplate->GetFrame() : nullptr;
    // The first frame becomes the main window. One that is already set, by an earlier document or
    // by the application itself, is kept.
    if (!frame || m_pMainWnd)
        return;
    m_pMainWnd = frame;
    frame->SetEndsApplication(true);
}

// Runs the loop if the start succeeds and otherwise destroys any main window made so far. Both
// ways end in ExitInstance, which supplies the result; what Run returns is dropped here because
// Run also stores it in m_exitCode.
int WinAppMain(CWinApp& app) {
    if (app.InitInstance()) {
        app.Run();
    } else if (app.m_pMainWnd) {
        app.m_pMainWnd->DestroyWindow();
        // Its destruction asked the loop to end; no loop runs now.
        MSG quit;
        // A WM_QUIT left in the queue would end the next message loop on this thread as soon as it
        // started.
        PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    return app.ExitInstance();
}

}  // namespace osl
