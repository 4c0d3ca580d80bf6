// The tab row's pixels: owner-drawn tabs where the parent painted them, the
// selected one standing out above the others, and the arrows keeping their
// place at the right end of a row too long for the control.
#include "osl/gdi/gdi.h"
#include "tab_support.h"

namespace osl {
namespace {

using testing::kSelectedTabColour;
using testing::TheTabParentLog;

constexpr COLORREF kFirstColour = RGB(0, 0, 200);
constexpr COLORREF kOtherColour = RGB(0, 160, 0);

class TabPixels : public testing::TabTest {
protected:
    HWND MakeRow(int width, int tabs) {
        HWND tab = MakeTab(TCS_OWNERDRAWFIXED, width);
        SendMessage(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(40, 20));
        for (int i = 0; i < tabs; ++i)
            Insert(tab, -1, u"x", i == 0 ? kFirstColour : kOtherColour);
        return tab;
    }
};

TEST_F(TabPixels, OwnerDrawnRowWithTheSelectedTabOnTop) {
    HWND tab = MakeRow(300, 3);
    SendMessage(tab, TCM_SETCURSEL, 1, 0);
    struct Probe {
        int x;
        int y;
        COLORREF colour;
    };
    // Tabs lie at x 2, 42, 82, rows 2 to 22; the selected one grows by 2.
    for (const Probe& p : {Probe{20, 10, kFirstColour}, Probe{60, 10, kSelectedTabColour}, Probe{100, 10, kOtherColour},
                           Probe{60, 0, kSelectedTabColour}, Probe{41, 10, kSelectedTabColour},
                           Probe{100, 1, GetSysColor(COLOR_BTNFACE)}, Probe{200, 10, GetSysColor(COLOR_BTNFACE)}}) {
        EXPECT_EQ(PixelAfterPaint(tab, p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    // Every tab was asked for, the selected one last and marked so.
    const auto& drawn = TheTabParentLog().drawn;
    ASSERT_GE(drawn.size(), 3u);
    const DRAWITEMSTRUCT& last = drawn.back();
    EXPECT_EQ(last.CtlType, ODT_TAB);
    EXPECT_EQ(last.CtlID, 7u);
    EXPECT_EQ(last.itemID, 1u);
    EXPECT_EQ(last.itemState, ODS_SELECTED);
    EXPECT_EQ(last.hwndItem, tab);
    EXPECT_EQ(last.rcItem.top, 0);
    EXPECT_EQ(last.rcItem.left, 40);
    EXPECT_EQ(last.rcItem.right, 84);
    EXPECT_EQ(drawn[drawn.size() - 2].itemState, 0u);
}

TEST_F(TabPixels, ArrowsKeepTheirPlaceOverALongRow) {
    HWND tab = MakeRow(150, 5);
    HWND arrows = GetWindow(tab, GW_CHILD);
    ASSERT_NE(arrows, nullptr);
    // Left of the arrows the tabs are drawn; under them no tab colour.
    EXPECT_EQ(PixelAfterPaint(tab, 100, 10), kOtherColour);
    HWND top = tabParent_;
    UpdateWindow(top);
    HDC dc = GetDC(tab);
    const COLORREF underArrows = GetPixel(dc, 135, 12);
    ReleaseDC(tab, dc);
    EXPECT_NE(underArrows, kOtherColour);
    EXPECT_NE(underArrows, kFirstColour);

    // Scrolled by one tab, the first tab's colour leaves the row.
    SendMessage(tab, WM_HSCROLL, MAKEWPARAM(4, 1), 0);
    EXPECT_EQ(PixelAfterPaint(tab, 20, 10), kOtherColour);
}

}  // namespace
}  // namespace osl
