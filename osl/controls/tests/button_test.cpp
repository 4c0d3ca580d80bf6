// Buttons: clicks by mouse, Space and BM_CLICK reach the parent as
// BN_CLICKED, automatic check boxes toggle (with BS_LEFTTEXT the box sits
// at the right edge), a press released outside the button clicks nothing.
#include "control_test_support.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/keys.h"
#include "osl/ui/paint.h"

namespace osl {
namespace {

using Buttons = testing::ControlTest;

TEST_F(Buttons, AutoCheckBoxTogglesOnEachClickAndTellsTheParent) {
    HWND box = Make(WC_BUTTON, u"Use it", BS_AUTOCHECKBOX, 5, 5, 100, 20, 1007);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
    SendMessage(box, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    SendMessage(box, WM_LBUTTONUP, 0, At(3, 3));
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
    SendMessage(box, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(box, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
    EXPECT_EQ(Notifications(1007), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
}

TEST_F(Buttons, SetCheckChangesTheStateWithoutNotifying) {
    HWND box = Make(WC_BUTTON, u"x", BS_AUTOCHECKBOX, 5, 5, 100, 20, 3);
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
    EXPECT_TRUE(Notifications(3).empty());
    HWND push = Make(WC_BUTTON, u"OK", BS_PUSHBUTTON, 5, 40, 60, 20, 4);
    SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
}

TEST_F(Buttons, PressReleasedOutsideClicksNothing) {
    HWND push = Make(WC_BUTTON, u"OK", BS_DEFPUSHBUTTON, 5, 5, 60, 20, IDOK);
    SendMessage(push, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    EXPECT_EQ(GetCapture(), push);
    EXPECT_TRUE(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
    SendMessage(push, WM_LBUTTONUP, 0, At(90, 10));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Notifications(IDOK).empty());
    SendMessage(push, BM_CLICK, 0, 0);
    EXPECT_EQ(Notifications(IDOK), (std::vector<WORD>{BN_CLICKED}));
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_DEFPUSHBUTTON);
}

TEST_F(Buttons, DisabledButtonIgnoresBmClick) {
    HWND push = Make(WC_BUTTON, u"OK", WS_DISABLED, 5, 5, 60, 20, 9);
    SendMessage(push, BM_CLICK, 0, 0);
    EXPECT_TRUE(Notifications(9).empty());
}

TEST_F(Buttons, LeftTextPutsTheBoxAtTheRightEdge) {
    // The box's frame is drawn in the window-text colour; find it on the
    // row through the middle of the box.
    const auto frameColumns = [](HWND box) {
        InvalidateRect(box, nullptr, TRUE);
        UpdateWindow(box);
        HDC dc = GetDC(box);
        std::vector<int> columns;
        for (int x = 0; x < 100; ++x)
            if (GetPixel(dc, x, 10) == GetSysColor(COLOR_WINDOWTEXT))
                columns.push_back(x);
        ReleaseDC(box, dc);
        return columns;
    };
    HWND right = Make(WC_BUTTON, u"", BS_AUTOCHECKBOX, 5, 5, 100, 20, 11);
    HWND left = Make(WC_BUTTON, u"", BS_AUTOCHECKBOX | BS_LEFTTEXT, 5, 40, 100, 20, 12);
    const std::vector<int> plain = frameColumns(right);
    const std::vector<int> mirrored = frameColumns(left);
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(mirrored.empty());
    EXPECT_EQ(plain.front(), 0);
    EXPECT_EQ(mirrored.back(), 99);
    // Space toggles it as it does a box with its text on the right.
    SendMessage(left, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(left, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(SendMessage(left, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
}

}  // namespace
}  // namespace osl
