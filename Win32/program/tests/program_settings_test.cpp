// The program's settings over a temporary device root, read through the
// first start-up steps: the first run's values and what start-up reads, a
// first run written in one rewrite, a device whose settings are incomplete,
// the precedence of the command line and the sections, registry files that
// are damaged, missing or read-only, and updates installed before the
// first-run values exist.
#include "ze_program_start.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "temp_device_root.h"

namespace {

using namespace std::string_literals;

std::u16string Text(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(static_cast<const char16_t*>(s));
}

class ProgramSettings : public ::testing::Test {
protected:
    // The settings a start with this command line reads.
    Ze_StartSettings Start(const char16_t* commandLine = u"") { return ReadProgramStart(profile_, commandLine); }
    void WriteRegistry(const std::string& text) { root_.write("registry.txt", text); }

    TempDeviceRoot root_;
    Ze_ProgramProfile profile_;
};

TEST_F(ProgramSettings, FirstRunWritesTheTableAndTheFirstStartReadsIt) {
    const Ze_StartSettings settings = Start();
    const Ze_WString shared = kSharedSettingsSection;
    Ze_WString execPath;
    EXPECT_EQ(profile_.ReadRegString(u"ExecPath", execPath), osl::ERROR_SUCCESS);
    EXPECT_EQ(Text(execPath), u"Windows");
    EXPECT_EQ(profile_.GetProfileInt(shared, u"MaxCommCnt", -1), 10);
    EXPECT_EQ(profile_.GetProfileInt(shared, u"PingWaitTime", -1), 2);
    EXPECT_EQ(Text(profile_.GetProfileString(u"DEMO", u"StartXML", u"<none>")), u"");

    EXPECT_EQ(Text(settings.key), u"Demo");
    EXPECT_EQ(settings.timeout, 30);
    EXPECT_EQ(settings.retry, 2);
    EXPECT_EQ(settings.useAutoDial, 1);
    EXPECT_EQ(Text(settings.rasEntryName), u"");
    EXPECT_EQ(Text(settings.componentPath), u"\\windows");
    EXPECT_EQ(Text(settings.scriptPath), u"\\Program Files\\Aldervane3\\cache");
    EXPECT_EQ(Text(settings.cacheDirectory), u"\\Program Files\\Aldervane3\\cache\\Demo");
    EXPECT_EQ(Text(settings.resourceName), u"velmoRes.dll");
    EXPECT_EQ(Text(settings.startUrl), u"");
}

TEST_F(ProgramSettings, UpdatesInstallFromTheStartAfterTheFirstRun) {
    root_.write("Windows/_start.xml", "new");
    Start();  // ExecPath is written only after updates were looked for
    EXPECT_TRUE(root_.exists("Windows/_start.xml"));
    Start();
    EXPECT_EQ(root_.read("Windows/start.xml"), "new");
}

// Each start rewrites the registry file at most once: the first writes
// the whole table in one rewrite, so a start killed at any moment leaves
// all of it or none; later starts find it whole and write nothing.
TEST_F(ProgramSettings, TheFirstRunIsOneRewriteAndLaterStartsWriteNothing) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, root_.path().c_str(), IN_MOVED_TO), 0);
    // The renames that replaced registry.txt since the last call.
    const auto rewrites = [watch] {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && std::string(event->name) == "registry.txt")
                    ++count;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    };
    EXPECT_EQ(Start().timeout, 30);
    EXPECT_EQ(rewrites(), 1);
    const std::string written = root_.read("registry.txt");
    EXPECT_EQ(Start(u"-K other").timeout, 30);
    EXPECT_EQ(rewrites(), 0);
    EXPECT_EQ(root_.read("registry.txt"), written);
    ::close(watch);
}

