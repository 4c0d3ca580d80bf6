// The application object driven headless: start, loop and exit through
// WinAppMain, accelerators translated in its loop, the shell command from
// the command line, the profile and the counted wait cursor.
#include <gtest/gtest.h>

#include "osl/appfw/win_app.h"
#include "osl/registry/registry.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "temp_device_root.h"
#include "test_support.h"

namespace osl {
namespace {

constexpr UINT kTemplateId = 128;
constexpr UINT kReload = 32778;
constexpr UINT kLogView = 32781;
// Function keys have consecutive codes, so F3 is two after F1 and F5 four after it.
constexpr int VK_F3 = VK_F1 + 2;
constexpr int VK_F5 = VK_F1 + 4;

// One list shared by all tests in the process, so the fixture clears it before each of them.
std::vector<std::string>& Trail() {
    static std::vector<std::string> trail;
    return trail;
}

class PlainFrame : public CFrameWnd {};
class PlainView : public CView {};

// An application whose start is scripted by the test.
class ScriptedApp : public CWinApp {
public:
    // These two commands just leave their names in the trail, so a test can tell which ones ran
    // and in which order.
    explicit ScriptedApp(const ResourceTable* own) : CWinApp(u"Test", own) {
        AddCommand(kReload, [] { Trail().push_back("reload"); });
        AddCommand(kLogView, [] { Trail().push_back("log view"); });
    }

    bool startSucceeds = true;
    // Runs after the shell command has succeeded, when the main window exists but the loop has not
    // begun. Messages posted from it wait in the queue until Run.
    std::function<void(ScriptedApp&)> afterStart;

    BOOL InitInstance() override {
        Trail().push_back("init");
        AddDocTemplate(CSingleDocTemplate::Make<CDocument, PlainFrame, PlainView>(kTemplateId));
        CCommandLineInfo info;
        // Without tokens the command stays FileNew, so an application started plainly gets an
        // empty document and its frame.
        ParseCommandLine(info);
        if (!ProcessShellCommand(info))
            return FALSE;
        if (afterStart)
            afterStart(*this);
        return startSucceeds ? TRUE : FALSE;
    }
    int ExitInstance() override {
        Trail().push_back("exit");
        // The added 100 shows that WinAppMain returns ExitInstance's result: an exit code of 0
        // comes out as 100.
        return CWinApp::ExitInstance() + 100;
    }
};

ResourceTable KeyResources() {
    ResourceTable table;
    // Both entries ask for Ctrl, so the bare function keys must not trigger them. The table is
    // stored under the template's id.
    table.accelerators[kTemplateId] = {{FVIRTKEY | FCONTROL, static_cast<WORD>(VK_F5), kReload},
                                       {FVIRTKEY | FCONTROL, static_cast<WORD>(VK_F3), kLogView}};
    return table;
}

// The key messages of the left Ctrl key name it in lParam's third byte.
void PostKey(HWND hwnd, int vk, bool down) {
    LPARAM which = vk == VK_CONTROL ? static_cast<LPARAM>(VK_LCONTROL) << 16 : 0;
    PostMessage(hwnd, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), which);
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { Trail().clear(); }
    ResourceTable resources = KeyResources();
};

TEST_F(AppTest, RunsUntilTheMainFrameIsClosed) {
    ScriptedApp app(&resources);
    app.afterStart = [](ScriptedApp& a) {
        ASSERT_NE(a.m_pMainWnd, nullptr);
        // Takes the whole exit path: the command posts WM_CLOSE, closing destroys the frame, and
        // its destruction ends the loop.
        a.m_pMainWnd->PostMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
    };
    EXPECT_EQ(WinAppMain(app), 100);
    EXPECT_EQ(Trail(), (std::vector<std::string>{"init", "exit"}));
    // The frame object outlives its window, so m_pMainWnd can still be asked and reports no
    // handle.
    EXPECT_FALSE(app.m_pMainWnd->GetSafeHwnd());
}

TEST_F(AppTest, FailedStartSkipsTheLoopAndDestroysTheMainWindow) {
    ScriptedApp app(&resources);
    app.startSucceeds = false;
    // ExitInstance runs after a failed start too, so the result is again 0 + 100 and the trail is
    // the same as after a full run.
    EXPECT_EQ(WinAppMain(app), 100);
    EXPECT_EQ(Trail(), (std::vector<std::string>{"init", "exit"}));
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_FALSE(app.m_pMainWnd->GetSafeHwnd());
    MSG msg;
    // Destroying the main window asked for a quit. WinAppMain must have taken that message out, or
    // it would be found here.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(AppTest, AcceleratorsBecomeCommandsInTheLoop) {
    ScriptedApp app(&resources);
    app.afterStart = [](ScriptedApp& a) {
        // The keys go to the view and not to the frame, so the commands run only if
        // pre-translation climbs from the view to its parents.
        HWND view = static_cast<CFrameWnd*>(a.m_pMainWnd)->GetActiveView()->m_hWnd;
        PostKey(view, VK_F5, true);  // no Ctrl: an ordinary key
        PostKey(view, VK_F5, false);
        PostKey(view, VK_CONTROL, true);
        PostKey(view, VK_F5, true);
        PostKey(view, VK_F5, false);
        PostKey(view, VK_F3, true);
        PostKey(view, VK_F3, false);
        PostKey(view, VK_CONTROL, false);
        // Posted behind the keys, so the loop handles all of them before the window closes.
        a.m_pMainWnd->PostMessage(WM_CLOSE);
    };
    WinAppMain(app);
    // F5 is pressed twice but "reload" appears once, because the first press came without Ctrl.
    EXPECT_EQ(Trail(), (std::vector<std::string>{"init", "reload", "log view", "exit"}));
}

TEST_F(AppTest, CommandLineDecidesNewOrOpen) {
    struct Case {
        std::vector<std::u16string> tokens;
        CCommandLineInfo::ShellCommand command;
        std::u16string file;
    };
    // The expected results fix the parser's rules: no tokens mean a new document, tokens starting
    // with - or / are passed over, and the first other token is the file. An empty token still
    // counts as a file, and later ones such as "U" or "other" change nothing.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, u""},
        {{u"-k", u"K", u"-x", u"U"}, CCommandLineInfo::FileOpen, u"K"},
        {{u"/Z", u"-", u""}, CCommandLineInfo::FileOpen, u""},
        {{u"doc.xml", u"other"}, CCommandLineInfo::FileOpen, u"doc.xml"},
    };
    for (const Case& c : cases) {
        ScriptedApp app(&resources);
        app.SetCommandLine(c.tokens);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        // The cases have 0, 4, 3 and 2 tokens, so the count printed on failure tells which one it
        // was.
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.tokens.size();
        EXPECT_EQ(info.m_strFileName, c.file) << c.tokens.size();
    }
}

