// Buttons: clicks by mouse, Space and BM_CLICK reach the parent as
// BN_CLICKED, automatic check boxes toggle, a press released outside the
// button clicks nothing.
#include "control_test_support.h"
#include "osl/ui/keys.h"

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

}  // namespace
}  // namespace osl
