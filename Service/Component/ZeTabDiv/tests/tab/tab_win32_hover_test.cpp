// Hover tracking on a tab control: a move onto a tab starts the timer, a
// tick with the cursor still over the hover tab keeps it, a tick after the
// cursor left stops it; the empty part of the row starts nothing, and
// tracking that was never turned on does nothing.
#include <gtest/gtest.h>

#include "context_test_support.h"
#include "osl/controls/controls.h"
#include "osl/controls/tab.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "tab/tab_win32_hover.h"

namespace {

class TabHoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kComponentTestsHeadless);
        ASSERT_TRUE(osl::InitCommonControls());
        osl::WNDCLASS existing{};
        if (!osl::GetClassInfo(nullptr, u"TabHoverParent", &existing)) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &osl::DefWindowProc;
            wc.lpszClassName = u"TabHoverParent";
            osl::RegisterClass(&wc);
        }
        parent_ = osl::CreateWindowEx(0, u"TabHoverParent", u"", osl::WS_POPUP | osl::WS_VISIBLE, 0, 0, 300, 120,
                                      nullptr, nullptr, nullptr, nullptr);
        tab_ = osl::CreateWindowEx(0, osl::WC_TABCONTROL, u"", osl::WS_CHILD | osl::WS_VISIBLE, 0, 0, 300, 120, parent_,
                                   nullptr, nullptr, nullptr);
        for (const char16_t* label : {u"One", u"Two"}) {
            osl::TCITEMW item;
            item.mask = osl::TCIF_TEXT;
            item.pszText = const_cast<char16_t*>(label);
            (void)osl::SendMessage(tab_, osl::TCM_INSERTITEMW, 9, reinterpret_cast<osl::LPARAM>(&item));
        }
    }
    void TearDown() override { osl::DestroyWindow(parent_); }

    osl::POINT CentreOf(int index) const {
        osl::RECT r{};
        (void)osl::SendMessage(tab_, osl::TCM_GETITEMRECT, static_cast<osl::WPARAM>(index),
                               reinterpret_cast<osl::LPARAM>(&r));
        return osl::POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Moves the cursor there (the tab lies at the screen's origin) and tells
    // the tracker, as the window does after the control's own handling.
    void MoveTo(Ze_TabHover& hover, osl::POINT point) {
        (void)osl::SetCursorPos(point.x, point.y);
        hover.OnMouseMove(tab_, point);
    }

    osl::HWND parent_ = nullptr;
    osl::HWND tab_ = nullptr;
};

TEST_F(TabHoverTest, TheTimerRunsWhileTheCursorStaysOverTheHoverTab) {
    Ze_TabHover hover;
    hover.TurnOn();
    MoveTo(hover, CentreOf(1));
    ASSERT_TRUE(hover.TimerRunning());
    hover.Record(1);  // as the painter does for the tab under the cursor
    hover.OnTimer(tab_);
    EXPECT_TRUE(hover.TimerRunning());
    EXPECT_EQ(hover.Index(), 1);

    (void)osl::SetCursorPos(CentreOf(0).x, 100);
    hover.OnTimer(tab_);
    EXPECT_FALSE(hover.TimerRunning());
    EXPECT_EQ(hover.Index(), -1);
}

TEST_F(TabHoverTest, TheEmptyPartOfTheRowLeavesTrackingReadyForTheNextTab) {
    Ze_TabHover hover;
    hover.TurnOn();
    MoveTo(hover, osl::POINT{290, CentreOf(0).y});
    EXPECT_FALSE(hover.TimerRunning());
    MoveTo(hover, CentreOf(0));
    EXPECT_TRUE(hover.TimerRunning());
}

TEST_F(TabHoverTest, WithoutAHoverColourNothingIsTracked) {
    Ze_TabHover hover;
    MoveTo(hover, CentreOf(0));
    EXPECT_FALSE(hover.TimerRunning());
}

TEST_F(TabHoverTest, ATabIsRepaintedOverItsOwnRectangle) {
    osl::RECT item{};
    (void)osl::SendMessage(tab_, osl::TCM_GETITEMRECT, 1, reinterpret_cast<osl::LPARAM>(&item));
    const osl::RECT repaint = Ze_TabHover::RepaintRect(tab_, 1);
    EXPECT_LE(repaint.left, item.left);
    EXPECT_LE(repaint.top, item.top);
    EXPECT_GE(repaint.right, item.right);
    EXPECT_GE(repaint.bottom, item.bottom);
    const osl::RECT none = Ze_TabHover::RepaintRect(tab_, 7);
    EXPECT_EQ(none.right - none.left, 0);
}

}  // namespace