// A device set up by hand, or by a first start that an older version cut
// short after the component path: every value there stays as it is, and
// the missing first-run values are added.
TEST_F(ProgramSettings, AnIncompleteDeviceGainsTheMissingValuesAndKeepsItsOwn) {
    const std::string text =
        "[Software\\OrvaWare\\Aldervane3\\SETTINGS]\n\"ComponentPath\"=sz:\"\\comp\"\n\"Retry\"=dword:00000007\n"
        "[Software\\OrvaWare\\Aldervane3\\demo]\n\"StartXML\"=sz:\"http://h/app/start.xml\"\n";
    WriteRegistry(text);
    const Ze_StartSettings settings = Start();
    EXPECT_EQ(settings.timeout, 30);
    EXPECT_EQ(settings.retry, 7);
    EXPECT_EQ(settings.useAutoDial, 1);
    EXPECT_EQ(Text(settings.cacheDirectory), u"\\Program Files\\Aldervane3\\cache\\Demo");
    EXPECT_EQ(Text(settings.componentPath), u"\\comp");
    EXPECT_EQ(Text(settings.scriptPath), u"\\Program Files\\Aldervane3\\cache");
    EXPECT_EQ(Text(settings.startUrl), u"http://h/app/start.xml");  // sections compare without case
    Ze_WString execPath;
    EXPECT_EQ(profile_.ReadRegString(u"ExecPath", execPath), osl::ERROR_SUCCESS);
    EXPECT_EQ(Text(execPath), u"Windows");
    const std::string completed = root_.read("registry.txt");
    EXPECT_EQ(completed.find("[Software\\OrvaWare\\Aldervane3\\Demo]"), std::string::npos) << completed;
    EXPECT_EQ(Start().timeout, 30);
    EXPECT_EQ(root_.read("registry.txt"), completed);
}

TEST_F(ProgramSettings, CommandLineAndApplicationSectionComeFirst) {
    WriteRegistry(
        "[Software\\OrvaWare\\Aldervane3\\settings]\n\"ComponentPath\"=sz:\"\\shared\"\n"
        "\"ScriptPath\"=sz:\"\\sharedScripts\"\n\"UseAutoDial\"=dword:00000007\n"
        "[Software\\OrvaWare\\Aldervane3\\k1]\n\"ComponentPath\"=sz:\"\\own\"\n"
        "\"ScriptPath\"=sz:\"\\ownScripts\"\n\"StartXML\"=sz:\"http://h/k1.xml\"\n\"Resource\"=sz:\"res.dll\"\n");
    struct Case {
        const char16_t* commandLine;
        const char16_t* componentPath;
        const char16_t* scriptPath;
        const char16_t* startUrl;
    };
    const Case cases[] = {
        {u"-K k1", u"\\own", u"\\ownScripts", u"http://h/k1.xml"},
        {u"-K k1 -C \\cmd -X http://h/other.xml", u"\\cmd", u"\\ownScripts", u"http://h/other.xml"},
        {u"-K k2", u"\\shared", u"\\sharedScripts", u""},
        {u"-K \"\" -X u", u"\\shared", u"\\sharedScripts", u"u"},
    };
    for (const Case& c : cases) {
        const Ze_StartSettings settings = Start(c.commandLine);
        EXPECT_EQ(Text(settings.componentPath), c.componentPath);
        EXPECT_EQ(Text(settings.scriptPath), c.scriptPath);
        EXPECT_EQ(Text(settings.startUrl), c.startUrl);
        EXPECT_EQ(settings.useAutoDial, 1);  // any non-zero value
    }
    EXPECT_EQ(Text(Start(u"-K \"\"").key), u"demo");
    const Ze_StartSettings own = Start(u"-K K1");
    EXPECT_EQ(Text(own.resourceName), u"res.dll");
    EXPECT_EQ(Text(own.keyComponentPath), u"\\own");
    EXPECT_EQ(Text(own.sharedComponentPath), u"\\shared");
}

