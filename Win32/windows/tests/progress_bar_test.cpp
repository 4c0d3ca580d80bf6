// The status-bar progress bar: where it sits in its pane for each message
// and size, the pane texts it shows and gives back, and doing nothing
// without a window or a status bar.
#include <gtest/gtest.h>

#include <map>

#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "progress_bar.h"
#include "test_support.h"

namespace {

using namespace osl;

// A status bar of fixed panes on a plain window.
class FakeStatusBar : public Ze_StatusPanes {
public:
    // The progress bar becomes a child of this window, so a real one is needed. It is visible
    // because a child of a hidden window counts as hidden too.
    FakeStatusBar() { m_window = osl::testing::MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 30); }
    ~FakeStatusBar() override { DestroyWindow(m_window); }
    HWND GetSafeHwnd() const override { return m_window; }
    // Pane 0 spans 0 to 200 and any other index gives 200 to 300; the right edges expected in the
    // tests come from these.
    bool GetItemRect(int pane, RECT* rect) const override {
        *rect = pane == 0 ? RECT{0, 0, 200, 25} : RECT{200, 0, 300, 25};
        return true;
    }
    Ze_WString GetPaneText(int pane) const override {
        // Looking up with find adds no entry, so the map holds only what was set and can be
        // checked for being empty.
        auto at = texts.find(pane);
        return at == texts.end() ? Ze_WString() : at->second;
    }
    void SetPaneText(int pane, const Ze_WString& text, bool) override { texts[pane] = text; }
    std::map<int, Ze_WString> texts;

private:
    HWND m_window = nullptr;
};

// Measures on the screen with the default GUI font; the expected left edges hold only if the bar
// measures its message with the same font.
int Width(const char16_t* text) {
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(hdc, text, static_cast<int>(std::char_traits<char16_t>::length(text)), &size);
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    return size.cx;
}

class Progress : public ::testing::Test {
protected:
    // The finder hands out a pointer to the fixture's status bar without giving up ownership, so
    // it must not be used after the fixture is gone.
    CProgressBar::StatusBarFinder Finder() {
        return [this] {
            return &status;
        };
    }
    FakeStatusBar status;
};

TEST_F(Progress, PlacesItselfBehindTheMessageAtItsShareOfTheRoom) {
    struct Case {
        const char16_t* message;
        int size;
    };
    for (Case c : {Case{u"", 100}, Case{u"", 0}, Case{u"Loading", 50}, Case{u"Loading", 100}, Case{u"x", 33}}) {
        CProgressBar bar(Finder(), Ze_WString(c.message), c.size, 10, FALSE, 0);
        ASSERT_NE(bar.GetSafeHwnd(), nullptr);
        // A message is followed by a gap of four spaces; without one the bar starts at the pane's
        // left edge.
        int left = *c.message ? Width(c.message) + 4 * Width(u" ") : 0;
        // The part left free is cut from the right and rounded down. With left at 60 and size 33,
        // 67 * 140 / 100 gives 93, so the right edge is 107.
        int right = 200 - (100 - c.size) * (200 - left) / 100;
        const RECT& r = bar.LastRect();
        EXPECT_EQ(r.left, left) << c.size;
        EXPECT_EQ(r.right, std::max(right, left)) << c.size;
        EXPECT_EQ(r.top, 2);  // a 25-pixel pane: inset by 25 / 10
        EXPECT_EQ(r.bottom, 23);
    }
}

TEST_F(Progress, SizeAndTextMoveTheBarAndClearGivesThePaneBack) {
    status.texts[1] = Ze_WString(u"before");
    CProgressBar bar(Finder(), Ze_WString(u""), 100, 10, TRUE, 1);
    EXPECT_EQ(bar.LastRect().right, 300);
    EXPECT_TRUE(bar.SetSize(0));
    EXPECT_EQ(bar.LastRect().right, bar.LastRect().left);
    // StepIt answers the position before the step, hence 0 and then 1.
    EXPECT_EQ(bar.StepIt(), 0);
    EXPECT_EQ(bar.StepIt(), 1);
    EXPECT_EQ(status.texts[1].Compare(u""), 0);  // visible: the pane shows the message
    bar.Clear();
    EXPECT_EQ(status.texts[1].Compare(u"before"), 0);
    EXPECT_FALSE(IsWindowVisible(bar.GetSafeHwnd()));
}

// Pane 0 gets the fixed idle text on Clear, not the "whatever" it held before, unlike pane 1,
// which gets its old text back.
TEST_F(Progress, ClearOnPaneZeroShowsReady) {
    status.texts[0] = Ze_WString(u"whatever");
    CProgressBar bar(Finder(), Ze_WString(u"Busy"), 50, 10, FALSE, 0);
    EXPECT_EQ(status.texts[0].Compare(u"Busy"), 0);
    bar.Clear();
    EXPECT_EQ(status.texts[0].Compare(u"Ready"), 0);
}

TEST_F(Progress, WithoutWindowOrStatusBarEverythingAnswersZero) {
    CProgressBar none([] { return static_cast<Ze_StatusPanes*>(nullptr); });
    EXPECT_FALSE(none.Create(Ze_WString(u"m"), 50, 10, FALSE, 0));
    // This one has a status bar but was never created, so it is the missing window that makes the
    // calls answer zero.
    CProgressBar unmade(Finder());
    EXPECT_FALSE(unmade.SetRange(0, 10, 1));
    EXPECT_EQ(unmade.StepIt(), 0);
    EXPECT_EQ(unmade.SetPos(5), 0);
    EXPECT_EQ(unmade.OffsetPos(5), 0);
    EXPECT_EQ(unmade.SetStep(5), 0);
    EXPECT_FALSE(unmade.Resize());
    EXPECT_FALSE(unmade.SetText(Ze_WString(u"kept")));
    unmade.Clear();
    // Neither the refused SetText nor Clear wrote to a pane, not even the idle text.
    EXPECT_TRUE(status.texts.empty());
}

}  // namespace
