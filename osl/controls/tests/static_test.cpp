// Static text: clicks notify only with SS_NOTIFY; the text is drawn on the
// side its alignment style names.
#include "control_test_support.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"

namespace osl {
namespace {

using Statics = testing::ControlTest;

// The two controls differ in SS_NOTIFY and carry the ids 11 and 12, by which their notifications
// are read back apart.
TEST_F(Statics, ClickNotifiesOnlyWithTheNotifyStyle) {
    HWND quiet = Make(WC_STATIC, u"a", SS_LEFT, 5, 5, 100, 20, 11);
    HWND loud = Make(WC_STATIC, u"b", SS_NOTIFY, 5, 30, 100, 20, 12);
    SendMessage(quiet, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    SendMessage(loud, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    EXPECT_TRUE(Notifications(11).empty());
    EXPECT_EQ(Notifications(12), (std::vector<WORD>{STN_CLICKED}));
}

// Columns of the control that hold text-coloured pixels: first and last.
std::pair<int, int> InkColumns(HWND control) {
    // Carries out any pending paint first, because the pixels are read back from the control's own
    // DC below.
    UpdateWindow(control);
    RECT client;
    GetClientRect(control, &client);
    HDC hdc = GetDC(control);
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // Both stay -1 when no pixel matches, so a caller has to check first before it relies on last.
    int first = -1;
    int last = -1;
    for (int x = 0; x < client.right; ++x) {
        for (int y = 0; y < client.bottom; ++y) {
            if (GetPixel(hdc, x, y) == ink) {
                if (first < 0)
                    first = x;
                last = x;
                // One matching pixel settles a column, so its remaining rows are skipped. Since x
                // only grows, last ends as the rightmost inked column.
                break;
            }
        }
    }
    ReleaseDC(control, hdc);
    return {first, last};
}

TEST_F(Statics, AlignmentStylePlacesTheText) {
    struct Case {
        DWORD style;
        int minFirst;
        int maxLast;
    };
    // The bounds leave room for different font widths. In a control 200 wide, left text must end
    // by column 100, centred text must lie within 60 to 140, and right text must not start before
    // 100.
    for (Case c : {Case{SS_LEFT, 0, 100}, Case{SS_CENTER, 60, 140}, Case{SS_RIGHT, 100, 200}}) {
        HWND text = Make(WC_STATIC, u"WWW", c.style, 0, 0, 200, 20, 20);
        auto [first, last] = InkColumns(text);
        // Undrawn text gives -1 for both ends, and -1 would pass the upper bound below.
        ASSERT_GE(first, 0) << c.style;
        EXPECT_GE(first, c.minFirst) << c.style;
        EXPECT_LE(last, c.maxLast) << c.style;
        DestroyWindow(text);
    }
}

TEST_F(Statics, AClassUnregisteredAfterRegistrationIsRegisteredAgain) {
    WNDCLASS wc;
    ASSERT_TRUE(UnregisterClass(WC_STATIC, nullptr));
    EXPECT_FALSE(GetClassInfo(nullptr, WC_STATIC, &wc));
    // The class was just shown to be gone, so this call has to register it anew for the Make below
    // to work.
    ASSERT_TRUE(InitCommonControls());
    EXPECT_TRUE(GetClassInfo(nullptr, WC_STATIC, &wc));
    EXPECT_NE(Make(WC_STATIC, u"again", 0, 0, 0, 40, 20, 7), nullptr);
}

}  // namespace
}  // namespace osl
