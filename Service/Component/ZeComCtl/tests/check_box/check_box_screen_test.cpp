// The check box as the screen shows it, read back from the screenshot PNG:
// a tick inside the box only while checked, a focus frame around the text
// while focused, a grey box while disabled, and the box on the right with
// Align "LEFT".
#include "check_box/check_box_test_support.h"
#include "osl/display/display.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"
#include "screenshot_test_support.h"

namespace {

// The box sits at the window's left edge, centred in its 20-pixel height.
constexpr int kLeft = 10;
constexpr int kTop = 20;
constexpr int kBoxTop = kTop + 3;
constexpr int kBoxSize = 13;

bool Dark(osl::COLORREF c) {
    return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 100;
}

class CheckBoxScreenTest : public check_box_testing::CheckBoxTest {
protected:
    void SetUp() override {
        osl::display::Install();
        CheckBoxTest::SetUp();
    }
    void Repaint() {
        osl::InvalidateRect(Window(), nullptr, 1);
        osl::UpdateWindow(Window());
    }
    // Dark pixels inside the box's frame, and on the window's top row right
    // of the box (where a focus frame runs).
    struct Seen {
        int tick = 0;
        int focusRow = 0;
        osl::COLORREF inside = 0;
    };
    Seen Look(int boxLeft) {
        Repaint();
        Screenshot shot("comctl_check_box_");
        Seen seen;
        for (int y = kBoxTop + 1; y < kBoxTop + kBoxSize - 1; ++y)
            for (int x = boxLeft + 1; x < boxLeft + kBoxSize - 1; ++x)
                seen.tick += Dark(shot.At(x, y)) ? 1 : 0;
        for (int x = kLeft + kBoxSize + 4; x < kLeft + 100; ++x)
            seen.focusRow += Dark(shot.At(x, kTop)) ? 1 : 0;
        seen.inside = shot.At(boxLeft + 1, kBoxTop + 1);
        return seen;
    }
};

TEST_F(CheckBoxScreenTest, CheckedUncheckedFocusedAndDisabled) {
    MakeBox({{u"Left", u"10"}, {u"Top", u"20"}, {u"Text", u"Agree"}, {u"Value", u"0"}});
    const Seen unchecked = Look(kLeft);
    EXPECT_EQ(unchecked.tick, 0);
    EXPECT_EQ(unchecked.focusRow, 0);
    EXPECT_EQ(unchecked.inside, osl::GetSysColor(osl::COLOR_WINDOW));
    (void)box->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(u"1"));
    EXPECT_GT(Look(kLeft).tick, 5);
    osl::SetFocus(Window());
    EXPECT_GT(Look(kLeft).focusRow, 10);
    osl::SetFocus(nullptr);
    (void)box->SetProperty(nullptr, u"Enable", nullptr, Ze_Variant(u"FALSE"));
    const Seen disabled = Look(kLeft);
    EXPECT_EQ(disabled.inside, osl::GetSysColor(osl::COLOR_BTNFACE));
    EXPECT_GT(disabled.tick, 5) << "still checked";
}

TEST_F(CheckBoxScreenTest, AlignLeftPutsTheBoxOnTheRight) {
    MakeBox({{u"Left", u"10"}, {u"Top", u"20"}, {u"Align", u"LEFT"}});
    EXPECT_GT(Look(kLeft + 100 - kBoxSize).tick, 5);
    EXPECT_EQ(Look(kLeft).tick, 0);
}

}  // namespace
