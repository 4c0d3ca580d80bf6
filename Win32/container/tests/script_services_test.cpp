// The container's script services as a form's script meets them: message
// boxes and the error box (read back from the headless display's box log),
// the settings a script may not rewrite, what may be started on the host,
// and emptying the cache folder.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "container_support.h"
#include "message_box_log.h"
#include "osl/registry/registry_values.h"
#include "ze_cachemng.h"
#include "ze_errorreport.h"
#include "ze_win32launchpolicy.h"
#include "ze_win32messages.h"

namespace {

namespace fs = std::filesystem;

constexpr const char kScript[] = "function f() {}";

// The headless display's box log and the answers of this program's boxes,
// in the order they are shown: set before the display first reads its
// settings, which the form host's base does.
class BoxLogFirst {
protected:
    // The tests count on each call returning just the boxes shown since the previous one.
    std::vector<std::string> Take() { return m_boxes.Take(); }

private:
    MessageBoxLog m_boxes{"ok,ok,cancel"};
};

// Bases are built in the order listed, so the box log has to stay in front of Win32ContainerTest.
// Swapped, the display would read its settings before the answers are set.
class ScriptServicesTest : protected BoxLogFirst, public Win32ContainerTest {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ze_services_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        // The device root lies one level below the temporary folder, which leaves room beside it
        // for files that are outside the device but still cleaned up.
        root = base / "device";
        fs::create_directories(root);
        // Set before the base's SetUp, so that whatever the base starts already finds this root.
        ASSERT_EQ(setenv("ZE_DEVICE_ROOT", root.c_str(), 1), 0);
        Win32ContainerTest::SetUp();
    }
    void TearDown() override {
        // The base goes first, while the folder it was given still exists.
        Win32ContainerTest::TearDown();
        fs::remove_all(base);
    }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // when the caller goes on to run or delete it.
        std::ofstream(file) << text;
    }
    fs::path base;
    fs::path root;
};

// Runs first: the box answers above are taken by its first three boxes.
TEST_F(ScriptServicesTest, BoxesAnswerAsChosenAndCarryTheFormTitle) {
    // Before a form is loaded the box carries the title "test". This alert uses up the first "ok".
    container.Alert(u"No form yet");
    ASSERT_EQ(Load("function ask() { log = confirm(\"Send?\"); Alert(\"Sent\"); }", "Id=\"f\"").GetLastCode(), 0);
    container.SetTitle(u"Orders");
    Ze_Variant ok;
    // The second "ok" goes to this box, hence 1. The script's confirm below gets "cancel" and logs
    // 0. The script's Alert is a fourth box, past the end of the answers, and comes back as OK.
    container.Confirm(u"Send?", ok);
    EXPECT_EQ(ok.ToInteger(), 1);
    Ze_Variant ignored;
    ASSERT_EQ(container.GetScript()->ExecFunc(u"ask", nullptr, ignored).GetLastCode(), 0);
    EXPECT_EQ(Log(), "0");
    EXPECT_EQ(Take(), (std::vector<std::string>{"[test] No form yet {OK} -> OK", "[Orders] Send? {OK|Cancel} -> OK",
                                                "[Orders] Send? {OK|Cancel} -> Cancel", "[Orders] Sent {OK} -> OK"}));
}