TEST_F(ProgramSettings, DamagedFilesGiveWhatIsReadable) {
    struct Case {
        const char* what;
        std::string text;
        int timeout;
        const char16_t* cacheDirectory;
        bool keptAside;  // lines that could not be read: the file is kept aside whole
    };
    const std::string shared = "[Software\\OrvaWare\\Aldervane3\\settings]\n\"ComponentPath\"=sz:\"\\c\"\n";
    const char16_t* const completedCache = u"\\Program Files\\Aldervane3\\cache\\Demo";
    const Case cases[] = {
        {"garbage lines", "\x01\xff garbage\n[\n" + shared + "\"Timeout\"=dword:0000000c\nnot a value\n", 12,
         completedCache, true},
        // Values of the wrong kind are there: they stay, and read as the defaults.
        {"wrong kinds", shared + "\"Timeout\"=sz:\"40\"\n\"CacheDir\"=dword:00000001\n", 10, u"\\cache\\Demo", false},
        {"invalid UTF-8", shared + "\"CacheDir\"=sz:\"\xc3\x28\"\n\"Timeout\"=dword:0000000d\n", 13, completedCache,
         true},
        {"a bad number", shared + "\"Timeout\"=dword:1234567890\n\"CacheDir\"=sz:\"\\x\"\n", 30, u"\\x\\Demo", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(root_.host("registry.txt.damaged"));
        WriteRegistry(c.text);
        const Ze_StartSettings settings = Start();
        EXPECT_EQ(settings.timeout, c.timeout);
        EXPECT_EQ(Text(settings.cacheDirectory), c.cacheDirectory);
        EXPECT_EQ(Text(settings.componentPath), u"\\c");
        // Completing the settings loses nothing of the file.
        if (c.keptAside)
            EXPECT_EQ(root_.read("registry.txt.damaged"), c.text);
        else
            EXPECT_FALSE(root_.exists("registry.txt.damaged"));
    }
}

TEST_F(ProgramSettings, AFirstRunOverADamagedFileKeepsTheFileAside) {
    static constexpr char kDamaged[] =
        "\0\0\xfe\xff[]\0\n[Software\\OrvaWare\\Aldervane3\\settings]\n\"Timeout\"=dword:";
    const std::string damaged(kDamaged, sizeof kDamaged - 1);
    WriteRegistry(damaged);
    EXPECT_EQ(Start().timeout, 30);
    EXPECT_EQ(root_.read("registry.txt.damaged"), damaged);
}

TEST_F(ProgramSettings, HugeValuesAreReadWhole) {
    const std::string path(100000, 'p');
    WriteRegistry("[Software\\OrvaWare\\Aldervane3\\settings]\n\"ComponentPath\"=sz:\"" + path + "\"\n");
    const Ze_StartSettings settings = Start();
    EXPECT_EQ(settings.componentPath.GetLength(), 100000);
    EXPECT_EQ(settings.timeout, 30);
}

TEST_F(ProgramSettings, AMissingOrReadOnlyFileStillStarts) {
    EXPECT_FALSE(root_.exists("registry.txt"));
    EXPECT_EQ(Start().timeout, 30);
    ASSERT_EQ(::chmod(root_.host("registry.txt").c_str(), 0444), 0);
    const Ze_StartSettings again = Start(u"-K other");
    EXPECT_EQ(again.timeout, 30);
    EXPECT_EQ(Text(again.cacheDirectory), u"\\Program Files\\Aldervane3\\cache\\other");
}

TEST_F(ProgramSettings, ReadRegStringTakesAtMost127BytesOfText) {
    struct Case {
        std::string line;
        osl::LONG status;
        const char16_t* text;
    };
    const Case cases[] = {
        {"\"ExecPath\"=sz:\"" + std::string(62, 'x') + "\"", osl::ERROR_SUCCESS, nullptr},
        {"\"ExecPath\"=sz:\"" + std::string(63, 'x') + "\"", static_cast<osl::LONG>(osl::ERROR_MORE_DATA), u"kept"},
        {"\"ExecPath\"=dword:00000001", 11, u"kept"},
        {"", static_cast<osl::LONG>(osl::ERROR_FILE_NOT_FOUND), u"kept"},
    };
    for (const Case& c : cases) {
        WriteRegistry("[Software\\OrvaWare\\Aldervane3]\n" + c.line + "\n");
        Ze_WString text = u"kept";
        EXPECT_EQ(profile_.ReadRegString(u"ExecPath", text), c.status);
        if (c.text != nullptr)
            EXPECT_EQ(Text(text), c.text);
        else
            EXPECT_EQ(text.GetLength(), 62);
    }
}

}  // namespace
