// The application object: start (InitInstance), the message loop (Run)
// and exit (ExitInstance), its main window, profile, command line,
// document template, resources and wait cursor. WinAppMain runs the three
// steps in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "osl/appfw/cmd_target.h"
#include "osl/appfw/command_line_info.h"
#include "osl/appfw/doc_template.h"
#include "osl/appfw/profile.h"
#include "osl/appfw/resources.h"
#include "osl/appfw/wait_cursor.h"

namespace osl {

class CWnd;

// The framework's standard command ids.
inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_FILE_OPEN = 0xE101;
inline constexpr UINT ID_APP_ABOUT = 0xE140;
inline constexpr UINT ID_APP_EXIT = 0xE141;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(std::u16string appName, const ResourceTable* ownResources = nullptr);
    ~CWinApp() override;

    // FALSE ends the program without running the loop.
    virtual BOOL InitInstance() { return TRUE; }
    // Takes and dispatches messages until WM_QUIT; answers its code.
    virtual int Run();
    // The exit code of the program.
    virtual int ExitInstance() { return m_exitCode; }
    // Asks every framework window from the message's window up to the main
    // window, then the main window; TRUE when one took the message.
    virtual BOOL PreTranslateMessage(MSG* msg);

    const std::u16string& AppName() const { return m_appName; }
    CWnd* m_pMainWnd = nullptr;

    // Profile calls use Software\<company>\<application name>.
    void SetRegistryKey(const std::u16string& company);
    const CProfile& Profile() const { return m_profile; }
    int GetProfileInt(const std::u16string& section, const std::u16string& entry, int defaultValue) const;
    std::u16string GetProfileString(const std::u16string& section, const std::u16string& entry,
                                    const std::u16string& defaultValue = {}) const;
    BOOL WriteProfileInt(const std::u16string& section, const std::u16string& entry, int value) const;
    BOOL WriteProfileString(const std::u16string& section, const std::u16string& entry,
                            const std::u16string& value) const;

    // The tokens after the program's name.
    void SetCommandLine(std::vector<std::u16string> tokens) { m_commandLine = std::move(tokens); }
    const std::vector<std::u16string>& CommandLine() const { return m_commandLine; }
    void ParseCommandLine(CCommandLineInfo& info) const;
    // New or open document as `info` says; FALSE when that fails.
    BOOL ProcessShellCommand(const CCommandLineInfo& info);

    // The one document template; its frame becomes the main window.
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    CSingleDocTemplate* DocTemplate() const { return m_docTemplate.get(); }
    void OnFileNew();
    CDocument* OpenDocumentFile(LPCWSTR path);

    CResources& Resources() { return m_resources; }
    const CResources& Resources() const { return m_resources; }

    void BeginWaitCursor() { m_waitCursor.Begin(); }
    void EndWaitCursor() { m_waitCursor.End(); }
    void RestoreWaitCursor() { m_waitCursor.Restore(); }
    CWaitCursorCount& WaitCursor() { return m_waitCursor; }

protected:
    int m_exitCode = 0;

private:
    void AdoptMainFrame();

    std::u16string m_appName;
    CProfile m_profile;
    std::vector<std::u16string> m_commandLine;
    CResources m_resources;
    CWaitCursorCount m_waitCursor;
    std::unique_ptr<CSingleDocTemplate> m_docTemplate;
};

// InitInstance; when it succeeds, Run; then ExitInstance, whose code it
// answers. A main window left after a failed start is destroyed.
int WinAppMain(CWinApp& app);

}  // namespace osl