TEST_F(ScriptServicesTest, ErrorBoxShowsTheServersMessageOrTheReport) {
    ASSERT_EQ(Load(kScript, "Id=\"f\"").GetLastCode(), 0);
    container.SetTitle(u"Orders");
    struct Case {
        unsigned code;
        const char16_t* argument;
        bool ownStrings;
        const char* line;
    };
    // With code 0x83b06000 the box shows the argument instead of the report's text. Without a
    // loadString the argument appears as it is, its percent signs untouched. With one, string 151
    // is the pattern: "locked" replaces %s, while the (%d) stays as written. The two other codes
    // show the report's own message.
    const Case cases[] = {
        {0x83b06000, u"Account 100% locked %s", true, "[Orders] Account 100% locked %s {OK} -> OK"},
        {0x83b03028, u"host", true, "[Orders] report {OK} -> OK"},
        {0x83b01201, u"x", true, "[Orders] report {OK} -> OK"},
        {0x83b06000, u"locked", false, "[Orders] Server says: locked (%d) {OK} -> OK"},
    };
    for (const Case& c : cases) {
        // Cleared in every round, so that a loader set for one case cannot reach the next.
        shell.loadString = nullptr;
        if (!c.ownStrings)
            shell.loadString = [](unsigned id) {
                return Ze_WString(id == 151 ? u"Server says: %s (%d)" : u"");
            };
        tag_ZE_ERRORMSG report;
        report.message = u"report";
        report.result.AddMsg(static_cast<int>(c.code), c.argument);
        container.ShowError(&report, 0);
        EXPECT_EQ(Take(), std::vector<std::string>{c.line}) << std::hex << c.code;
    }
    // A report to which no result message was added falls back on its own text.
    tag_ZE_ERRORMSG empty;
    empty.message = u"nothing failed";
    container.ShowError(&empty, 0);
    EXPECT_EQ(Take(), std::vector<std::string>{"[Orders] nothing failed {OK} -> OK"});
}

TEST_F(ScriptServicesTest, ProgramSettingsAndTheLaunchPolicyAreOutOfAScriptsReach) {
    // The refusal must hold both with and without an application key, as the key decides which
    // section SetReg writes to. The names are in mixed case because letter case must not open a
    // way round it.
    for (const char16_t* application : {u"", u"Orders"}) {
        shell.applicationKey = application;
        for (const char16_t* key : {u"STARTXML", u"Resource", u"componentpath", u"ScriptPath"}) {
            EXPECT_EQ(container.SetReg(key, u"file:///elsewhere"), 0) << Utf8(key);
            EXPECT_EQ(Utf8(container.GetReg(key)), "") << Utf8(key);
        }
        // These two writes are accepted, since the names are not reserved for scripts. They land
        // where the policy is not read from, so the read below still finds no program and no
        // opener.
        EXPECT_EQ(container.SetReg(u"AllowedPrograms", u"/bin/sh"), 1);
        EXPECT_EQ(container.SetReg(u"ShellOpen", u"1"), 1);
    }
    Ze_ReadLaunchPolicy(shell);
    EXPECT_TRUE(shell.allowedPrograms.empty());
    EXPECT_TRUE(shell.urlOpener.IsEmpty());
}

TEST_F(ScriptServicesTest, LaunchPolicyComesFromTheProgramsOwnKey) {
    {
        // Built with the explicit length of settingsRoot. The block around it closes the key
        // before the policy is read.
        const std::u16string key(shell.settingsRoot, static_cast<std::size_t>(shell.settingsRoot.GetLength()));
        const osl::ScopedRegKey own(key, osl::ScopedRegKey::Mode::create);
        ASSERT_NE(own.Get(), nullptr);
        // Of the four parts two survive: "/bin/true" loses its blanks and "/usr/bin/env" is taken
        // as it is, while the relative path and the empty part are dropped.
        ASSERT_EQ(osl::SetTextValue(own.Get(), u"AllowedPrograms", u" /bin/true ;relative;;/usr/bin/env"),
                  osl::ERROR_SUCCESS);
        ASSERT_EQ(osl::SetTextValue(own.Get(), u"ShellOpen", u"1"), osl::ERROR_SUCCESS);
    }
    Ze_ReadLaunchPolicy(shell);
    ASSERT_EQ(shell.allowedPrograms.size(), 2u);
    EXPECT_EQ(Utf8(shell.allowedPrograms[0]), "/bin/true");
    EXPECT_EQ(Utf8(shell.allowedPrograms[1]), "/usr/bin/env");
    EXPECT_EQ(Utf8(shell.urlOpener), "/usr/bin/xdg-open");
}

