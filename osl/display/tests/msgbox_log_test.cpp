// Message boxes answered from the settings: this program sets ZE_MSGBOX and
// ZE_MSGBOX_ANSWERS before the layer first reads its settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "osl/display/display.h"
#include "test_support.h"

namespace osl {
namespace {

std::string LogPath() {
    return ::testing::TempDir() + "osl_ui_msgbox_log.txt";
}

// Set on first use, once the run's own temporary folder is there (see
// the test main), and before the layer first reads its settings.
bool Settings() {
    static const bool done = [] {
        std::remove(LogPath().c_str());
        setenv("ZE_MSGBOX", LogPath().c_str(), 1);
        setenv("ZE_MSGBOX_ANSWERS", "no, Cancel,bogus,default,retry", 1);
        display::Install();
        return true;
    }();
    return done;
}

std::string ReadLog() {
    std::ifstream in(LogPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LoggedMessageBoxes, AnswersComeFromTheListThenTheDefaultButton) {
    ASSERT_TRUE(Settings());
    struct Case {
        UINT type;
        int expected;
    };
    const Case cases[] = {
        {MB_YESNO, IDNO},                            // "no"
        {MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL},   // "Cancel"
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},      // "bogus": the default button
        {MB_OK, IDOK},                               // "default"
        {MB_OKCANCEL, IDOK},                         // "retry" is not a button here
        {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},  // the list ran out
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBox(nullptr, u"Text", u"Caption", c.type), c.expected);
}

TEST(LoggedMessageBoxes, EachBoxIsOneLineOfTheLog) {
    ASSERT_TRUE(Settings());
    std::remove(LogPath().c_str());
    MessageBox(nullptr, u"두 줄\r\n둘째", u"알림", MB_YESNO | MB_DEFBUTTON2);
    EXPECT_EQ(ReadLog(), "[알림] 두 줄\\n둘째 {Yes|No} -> No\n");
}

}  // namespace
}  // namespace osl
