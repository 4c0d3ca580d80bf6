// The div's borders as the screen shows them: a white div whose edge pixel
// is its background without a border, and a frame colour with FLAT,
// RAISED, SUNKEN and DEFAULT; the client area shrinks by the frame. Pixels
// are read back from the screenshot PNG.
#include "div/div_test_support.h"
#include "osl/display/display.h"
#include "osl/ui/paint.h"
#include "screenshot_test_support.h"

namespace {

constexpr int kLeft = 20;
constexpr int kTop = 30;
constexpr int kWidth = 80;
constexpr int kHeight = 50;
const osl::COLORREF kWhite = osl::RGB(255, 255, 255);

class DivScreenTest : public DivTest {
protected:
    void SetUp() override {
        osl::display::Install();
        DivTest::SetUp();
    }
};

TEST_F(DivScreenTest, EachBorderFramesTheDivItsOwnWay) {
    struct Case {
        const char16_t* border;
        bool framed;
    };
    const Case cases[] = {
        {nullptr, false}, {u"NONE", false}, {u"FLAT", true}, {u"RAISED", true}, {u"SUNKEN", true}, {u"DEFAULT", true},
    };
    for (const Case& c : cases) {
        Ze_NamedStrList attrs = Attributes(
            {{u"Left", u"20"}, {u"Top", u"30"}, {u"Width", u"80"}, {u"Height", u"50"}, {u"BKColor", u"16777215"}});
        if (c.border != nullptr)
            attrs.AddStr(Ze_WString(u"Border"), Ze_WString(c.border), 0);
        ASSERT_EQ(MakeDiv(attrs).GetLastCode(), 0);
        osl::ShowWindow(Window(), osl::SW_SHOW);
        osl::InvalidateRect(Window(), nullptr, osl::TRUE);
        osl::UpdateWindow(Window());
        const std::string name = c.border != nullptr ? Utf8(Ze_WString(c.border)) : "(none)";
        Screenshot shot("tabdiv_border_");
        EXPECT_LT(ColourDistance(shot.At(kLeft + kWidth / 2, kTop + kHeight / 2), kWhite), 60) << name;
        EXPECT_EQ(ColourDistance(shot.At(kLeft, kTop + kHeight / 2), kWhite) >= 60, c.framed) << name;
        osl::RECT client{};
        osl::GetClientRect(Window(), &client);
        EXPECT_EQ(client.right - client.left < kWidth, c.framed) << name;
        div.reset();
    }
}

}  // namespace
