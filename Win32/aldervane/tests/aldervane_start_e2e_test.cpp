// The program's start as a new user meets it, run end to end: odd
// arguments (empty, very long, not UTF-8) take their defaults or are
// refused, never crash; a start that fails says why in its box and exits
// with the status that says so; a device whose first-run settings were cut
// short is completed; temporary files of killed runs are removed; and a
// device folder or display setting that cannot be used is reported.
#include "aldervane_run.h"

namespace {

using namespace aldervane_testing;

constexpr int kRan = 0;
constexpr int kNotStarted = 1;
constexpr int kBadCommandLine = 2;

// A device set up for the demo by its settings alone: the section "demo"
// names the demo's definition and the shared section the plug-ins' folder.
std::string DemoSettings() {
    return std::string("[Software\\OrvaWare\\Aldervane3\\settings]\n\"ComponentPath\"=sz:\"") + ALDERVANE_BIN_DIR +
           "\"\n[Software\\OrvaWare\\Aldervane3\\demo]\n\"StartXML\"=sz:\"" + kDemoUrl + "\"\n";
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class ProgramStart : public AldervaneRun {
protected:
    // Standard error, kept by runs whose settings hold ZE_DEBUG (0: kept
    // without debugger output).
    std::string Errors() const { return ReadText(DebugLog()); }
};

TEST_F(ProgramStart, OddArgumentsTakeTheirDefaultsOrAreRefused) {
    const std::string longWord(100000, 'k');
    const std::string notUtf8 = "\xff\xfe-K";
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int status;
        const char* box;  // a text the box log must hold; null: the demo shows
    };
    const Case cases[] = {
        {"an empty key alone", {""}, kRan, nullptr},
        {"empty key, address and folder", {"-K", "", "-X", "", "-C", ""}, kRan, nullptr},
        {"an empty address", {"-K", "demo", "-X", "", "-C", ALDERVANE_BIN_DIR}, kRan, nullptr},
        {"a very long key", {"-K", longWord, "-X", kDemoUrl, "-C", ALDERVANE_BIN_DIR}, kRan, nullptr},
        {"very long unused values", {"-K", "demo", "-I", longWord, "-S", longWord}, kRan, nullptr},
        {"a key with blanks and quotes",
         {"-K", "my \"key\" 'x'", "-X", kDemoUrl, "-C", ALDERVANE_BIN_DIR},
         kRan,
         nullptr},
        {"a very long address", {"-K", "demo", "-X", "file:///demo/" + longWord}, kNotStarted, "Fail to Open"},
        {"an address that is not UTF-8", {"-K", "demo", "-X", notUtf8}, kBadCommandLine, "argument 4 is not UTF-8"},
        {"a key that is not UTF-8", {"-K", notUtf8}, kBadCommandLine, "argument 2 is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        WriteText(root_ / "registry.txt", DemoSettings());
        ASSERT_EQ(Run(c.arguments), c.status) << Boxes();
        if (c.box == nullptr) {
            EXPECT_EQ(Boxes(), "");
            EXPECT_EQ(PixelAt(Screenshot(), 200, 250), kTeal);
        } else {
            EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
        }
        EXPECT_EQ(Boxes().find("(null)"), std::string::npos) << Boxes();
    }
}

TEST_F(ProgramStart, AFailedStartSaysWhyAndExitsWithItsStatus) {
    WriteText(root_ / "demo" / "broken.xml", "<App><Container>\n  <broken\n");
    WriteText(root_ / "demo" / "other.xml", "<Other/>\n");
    const std::string missingFolder = (root_ / "no such folder").string();
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<const char*> box;  // texts the box log holds
    };
    const Case cases[] = {
        {"no arguments", {}, {"URL is NULL"}},
        {"a component folder without the plug-ins",
         {"-K", "demo", "-X", kDemoUrl, "-C", missingFolder},
         {"ZeHttpAdpU.so could not be loaded from the component folder", missingFolder.c_str()}},
        {"a missing definition",
         {"-K", "demo", "-X", "file:///demo/missing.xml", "-C", ALDERVANE_BIN_DIR},
         {"missing.xml"}},
        {"a malformed definition",
         {"-K", "demo", "-X", "file:///demo/broken.xml", "-C", ALDERVANE_BIN_DIR},
         {"broken.xml"}},
        {"a document that is no definition",
         {"-K", "demo", "-X", "file:///demo/other.xml", "-C", ALDERVANE_BIN_DIR},
         {"other.xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(root_ / "msgbox.log");
        EXPECT_EQ(Run(c.arguments), kNotStarted) << Boxes();
        for (const char* text : c.box)
            EXPECT_NE(Boxes().find(text), std::string::npos) << text << "\n" << Boxes();
        EXPECT_EQ(Boxes().find("(null)"), std::string::npos) << Boxes();
    }
}

// A form whose markup is broken: its box says where, beside the messages
// that it could not be read.
TEST_F(ProgramStart, AMalformedFormNamesTheLineAndColumn) {
    WriteText(root_ / "demo" / "first.xml", "<Form>\n <Edit>\n</Form>\n");
    (void)RunDemo();
    EXPECT_NE(Boxes().find("Fail to Load the Xml File"), std::string::npos) << Boxes();
    EXPECT_NE(Boxes().find("XML syntax error at line 3, column 1: the end tag </Form> does not close the open "
                           "element <Edit>"),
              std::string::npos)
        << Boxes();
}

// What a first start stopped after its component path left (by a version
// that wrote the values one at a time): later values missing, and one
// value the user has changed since.
TEST_F(ProgramStart, AnInterruptedFirstStartIsCompletedKeepingWhatIsThere) {
    WriteText(root_ / "registry.txt",
              "[Software\\OrvaWare\\Aldervane3]\n\"ExecPath\"=sz:\"Windows\"\n"
              "[Software\\OrvaWare\\Aldervane3\\Demo]\n\"StartXML\"=sz:\"\"\n"
              "[Software\\OrvaWare\\Aldervane3\\settings]\n\"MaxCommCnt\"=dword:0000000A\n"
              "\"Timeout\"=dword:00000005\n\"Retry\"=dword:00000002\n\"PingWaitTime\"=dword:00000002\n"
              "\"ComponentPath\"=sz:\"\\windows\"\n");
    ASSERT_EQ(RunDemo(), kRan) << Boxes();
    const std::string registry = Registry();
    for (const char* line : {"\"Timeout\"=dword:00000005", "\"ScriptPath\"=sz:\"\\Program Files\\Aldervane3\\cache\"",
                             "\"CacheDir\"=sz:\"\\Program Files\\Aldervane3\\cache\"", "\"RasEntryName\"=sz:\"\"",
                             "\"UseAutoDial\"=dword:00000001"})
        EXPECT_NE(registry.find(line), std::string::npos) << line << "\n" << registry;
    // The cache now goes where the completed settings say.
    EXPECT_TRUE(fs::is_directory(root_ / "Program Files" / "Aldervane3" / "cache" / "demo")) << registry;
}

TEST_F(ProgramStart, TemporaryFilesOfKilledRunsAreRemoved) {
    // The settings file's and the screenshot's, as their writers name them.
    const std::vector<fs::path> left = {root_ / ".registry.txt.Ab3dE9.tmp", root_ / ".screen.png.zzzzzz.tmp"};
    // Names of other shapes, or of other files, are never ours to remove.
    const std::vector<fs::path> others = {root_ / ".registry.txt.abc.tmp", root_ / ".other.txt.Ab3dE9.tmp",
                                          root_ / "registry.txt.Ab3dE9.tmp", root_ / ".screen.png.zzzzzz.tmp.keep",
                                          root_ / ".screen.png.zzzzzz.txt"};
    for (const fs::path& path : left)
        WriteText(path, "half");
    for (const fs::path& path : others)
        WriteText(path, "not ours");
    ASSERT_EQ(RunDemo(), kRan) << Boxes();
    for (const fs::path& path : left)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const fs::path& path : others)
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(PixelAt(Screenshot(), 200, 250), kTeal);
}

TEST_F(ProgramStart, UnusableSettingsAreReported) {
    // A device folder below a file can never be made.
    WriteText(root_ / "a file", "");
    const fs::path device = root_ / "a file" / "device";
    struct Case {
        const char* what;
        std::map<std::string, std::string> settings;
        std::vector<std::string> errors;  // lines standard error holds
    };
    const Case cases[] = {
        {"a device folder that cannot be written",
         {{"ZE_DEVICE_ROOT_OVERRIDE", device.string()}},
         {"Aldervane: Settings and downloaded forms are not kept: the device folder " + device.string() +
          " cannot be written"}},
        {"a screen size that is no size", {{"ZE_SCREEN", "abc"}}, {"display: ZE_SCREEN=abc is not a screen size"}},
        {"a screen too large",
         {{"ZE_SCREEN", "100000x100000"}},
         {"display: ZE_SCREEN=100000x100000 is not a screen size"}},
        {"an unknown display", {{"ZE_DISPLAY", "bogus"}}, {"display: ZE_DISPLAY=bogus is neither x11 nor headless"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> settings = c.settings;
        // Run names the device folder itself; the override stands in for it.
        const auto override = settings.find("ZE_DEVICE_ROOT_OVERRIDE");
        std::vector<std::string> wrapper;
        if (override != settings.end()) {
            wrapper = {"env", "ZE_DEVICE_ROOT=" + override->second};
            settings.erase(override);
        }
        settings.try_emplace("ZE_DISPLAY", "headless");
        settings["ZE_DEBUG"] = "0";
        (void)Run({"-K", "demo", "-X", kDemoUrl, "-C", ALDERVANE_BIN_DIR}, wrapper, settings);
        const std::string errors = Errors();
        for (const std::string& line : c.errors) {
            const std::size_t at = errors.find(line);
            EXPECT_NE(at, std::string::npos) << line << "\n" << errors;
            EXPECT_EQ(errors.find(line, at + 1), std::string::npos) << "reported twice\n" << errors;
        }
    }
}

}  // namespace
