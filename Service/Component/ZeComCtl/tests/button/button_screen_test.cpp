// The button as the screen shows it: a form window that reflects the
// button's paint request draws the image strip quarter of each state
// (normal, pressed, focused, disabled) with teal left out. Pixels are read
// back from the screenshot PNG.
#include "button/button_test_support.h"
#include "osl/display/display.h"
#include "osl/ui/input.h"
#include "screenshot_test_support.h"

namespace {

using button_testing::kQuarterColors;

constexpr int kLeft = 10;
constexpr int kTop = 20;

class ButtonScreenTest : public button_testing::ButtonFormTest {
protected:
    void SetUp() override {
        osl::display::Install();
        ButtonFormTest::SetUp();
        Make(Attributes(
            {{u"Left", u"10"}, {u"Top", u"20"}, {u"Width", u"40"}, {u"Height", u"30"}, {u"ImageID", u"strip"}}));
    }
    // The quarter's colour in the middle of the button once it repainted.
    osl::COLORREF Shown() {
        osl::InvalidateRect(Window(), nullptr, 1);
        osl::UpdateWindow(Window());
        Screenshot shot("comctl_button_");
        teal = shot.At(kLeft + 1, kTop + 1);
        return shot.At(kLeft + 20, kTop + 15);
    }
    osl::COLORREF teal = 0;
};

TEST_F(ButtonScreenTest, EachStateShowsItsQuarter) {
    EXPECT_EQ(Shown(), kQuarterColors[0]);
    EXPECT_NE(teal, kZeButtonTransparent);
    osl::SetFocus(Window());
    EXPECT_EQ(Shown(), kQuarterColors[2]);
    osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, osl::MK_LBUTTON, osl::MAKELPARAM(5, 5));
    EXPECT_EQ(Shown(), kQuarterColors[1]);
    osl::SendMessage(Window(), osl::WM_LBUTTONUP, 0, osl::MAKELPARAM(5, 5));
    osl::SetFocus(nullptr);
    (void)button->SetProperty(&context, u"Enable", nullptr, Ze_Variant(u"FALSE"));
    EXPECT_EQ(Shown(), kQuarterColors[3]);
    EXPECT_NE(teal, kZeButtonTransparent);
}

}  // namespace
