// Window scroll bars that setting their range brings up, the client area
// giving up their width and height, and ShowScrollBar taking them away;
// a column inverted through a window's device context and inverted back,
// as a tracking line is drawn; the capture given up announced.
#include <gtest/gtest.h>

#include "osl/gdi/gdi.h"
#include "test_support.h"

namespace osl {
namespace {

using testing::MakeWindow;
using testing::MessageLog;

// The scroll bar tests set a range on a fresh window and compare the client area, the WM_SIZE
// messages in MessageLog and the stored scroll state with what the visible bars should leave. Two
// further tests draw through a window's device context and give up the mouse capture. The log is
// emptied right before the step under test, so that creation messages are not counted.
// SIF_DISABLENOSCROLL in this mask keeps a bar on screen even when there is nothing to scroll.
constexpr UINT kShowAlways = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;

// A client rectangle starts at 0,0, so its right and bottom are the width and height.
SIZE ClientSize(HWND w) {
    RECT r;
    GetClientRect(w, &r);
    return SIZE{r.right, r.bottom};
}

// Returns the position that was really set, which can differ from pos. The minimum is always 0,
// and the mask decides which of the fields count.
int SetBar(HWND w, int bar, UINT mask, int max, UINT page, int pos) {
    SCROLLINFO info;
    info.fMask = mask;
    info.nMin = 0;
    info.nMax = max;
    info.nPage = page;
    info.nPos = pos;
    return SetScrollInfo(w, bar, &info, TRUE);
}

TEST(ScrollBarShow, SettingARangeShowsTheBarAndTheClientFollows) {
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    struct Case {
        const char* what;
        int whichBar;
        UINT mask;
        int max;
        UINT page;
        SIZE client;
    };
    // Ranges include both ends: 0 to 4 is five positions, which a page of 5 covers, so that bar
    // appears only when the mask forces it.
    const Case cases[] = {
        {"a range larger than the page", SB_VERT, SIF_RANGE | SIF_PAGE, 20, 5, SIZE{100 - bar, 80}},
        {"a range the page holds", SB_VERT, SIF_RANGE | SIF_PAGE, 4, 5, SIZE{100, 80}},
        {"a page-sized range kept on screen", SB_VERT, kShowAlways, 4, 5, SIZE{100 - bar, 80}},
        {"the horizontal bar", SB_HORZ, kShowAlways, 9, 1, SIZE{100, 80 - bar}},
    };
    for (const Case& c : cases) {
        HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 80);
        MessageLog::Instance().Take();
        SetBar(w, c.whichBar, c.mask, c.max, c.page, 0);
        const SIZE client = ClientSize(w);
        EXPECT_EQ(client.cx, c.client.cx) << c.what;
        EXPECT_EQ(client.cy, c.client.cy) << c.what;
        // The window hears of a client size that changed.
        const auto sizes = MessageLog::Instance().Only({WM_SIZE});
        const bool changed = c.client.cx != 100 || c.client.cy != 80;
        EXPECT_EQ(sizes.size(), changed ? 1u : 0u) << c.what;
        if (changed && !sizes.empty()) {
            EXPECT_EQ(LOWORD(sizes[0].lParam), c.client.cx) << c.what;
            EXPECT_EQ(HIWORD(sizes[0].lParam), c.client.cy) << c.what;
        }
        DestroyWindow(w);
    }
}

TEST(ScrollBarShow, BothBarsThenOneHidden) {
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 120, 90);
    // The last position that still shows a full page is 30 - 10 + 1 = 21, so 25 is pulled back to
    // it.
    EXPECT_EQ(SetBar(w, SB_VERT, kShowAlways, 30, 10, 25), 21);  // kept within range and page
    SetBar(w, SB_HORZ, kShowAlways, 5, 1, 2);
    EXPECT_EQ(ClientSize(w).cx, 120 - bar);
    EXPECT_EQ(ClientSize(w).cy, 90 - bar);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);

    MessageLog::Instance().Take();
    ShowScrollBar(w, SB_HORZ, FALSE);
    EXPECT_EQ(ClientSize(w).cy, 90);
    EXPECT_EQ(ClientSize(w).cx, 120 - bar);
    EXPECT_EQ(MessageLog::Instance().Only({WM_SIZE}).size(), 1u);
    // Setting the hidden bar's range again without need leaves it hidden.
    SetBar(w, SB_HORZ, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1, 0);
    // The range 0 to 0 fits a page of 1 and the mask lacks SIF_DISABLENOSCROLL, so nothing brings
    // the bar back.
    EXPECT_EQ(ClientSize(w).cy, 90);
    // Its state is kept while hidden.
    SCROLLINFO read;
    read.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &read));
    EXPECT_EQ(read.nMax, 30);
    EXPECT_EQ(read.nPage, 10u);
    EXPECT_EQ(read.nPos, 21);
    DestroyWindow(w);
}

TEST(TrackingLine, InvertedThroughAWindowDcAndBack) {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
    testing::Drain();
    HDC dc = GetDC(w);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 60, 40};
    FillRect(dc, &all, red);
    DeleteObject(red);
    // PATINVERT combines the brush with the pixels by exclusive or. White flips every colour bit,
    // turning 255,0,0 into 0,255,255, and a second pass restores it.
    HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    ASSERT_TRUE(PatBlt(dc, 30, 0, 1, 40, PATINVERT));
    for (int y : {0, 20, 39})
        EXPECT_EQ(GetPixel(dc, 30, y), RGB(0, 255, 255)) << y;
    EXPECT_EQ(GetPixel(dc, 29, 20), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 31, 20), RGB(255, 0, 0));
    PatBlt(dc, 30, 0, 1, 40, PATINVERT);
    EXPECT_EQ(GetPixel(dc, 30, 20), RGB(255, 0, 0));
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    DestroyWindow(w);
}

TEST(CaptureLost, ReleasingAnnouncesNoSuccessor) {
    HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    SetCapture(a);
    // Emptied after SetCapture, so the one message counted below comes from the release.
    MessageLog::Instance().Take();
    EXPECT_TRUE(ReleaseCapture());
    const auto lost = MessageLog::Instance().Only({WM_CAPTURECHANGED});
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].hwnd, a);
    // lParam names the window that gains the capture; zero means there is none.
    EXPECT_EQ(lost[0].lParam, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(a);
}

}  // namespace
}  // namespace osl
