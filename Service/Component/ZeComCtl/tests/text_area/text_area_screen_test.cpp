// The text area as the screen shows it, read back from the screenshot PNG:
// Korean text on two lines is drawn as two bands of full-width glyphs, and
// a line longer than the window wraps onto the next unless it scrolls
// sideways.
#include <vector>

#include "osl/display/display.h"
#include "osl/ui/paint.h"
#include "screenshot_test_support.h"
#include "text_area/text_area_test_support.h"

namespace {

class TextAreaScreenTest : public text_area_testing::TextAreaTest {
protected:
    void SetUp() override {
        osl::display::Install();
        TextAreaTest::SetUp();
    }
    // The rows (inside the area's frame) and, per row, whether it holds ink.
    // Rows from the top down to `bottom` (above a horizontal scroll bar).
    std::vector<bool> InkedRows(int& widest, int bottom = 78) {
        osl::InvalidateRect(AreaWindow(), nullptr, 1);
        osl::UpdateWindow(AreaWindow());
        Screenshot shot("comctl_text_area_");
        std::vector<bool> rows;
        widest = 0;
        for (int y = 2; y < bottom; ++y) {
            int left = -1;
            int right = -1;
            for (int x = 2; x < 158; ++x) {
                const osl::COLORREF c = shot.At(x, y);
                if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 160) {
                    left = left < 0 ? x : left;
                    right = x;
                }
            }
            rows.push_back(left >= 0);
            if (left >= 0)
                widest = std::max(widest, right - left + 1);
        }
        return rows;
    }
    // Runs of inked rows.
    static int Bands(const std::vector<bool>& rows) {
        int bands = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            bands += rows[i] && (i == 0 || !rows[i - 1]) ? 1 : 0;
        return bands;
    }
};

TEST_F(TextAreaScreenTest, KoreanLinesAreDrawnAsBandsOfFullWidthGlyphs) {
    MakeArea({{u"FontSize", u"12"}, {u"Text", u"\uD55C\uAE00\n\uD55C\uAE00"}});
    int widest = 0;
    const std::vector<bool> rows = InkedRows(widest);
    EXPECT_EQ(Bands(rows), 2);
    int height = 0;
    for (bool inked : rows) {
        if (!inked && height > 0)
            break;
        height += inked ? 1 : 0;
    }
    EXPECT_GE(widest, 3 * height / 2) << "two full-width syllables";
}

TEST_F(TextAreaScreenTest, ALongLineWrapsUnlessTheAreaScrollsSideways) {
    MakeArea({{u"FontSize", u"12"}, {u"Text", u"wrap these words onto another line please"}});
    int widest = 0;
    EXPECT_GE(Bands(InkedRows(widest, 50)), 2);
    MakeArea({{u"FontSize", u"12"}, {u"HScroll", u"TRUE"}, {u"Text", u"wrap these words onto another line please"}});
    EXPECT_EQ(Bands(InkedRows(widest, 50)), 1);
}

}  // namespace
