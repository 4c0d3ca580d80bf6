// The edit as the screen shows it, read back from the screenshot PNG: the
// caret stands just after the last character drawn, a disabled edit shows
// its disabled background and text colours, and Korean text is drawn with
// full-width glyphs.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "edit/edit_test_support.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"
#include "osl/ui/screen_state.h"
#include "screenshot_test_support.h"

namespace {

// The edit sits at the form window's top-left corner, which is the
// screen's.
constexpr osl::RECT kInside{2, 2, 118, 22};

int Distance(osl::COLORREF a, osl::COLORREF b) {
    const auto channel = [](osl::COLORREF c, int shift) {
        return static_cast<int>((c >> shift) & 0xFF);
    };
    return std::abs(channel(a, 0) - channel(b, 0)) + std::abs(channel(a, 8) - channel(b, 8)) +
           std::abs(channel(a, 16) - channel(b, 16));
}

// Where the drawn text is inside the edit: pixels that differ from the
// background, and the one farthest from it.
struct Ink {
    osl::RECT box{kInside.right, kInside.bottom, kInside.left, kInside.top};
    osl::COLORREF strongest = 0;
    bool any = false;
};

Ink FindInk(const Screenshot& shot, osl::COLORREF background) {
    Ink ink;
    int strongest = 0;
    for (int y = kInside.top; y < kInside.bottom; ++y)
        for (int x = kInside.left; x < kInside.right; ++x) {
            const osl::COLORREF c = shot.At(x, y);
            const int d = Distance(c, background);
            if (d < 60)
                continue;
            ink.any = true;
            ink.box = {std::min<int>(ink.box.left, x), std::min<int>(ink.box.top, y),
                       std::max<int>(ink.box.right, x + 1), std::max<int>(ink.box.bottom, y + 1)};
            if (d > strongest) {
                strongest = d;
                ink.strongest = c;
            }
        }
    return ink;
}

class EditScreenTest : public edit_testing::EditTest {
protected:
    void SetUp() override {
        osl::display::Install();
        EditTest::SetUp();
    }
    // The form of these tests gives no font size of its own.
    void MakeShownEdit(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs) {
        std::vector<std::pair<const char16_t*, const char16_t*>> all(attrs);
        all.emplace_back(u"FontSize", u"12");
        MakeEditFrom(all);
    }
    void Repaint() {
        osl::InvalidateRect(Window(), nullptr, 1);
        osl::UpdateWindow(Window());
    }
};

TEST_F(EditScreenTest, CaretStandsAfterTheLastCharacterDrawn) {
    MakeShownEdit({{u"Text", u"HHH"}});
    Focus();
    osl::SendMessage(Window(), osl::EM_SETSEL, 3, 3);
    Repaint();
    Screenshot shot("comctl_edit_");
    const Ink ink = FindInk(shot, osl::RGB(255, 255, 255));
    ASSERT_TRUE(ink.any);
    osl::RECT caret{};
    ASSERT_TRUE(osl::ui::CaretScreenRect(&caret));
    EXPECT_GE(caret.left, ink.box.right - 1);
    EXPECT_LE(caret.left, ink.box.right + 3);
    EXPECT_LE(caret.top, ink.box.top);
    EXPECT_GE(caret.bottom, ink.box.bottom);
    // Home puts it before the first one.
    osl::SendMessage(Window(), osl::EM_SETSEL, 0, 0);
    ASSERT_TRUE(osl::ui::CaretScreenRect(&caret));
    EXPECT_LE(caret.left, ink.box.left);
    EXPECT_GE(caret.left, ink.box.left - 3);
}

TEST_F(EditScreenTest, DisabledEditShowsTheDisabledColours) {
    struct Case {
        const char* what;
        const char16_t* disableBack;
        osl::COLORREF back;
    };
    const Case cases[] = {
        {"system face colour when unset", u"-1", osl::GetSysColor(osl::COLOR_BTNFACE)},
        {"its own disabled background", u"#00FF00", osl::RGB(0, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeShownEdit({{u"Text", u"HH"}, {u"Enable", u"FALSE"}, {u"DisableBKColor", c.disableBack}});
        Repaint();
        Screenshot shot("comctl_edit_");
        EXPECT_EQ(shot.At(kInside.right - 2, kInside.top + 1), c.back);
        const Ink ink = FindInk(shot, c.back);
        ASSERT_TRUE(ink.any);
        EXPECT_LT(Distance(ink.strongest, static_cast<osl::COLORREF>(edit->GetRealDisableColor())), 40);
        edit->DestroyComponent();
        edit.reset();
    }
    // Enabled, the same text is drawn on white in the text colour.
    MakeShownEdit({{u"Text", u"HH"}});
    Repaint();
    Screenshot shot("comctl_edit_");
    EXPECT_EQ(shot.At(kInside.right - 2, kInside.top + 1), osl::RGB(255, 255, 255));
    const Ink ink = FindInk(shot, osl::RGB(255, 255, 255));
    ASSERT_TRUE(ink.any);
    EXPECT_LT(Distance(ink.strongest, static_cast<osl::COLORREF>(edit->GetRealColor())), 40);
}

TEST_F(EditScreenTest, KoreanTextIsDrawnFullWidth) {
    MakeShownEdit({{u"Text", u"\uD55C\uAE00"}});
    Repaint();
    Screenshot shot("comctl_edit_");
    const Ink korean = FindInk(shot, osl::RGB(255, 255, 255));
    ASSERT_TRUE(korean.any);
    edit->DestroyComponent();
    MakeShownEdit({{u"Text", u"ab"}});
    Repaint();
    Screenshot latin("comctl_edit_");
    const Ink ab = FindInk(latin, osl::RGB(255, 255, 255));
    ASSERT_TRUE(ab.any);
    // Two syllables are each about as wide as the line is tall, and wider
    // than two Latin letters.
    const int width = korean.box.right - korean.box.left;
    const int height = korean.box.bottom - korean.box.top;
    EXPECT_GE(width, 2 * height - 4);
    EXPECT_GT(width, ab.box.right - ab.box.left);
}

}  // namespace