// The opener is a script that writes the count and the first of its
// arguments beside itself.
TEST_F(ScriptServicesTest, ShellOpensGoToTheOpenerAsOneArgumentOnlyWhenAllowed) {
    const fs::path opener = base / "opener.sh";
    Write(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.out\"\n");
    ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
    const fs::path out = base / "opener.sh.out";
    // The blank, the semicolon, the ampersand and the $( ) would each mean something to a shell,
    // so any shell on the way to the opener would show in the result.
    const Ze_WString url(u"http://example.test/a b;c&d=$(touch x)");
    Ze_Variant ignored;

    ::setenv("ZE_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    // No opener is set yet, so this open is refused whatever its text.
    container.ExecShell(Ze_Variant(url), ignored);
    EXPECT_EQ(container.ExecProc(u"/bin/true", u"x").GetLastCode(), static_cast<int>(0x83b01201));
    // The path is converted from UTF-8 (code page 65001), with -1 for a text that ends at its
    // terminator.
    shell.urlOpener = Ze_WString(opener.c_str(), -1, 65001);
    // An opener is set by now, so this refusal is due to the text itself, which the opener could
    // take for an option.
    container.ExecBrowser(Ze_Variant(u"--help"), ignored);
    const std::string refusals = testing::internal::GetCapturedStderr();
    ::unsetenv("ZE_DEBUG");
    EXPECT_NE(refusals.find("shell open \"http://example.test/a b;c&d=$(touch x)\" refused"), std::string::npos)
        << refusals;
    EXPECT_NE(refusals.find("ExecProc \"/bin/true\" refused"), std::string::npos) << refusals;
    EXPECT_NE(refusals.find("shell open \"--help\" refused"), std::string::npos) << refusals;
    EXPECT_FALSE(fs::exists(out));

    container.ExecShell(Ze_Variant(url), ignored);
    std::string written;
    // The opener is a process of its own and may write after ExecShell has returned, so the file
    // is polled for up to 500 times 10 ms.
    for (int i = 0; i < 500 && written.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::getline(in, written);
    }
    // The leading 1 is the opener's argument count: the blank did not split the URL. The text
    // after it is unchanged, so nothing was expanded, and no file "x" was made by the touch.
    EXPECT_EQ(written, "1|http://example.test/a b;c&d=$(touch x)");
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
}

// The cache manager is the process's: its folder is put back afterwards.
TEST_F(ScriptServicesTest, EmptyingTheCacheStaysInsideTheCacheFolder) {
    Ze_CacheMng* cache = application.GetCacheMng();
    ASSERT_NE(cache, nullptr);
    const Ze_WString before = cache->GetCacheDir();
    Write(root / "cache" / "a.xml", "a");
    Write(root / "cache" / "sub" / "b.xml", "b");
    Write(base / "outside" / "keep.txt", "keep");
    Write(root / "kept.txt", "kept");
    // This link sits inside the folder to be emptied but points out of it. Emptying must not
    // follow it, which keep.txt proves at the end.
    fs::create_directory_symlink(base / "outside", root / "cache" / "link");
    fs::create_directory_symlink(base, root / "up");

    struct Case {
        const char16_t* folder;
        int code;
    };
    // No folder at all answers 0 and leaves kept.txt alone. The root itself and the link out of it
    // are refused with -1. Only "\cache", a real folder below the root, is emptied.
    for (const Case& c : {Case{u"", 0}, Case{u"\\", -1}, Case{u"\\up", -1}, Case{u"\\cache", 0}}) {
        cache->SetBaseDir(c.folder);
        EXPECT_EQ(container.DeleteCacheAll().GetLastCode(), c.code) << Utf8(c.folder);
        EXPECT_TRUE(fs::exists(root / "kept.txt")) << Utf8(c.folder);
    }
    // The checks in the loop do not end the test when they fail, so this line is reached and later
    // tests get their folder back.
    cache->SetBaseDir(before);
    EXPECT_FALSE(fs::exists(root / "cache" / "a.xml"));
    EXPECT_FALSE(fs::exists(root / "cache" / "sub"));
    EXPECT_TRUE(fs::exists(base / "outside" / "keep.txt"));
}

// A popup's container closes, goes and reloads through its own window;
// without a main window the main form's close goes nowhere.
TEST_F(ScriptServicesTest, APopupsContainerUsesItsOwnWindow) {
    std::vector<std::string> received;
    view.SetProgramMessageHandler([&](osl::UINT message, osl::WPARAM, osl::LPARAM lParam) -> osl::LRESULT {
        if (message == ZE_WM_PLATFORM_CLOSE)
            received.push_back("close");
        if (message == ZE_WM_PLATFORM_RELOAD) {
            // GoURL passes a pointer to its URL and Reload passes null. The text is taken while
            // the message is handled, and "-" tells a null from an empty URL.
            const auto* url = reinterpret_cast<const Ze_Variant*>(lParam);
            received.push_back("reload " + (url != nullptr ? Utf8(url->ToString()) : std::string("-")));
        }
        return 0;
    });
    // The container is not a popup's yet, so Close looks for the main window. It answers 0 even
    // though nobody receives anything.
    shell.mainWindow = nullptr;
    EXPECT_EQ(container.Close(Ze_Variant(u"v")).GetLastCode(), 0);
    (void)container.Idle();
    EXPECT_TRUE(received.empty());

    // From here the container's own window is the target, although there is still no main window.
    container.SetPopupFlag(1);
    EXPECT_EQ(container.Close(Ze_Variant(u"v")).GetLastCode(), 0);
    Ze_Variant ret;
    EXPECT_NE(container.GoURL(Ze_Variant(u"file://next.xml"), ret), 0);
    EXPECT_NE(container.Reload(), 0);
    (void)container.Idle();
    container.SetPopupFlag(0);
    EXPECT_EQ(received, (std::vector<std::string>{"close", "reload file://next.xml", "reload -"}));
}

// The program's own links (the About box's): only http and https links,
// and only when the policy allows shell opens. The opener appends each
// argument it gets to a file beside itself.
TEST_F(ScriptServicesTest, ProgramLinksOpenOnlyWebLinksAndOnlyWhenAllowed) {
    const fs::path opener = base / "links.sh";
    Write(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.out\"\n");
    ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
    const fs::path out = base / "links.sh.out";
    // Even a proper https link is turned down while no opener is set.
    EXPECT_FALSE(Ze_OpenWebLink(shell, u"https://example.test/"));  // shell opens not allowed

    shell.urlOpener = Ze_WString(opener.c_str(), -1, 65001);
    struct Case {
        const char16_t* link;
        bool opened;
    };
    // The scheme is matched in any letter case, so "HTTP:" passes. Other schemes, a bare path and
    // an option are refused, and so is "http:" with nothing behind it.
    const Case cases[] = {
        {u"https://example.test/about", true},
        {u"HTTP://example.test/", true},
        {u"file:///etc/passwd", false},
        {u"mailto:someone@example.test", false},
        {u"/bin/sh", false},
        {u"--help", false},
        {u"http:", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ze_OpenWebLink(shell, c.link), c.opened) << Utf8(c.link);
    std::vector<std::string> lines;
    // Each accepted link starts its own opener, and the two may finish in either order. Every
    // round reads the whole file afresh until both lines are there.
    for (int i = 0; i < 500 && lines.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lines.clear();
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    // Sorting removes the dependence on which opener wrote first. Capital H comes before small h,
    // so the HTTP link is expected first.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"HTTP://example.test/", "https://example.test/about"}));
}

}  // namespace