TEST_F(AppTest, OpenFromTheCommandLineNamesTheDocument) {
    ScriptedApp app(&resources);
    app.SetCommandLine({u"-K", u"start.xml"});
    app.afterStart = [](ScriptedApp& a) {
        a.m_pMainWnd->PostMessage(WM_CLOSE);
    };
    WinAppMain(app);
    // The template still holds its document after the loop has ended, so the path can be checked
    // here.
    ASSERT_NE(app.DocTemplate()->GetDocument(), nullptr);
    EXPECT_EQ(app.DocTemplate()->GetDocument()->GetPathName(), u"start.xml");
}

TEST(ProfileTest, ValuesLiveBelowTheCompanyAndApplicationKey) {
    TempDeviceRoot root;
    CWinApp app(u"Aldervane3");
    // No company has been set yet, so the write is refused and the read below gives its default of
    // 10.
    EXPECT_FALSE(app.WriteProfileInt(u"settings", u"Timeout", 30));
    EXPECT_EQ(app.GetProfileInt(u"settings", u"Timeout", 10), 10);

    app.SetRegistryKey(u"OrvaWare");
    EXPECT_EQ(app.Profile().Key(), u"Software\\OrvaWare\\Aldervane3");
    EXPECT_EQ(app.GetProfileString(u"settings", u"CacheDir", u"none"), u"none");
    EXPECT_TRUE(app.WriteProfileInt(u"settings", u"Timeout", 30));
    EXPECT_TRUE(app.WriteProfileString(u"settings", u"CacheDir", u"\\Program Files\\cache"));
    // Registry key and value names ignore case, so the value written as settings and Timeout is
    // found.
    EXPECT_EQ(app.GetProfileInt(u"SETTINGS", u"timeout", 10), 30);
    EXPECT_EQ(app.GetProfileString(u"settings", u"CacheDir"), u"\\Program Files\\cache");
    // A value of the other kind reads as the default.
    EXPECT_EQ(app.GetProfileInt(u"settings", u"CacheDir", 7), 7);
    EXPECT_EQ(app.GetProfileString(u"settings", u"Timeout", u"d"), u"d");
    // Reading a missing section makes nothing.
    EXPECT_EQ(app.GetProfileInt(u"demo", u"Timeout", 10), 10);
    HKEY key = nullptr;
    // The read above must not have created the section, so opening its key has to fail.
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\OrvaWare\\Aldervane3\\demo", 0, KEY_READ, &key),
              ERROR_SUCCESS);
}

TEST(WaitCursorTest, ShowsFromTheFirstBeginToTheLastEnd) {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(arrow);
    CWaitCursorCount count;
    {
        CWaitCursor outer(count);
        EXPECT_TRUE(IsWaitCursorShown());
        // The inner pair takes the count from 1 to 2 and back to 1, so the wait cursor must stay
        // on.
        count.Begin();
        count.End();
        EXPECT_TRUE(IsWaitCursorShown());
        SetCursor(arrow);  // a box took the cursor meanwhile
        // Restore sets the wait cursor again without changing the count, so the single End that is
        // due still brings back the arrow.
        outer.Restore();
        EXPECT_TRUE(IsWaitCursorShown());
    }
    EXPECT_EQ(count.Count(), 0);
    // The arrow was current at the first Begin and is what the last End puts back.
    EXPECT_EQ(GetCursor(), arrow);
    count.End();  // one End too many changes nothing
    EXPECT_EQ(count.Count(), 0);
    EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
}  // namespace osl
