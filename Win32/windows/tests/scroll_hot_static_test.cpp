// The hot-text window: lines at their offsets one line height apart, hit
// testing, taps on links, and the scroll mode's timer and stepping.
#include "scroll_hot_static.h"

#include "osl/ui/message_loop.h"
#include "windows_test_support.h"

namespace {

using namespace osl;

// Subclasses a static control of 200 by 100 pixels, fills it with three lines and drives it by
// paint, mouse and timer messages. The line height is unknown until the first paint, so tests that
// need positions call UpdateWindow first. Taps go through to an opener that records the targets.
// The scroll tests clear m_staticMode before that first paint, after which the timer runs and its
// messages move the text.
class HotText : public ze_windows_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        item_ = MakeStatic(u"", 1011, 200, 100);
        ASSERT_TRUE(text_.SubclassWindow(item_));
        text_.AddItem(u"Plain line", nullptr, u"5");
        text_.AddItem(u"Home page", u"https://home.example", 20);
        text_.AddItem(u"Mail", u"mailto:someone@example.test", u"x");
    }
    HWND item_ = nullptr;
    CScrollHotStatic text_{&opener_};
};

// An offset may be given as text or as a number, and text that is no number, like "x", counts as
// 0. A null link is stored as an empty string.
TEST_F(HotText, LinesTakeTheirOffsetsAndEmptyLinks) {
    const Ze_StaticItemList& lines = text_.Lines();
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.GetItemNN(0).Value1(), 5);
    EXPECT_TRUE(lines.GetItemNN(0).Link().IsEmpty());
    EXPECT_EQ(lines.GetItemNN(1).Value1(), 20);
    EXPECT_EQ(lines.GetItemNN(2).Value1(), 0);
    EXPECT_EQ(lines.GetItemNN(2).Value2(), 0);
}

TEST_F(HotText, HitTestingFollowsTheLinesAsDrawn) {
    EXPECT_EQ(text_.LineHeight(), -1);
    UpdateWindow(item_);
    int h = text_.LineHeight();
    ASSERT_GT(h, 0);
    struct Case {
        int x, y, line;
    };
    // A hit needs the right row and an x within the text: "Home page" starts at 20, so 21 hits and
    // 10 on the same row misses.
    for (Case c : {Case{6, 1, 0}, Case{2, 1, -1}, Case{21, h + 1, 1}, Case{10, h + 1, -1}, Case{1, 2 * h + 1, 2},
                   Case{1, 3 * h + 1, -1}, Case{190, 1, -1}}) {
        EXPECT_EQ(text_.HitTest(c.x, c.y), c.line) << c.x << "," << c.y;
    }
}

TEST_F(HotText, AWrappedLineDoesNotPushTheNextOneDown) {
    text_.AddItem(u"a very long line of words that cannot fit in the narrow control at all", nullptr, 0);
    text_.AddItem(u"after", nullptr, 0);
    UpdateWindow(item_);
    RECT wrapped, after;
    ASSERT_TRUE(text_.GetLineRect(3, &wrapped));
    ASSERT_TRUE(text_.GetLineRect(4, &after));
    EXPECT_GT(wrapped.bottom - wrapped.top, text_.LineHeight());
    // A line's top depends on its index and not on the heights above it, so the line after a
    // wrapped one overlaps it.
    EXPECT_EQ(after.top, wrapped.top + text_.LineHeight());
}

TEST_F(HotText, TapOnALinkOpensItAndMarksItTheOneBeforeBecomesVisited) {
    UpdateWindow(item_);
    int h = text_.LineHeight();
    SendMessage(item_, WM_LBUTTONDOWN, MK_LBUTTON, At(6, 1));  // plain line
    EXPECT_TRUE(opener_.opened.empty());
    SendMessage(item_, WM_LBUTTONDOWN, MK_LBUTTON, At(21, h + 1));
    SendMessage(item_, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 2 * h + 1));
    EXPECT_EQ(opener_.opened, (std::vector<std::u16string>{u"https://home.example", u"mailto:someone@example.test"}));
    // The second tap moved this line from active to visited, so only the line tapped last is
    // active.
    EXPECT_EQ(text_.Lines().GetItemNN(1).Value2(), CScrollHotStatic::kFlagVisited);
    EXPECT_EQ(text_.Lines().GetItemNN(2).Value2(), CScrollHotStatic::kFlagActive);
}

TEST_F(HotText, StaticModeHasNoTimer) {
    UpdateWindow(item_);
    // The value -1 stands for no timer.
    EXPECT_EQ(text_.TimerId(), static_cast<UINT_PTR>(-1));
    EXPECT_EQ(text_.ScrollOffset(), 0);
}

TEST_F(HotText, ScrollModeRisesOnePixelPerTimerRepaint) {
    text_.m_staticMode = 0;
    UpdateWindow(item_);
    EXPECT_EQ(text_.TimerId(), CScrollHotStatic::kScrollTimerId);
    RECT first;
    ASSERT_TRUE(text_.GetLineRect(0, &first));
    EXPECT_EQ(first.top, 100 - 10);  // enters ten pixels above the bottom
    // Sending the message directly gives an exact count of steps: the top goes from 90 to 87.
    for (int i = 0; i < 3; ++i)
        SendMessage(item_, WM_TIMER, CScrollHotStatic::kScrollTimerId, 0);
    RECT later;
    ASSERT_TRUE(text_.GetLineRect(0, &later));
    EXPECT_EQ(later.top, first.top - 3);
    // The remaining steps come from the real timer, which needs a running message loop.
    ASSERT_TRUE(osl::testing::RunLoopUntil([&] { return text_.ScrollOffset() >= 8; }));
}

TEST_F(HotText, ScrollingTextEntersAgainOnceItHasRisenOut) {
    text_.m_staticMode = 0;
    UpdateWindow(item_);
    // The text starts at 90 and is three rows high, so after 90 plus three line heights its last
    // row has left the top. With a height of 16 that is 138 steps; the loop sends one more, which
    // brings the text back to 90.
    int risen = 100 - 10 + 3 * text_.LineHeight();
    for (int i = 0; i <= risen; ++i)
        SendMessage(item_, WM_TIMER, CScrollHotStatic::kScrollTimerId, 0);
    RECT again;
    ASSERT_TRUE(text_.GetLineRect(0, &again));
    EXPECT_EQ(again.top, 100 - 10);
}

}  // namespace
