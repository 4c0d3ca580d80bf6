// Message boxes shown on the screen: this program asks for the X11 display
// with no X server named, so boxes are shown (and answered by replayed
// input) while the screen itself stays headless.
#include <gtest/gtest.h>

#include <cstdlib>

#include "osl/display/display.h"
#include "test_support.h"

namespace osl {
namespace {

const bool kSettings = [] {
    setenv("ZE_DISPLAY", "x11", 1);
    setenv("DISPLAY", ":osl-none", 1);
    unsetenv("ZE_MSGBOX");
    return true;
}();

class ShownMessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kSettings);
        display::Install();
        owner_ = testing::MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 240, 320);
        testing::Drain();
    }
    void TearDown() override {
        DestroyWindow(owner_);
        testing::Drain();
    }
    int Show(UINT type, const std::string& replay) {
        std::string error;
        EXPECT_TRUE(display::StartReplay(replay, &error)) << error;
        // Should the replay miss, the box is closed after a while.
        UINT_PTR guard =
            SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { EndModalLoop(GetActiveWindow(), -1); });
        int answer = MessageBox(owner_, u"Save the changes?", u"Question", type);
        KillTimer(nullptr, guard);
        return answer;
    }
    HWND owner_ = nullptr;
};

TEST_F(ShownMessageBoxes, AClickOnAButtonAnswersIt) {
    EXPECT_EQ(Show(MB_YESNOCANCEL | MB_ICONQUESTION, "click #7\n"), IDNO);
    EXPECT_TRUE(IsWindowEnabled(owner_));  // the owner is enabled again
}

TEST_F(ShownMessageBoxes, ReturnPicksTheDefaultAndEscapeCancels) {
    EXPECT_EQ(Show(MB_YESNO | MB_DEFBUTTON2, "key return\n"), IDNO);
    EXPECT_EQ(Show(MB_OKCANCEL, "key escape\n"), IDCANCEL);
    EXPECT_EQ(Show(MB_OK, "key tab\nkey return\n"), IDOK);
}

TEST_F(ShownMessageBoxes, TheOwnerGetsNoInputWhileTheBoxShows) {
    testing::MessageLog::Instance().Take();
    EXPECT_EQ(Show(MB_OK, "click 5 5\nclick #1\n"), IDOK);
    EXPECT_TRUE(testing::MessageLog::Instance().Only({WM_LBUTTONDOWN}).empty());
}

}  // namespace
}  // namespace osl
