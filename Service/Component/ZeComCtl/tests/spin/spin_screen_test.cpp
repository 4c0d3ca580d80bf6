// The spin's arrows as the screen shows them: raised at rest, the pressed
// arrow sunk (its triangle one pixel down and right), grey triangles when
// the spin is disabled. Pixels are read back from the screenshot PNG.
#include <memory>

#include "osl/controls/controls.h"
#include "osl/display/display.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/dialog.h"
#include "osl/ui/paint.h"
#include "reflecting_form_test_support.h"
#include "screenshot_test_support.h"
#include "spin/spin.h"

namespace {

// These four numbers repeat the attribute texts in SetUp, and the pixel positions are worked out
// from them, so both places have to change together.
constexpr int kLeft = 10;
constexpr int kTop = 20;
constexpr int kWidth = 100;
constexpr int kHeight = 24;
// The arrows take the last 16 pixels; the up arrow the upper half.
constexpr int kArrowsLeft = kLeft + kWidth - 16;
// The lower arrow starts at 20 + 12 = 32.
constexpr int kMiddle = kTop + kHeight / 2;

class SpinScreenTest : public ReflectingFormTest {
protected:
    void SetUp() override {
        osl::display::Install();
        ReflectingFormTest::SetUp();
        spin = std::make_unique<Ze_Spin>();
        (void)spin->InitObject(&context);
        const Ze_NamedStrList attrs =
            Attributes({{u"Left", u"10"}, {u"Top", u"20"}, {u"Width", u"100"}, {u"Height", u"24"}, {u"Value", u"5"}});
        // A fatal failure in SetUp keeps the test body from running on a spin that was not
        // created.
        ASSERT_EQ(spin->SuperCreateComponent(u"s1", &attrs, nullptr, 10, 0).GetLastCode(), 0);
    }
    void TearDown() override {
        (void)spin->DestroyComponent();
        spin.reset();
        ReflectingFormTest::TearDown();
    }
    // The arrows are the child window with id 2 inside the spin's container.
    osl::HWND Arrows() const {
        return osl::GetDlgItem(static_cast<osl::HWND>(const_cast<void*>(spin->GetHandle())), 2);
    }
    // Repaints just the arrows window before taking the picture. Each shot is a separate object,
    // so an earlier one can still be compared after the spin has changed.
    std::unique_ptr<Screenshot> Shoot() {
        osl::InvalidateRect(Arrows(), nullptr, 1);
        osl::UpdateWindow(Arrows());
        return std::make_unique<Screenshot>("comctl_spin_");
    }
    // The darkest pixel of a half: the arrow's colour.
    static osl::COLORREF ArrowColour(const Screenshot& shot, int top) {
        osl::COLORREF darkest = osl::RGB(255, 255, 255);
        // Starts at the sum for white, 765. Only a strictly darker pixel replaces the best, so an
        // all-white half returns white.
        int best = 3 * 255;
        // The margin of 2 pixels keeps the raised or sunken edges out of the search: for the upper
        // arrow it covers y 22 to 29 and x 96 to 107.
        for (int y = top + 2; y < top + kHeight / 2 - 2; ++y)
            for (int x = kArrowsLeft + 2; x < kArrowsLeft + 14; ++x) {
                const osl::COLORREF c = shot.At(x, y);
                const int sum = osl::GetRValue(c) + osl::GetGValue(c) + osl::GetBValue(c);
                if (sum < best) {
                    best = sum;
                    darkest = c;
                }
            }
        return darkest;
    }

    std::unique_ptr<Ze_Spin> spin;
};

TEST_F(SpinScreenTest, APressedArrowSinksAndADisabledSpinGreysItsArrows) {
    const auto rest = Shoot();
    EXPECT_EQ(ArrowColour(*rest, kTop), osl::GetSysColor(osl::COLOR_BTNTEXT));
    EXPECT_EQ(ArrowColour(*rest, kMiddle), osl::GetSysColor(osl::COLOR_BTNTEXT));
    const osl::COLORREF raisedCorner = rest->At(kArrowsLeft, kTop);
    const osl::COLORREF lowerCorner = rest->At(kArrowsLeft, kMiddle);

    // The point is relative to the arrows window, and y = 2 falls in its upper half of 12 pixels.
    // The button is not released before the next shot, so that shot shows the arrow held down.
    osl::SendMessage(Arrows(), osl::WM_LBUTTONDOWN, osl::MK_LBUTTON, osl::MAKELPARAM(4, 2));
    const auto pressed = Shoot();
    EXPECT_NE(pressed->At(kArrowsLeft, kTop), raisedCorner) << "the pressed arrow's edge is sunken";
    EXPECT_EQ(pressed->At(kArrowsLeft, kMiddle), lowerCorner) << "the other arrow stays raised";
    osl::SendMessage(Arrows(), osl::WM_LBUTTONUP, 0, osl::MAKELPARAM(4, 2));
    EXPECT_EQ(Shoot()->At(kArrowsLeft, kTop), raisedCorner) << "released, it is raised again";

    (void)spin->SetProperty(&context, u"Enable", nullptr, Ze_Variant(u"FALSE"));
    const auto disabled = Shoot();
    // Since the darkest pixel is looked for, a match with the grey also means that no pixel of the
    // darker button text colour is left there.
    EXPECT_EQ(ArrowColour(*disabled, kTop), osl::GetSysColor(osl::COLOR_GRAYTEXT));
    EXPECT_EQ(ArrowColour(*disabled, kMiddle), osl::GetSysColor(osl::COLOR_GRAYTEXT));
}

}  // namespace
