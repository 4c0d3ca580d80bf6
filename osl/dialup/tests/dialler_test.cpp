// The dial-up program's stand-in: its script file, and the report it posts
// for each outcome of the scripted phone book.
#include "osl/dialup/dialler.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "osl/dialup/dialup_script.h"
#include "osl/ui/ui.h"

namespace {

using namespace osl;

// Tests the dialler from its script text to the report it posts. The fixture sets up a phone book
// and a headless window; its Dial helper starts a dial, waits for the end and takes the report
// from the window's queue. An entry connected by one dial stays connected until the phone book is
// replaced, so the order of dials within a test matters.
TEST(DiallerScript, ReadsItsLinesAndSkipsDamagedOnes) {
    DiallerScript script;
    // Covers a comment, a CRLF ending, a blank line and a name with a two-byte UTF-8 letter.
    EXPECT_TRUE(ParseDiallerScript("# a dial that takes a while\r\ndelay=250\n\nentry=B\xC3\xBCro\nsilent", script));
    EXPECT_EQ(script, (DiallerScript{250, u"B\u00fcro", true}));
    const char* damaged[] = {"delay=", "delay=x", "delay=-1", "entry=", "entry=123456789012345678901", "loud", "=1"};
    for (const char* line : damaged) {
        // The good line before each damaged one must survive, and the entry and silent flag from
        // earlier parses must be gone.
        EXPECT_FALSE(ParseDiallerScript(std::string("delay=5\n") + line, script)) << line;
        EXPECT_EQ(script, (DiallerScript{5, u"", false})) << line;
    }
}

// A window that is only posted to: the test takes the report from its
// queue once the dial has ended.
class DiallerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        (void)setenv("ZE_DISPLAY", "headless", 0);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = u"test.dialler";
        (void)RegisterClass(&wc);
    }
    // A script file named by the environment would alter the reports, so it is unset before each
    // test.
    void SetUp() override {
        unsetenv("ZE_DIALLER");
        SetDialupScript(
            {{u"Office"}, {u"Home", DialOutcome::fail, 678}, {u"Hotel", DialOutcome::pending}, {u"My \"big\" office"}});
        window = CreateWindowEx(0, u"test.dialler", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        DestroyWindow(window);
        SetDialupScript({});
        unsetenv("ZE_DIALLER");
    }

    struct Report {
        WPARAM connected;
        DWORD error;
        std::u16string entry;
    };
    // Dials and answers the report posted, if any.
    std::optional<Report> Dial(const std::vector<std::u16string>& arguments) {
        EXPECT_EQ(dialler.Start(window, arguments), 0u);
        // PeekMessage does not wait, so the dial must have ended before the queue is looked at.
        dialler.Wait();
        MSG msg;
        if (!PeekMessage(&msg, window, WM_DIALLER_REPORT, WM_DIALLER_REPORT, PM_REMOVE))
            return std::nullopt;
        // lParam carries the address of the report record; its fields are copied into the test's
        // own Report.
        const auto* record = reinterpret_cast<const DiallerReport*>(msg.lParam);
        return Report{msg.wParam, record->error, record->entryName};
    }

    HWND window = nullptr;
    Dialler dialler;
};

TEST_F(DiallerTest, ReportsEachOutcomeOfTheEntry) {
    struct Case {
        std::vector<std::u16string> arguments;
        WPARAM connected;
        DWORD error;
        std::u16string entry;
    };
    // The entry is found whatever its case, and the report repeats the argument's spelling:
    // "office" connects "Office" but is reported as "office". Without -e the error comes in the
    // report, not from Start.
    const Case cases[] = {
        {{u"-n", u"-m", u"-e", u"office"}, 1, 0, u"office"},
        {{u"-e", u"My \"big\" office"}, 1, 0, u"My \"big\" office"},  // one word, quotes and all
        {{u"-e", u"Home"}, 0, 678, u"Home"},
        {{u"-e", u"Nowhere"}, 0, ERROR_CANNOT_FIND_PHONEBOOK_ENTRY, u"Nowhere"},
        {{u"-n", u"-m"}, 0, ERROR_INVALID_PARAMETER, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry.begin(), c.entry.end()));
        const std::optional<Report> report = Dial(c.arguments);
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->connected, c.connected);
        EXPECT_EQ(report->error, c.error);
        EXPECT_EQ(report->entry, c.entry);
    }
    // A connected entry is busy for a second dial.
    const std::optional<Report> again = Dial({u"-e", u"Office"});
    // Office was connected by the first case above and has not been hung up, so this dial meets an
    // open port.
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->error, ERROR_PORT_ALREADY_OPEN);
    // A dial that never finishes reports nothing.
    EXPECT_FALSE(Dial({u"-e", u"Hotel"}).has_value());
    // Without a window there is nowhere to post a report, so Start itself returns the error.
    EXPECT_EQ(dialler.Start(nullptr, {u"-e", u"Office"}), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(DiallerTest, TheSettingsScriptFileRenamesOrSilencesTheReport) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ze_dialler_test_" + std::to_string(getpid()) + ".txt");
    ASSERT_EQ(setenv("ZE_DIALLER", file.c_str(), 1), 0);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // dial reads it.
    std::ofstream(file) << "delay=10\nentry=Other\n";
    const std::optional<Report> renamed = Dial({u"-e", u"Office"});
    ASSERT_TRUE(renamed.has_value());
    EXPECT_EQ(renamed->connected, 1u);
    EXPECT_EQ(renamed->entry, u"Other");
    std::ofstream(file) << "silent\n";
    // Home would otherwise report 678, so a missing report shows that silent took effect, and that
    // the file is read anew for a later dial.
    EXPECT_FALSE(Dial({u"-e", u"Home"}).has_value());
    std::filesystem::remove(file);
}

}  // namespace
