// The status bar along the bottom of a frame window: hidden at first, one
// pane over its client area whose text it keeps, and a progress bar that
// sits in that pane and hands the text back when cleared.
#include <gtest/gtest.h>

#include "message_bar.h"
#include "progress_bar.h"
#include "windows_test_support.h"

namespace {

using namespace osl;

class MessageBarTest : public ze_windows_testing::WindowTest {};

TEST_F(MessageBarTest, OnePaneAlongTheBottomThatHoldsTheProgressBar) {
    CMessageBar bar;
    ASSERT_TRUE(bar.Create(parent_.GetSafeHwnd(), 0xE801));
    EXPECT_FALSE(bar.IsWindowVisible());
    RECT placed{};
    bar.GetWindowRect(&placed);
    EXPECT_EQ(placed.bottom, 200);
    EXPECT_EQ(placed.bottom - placed.top, CMessageBar::kHeight);

    RECT pane{};
    ASSERT_TRUE(bar.GetItemRect(0, &pane));
    EXPECT_EQ(pane.right, 240);
    EXPECT_EQ(pane.bottom, CMessageBar::kHeight);
    EXPECT_FALSE(bar.GetItemRect(1, &pane));

    bar.SetPaneText(0, u"Loading", true);
    bar.SetPaneText(1, u"ignored", true);
    EXPECT_EQ(bar.GetPaneText(0).Compare(u"Loading"), 0);
    EXPECT_TRUE(bar.GetPaneText(1).IsEmpty());

    CProgressBar progress([&bar] { return &bar; }, Ze_WString(u""), 100, 100, FALSE, 0);
    ASSERT_NE(progress.GetSafeHwnd(), nullptr);
    EXPECT_EQ(GetParent(progress.GetSafeHwnd()), bar.GetSafeHwnd());
    EXPECT_EQ(progress.LastRect().right, 240);
    EXPECT_EQ(progress.StepIt(), 0);
    progress.Clear();
    EXPECT_EQ(bar.GetPaneText(0).Compare(CProgressBar::kIdleMessage), 0);
}

}  // namespace
