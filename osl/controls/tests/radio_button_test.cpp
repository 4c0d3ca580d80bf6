// Radio buttons: a click on an automatic radio button checks it and clears
// the rest of its group (the siblings between WS_GROUP windows), tells the
// parent each time, and leaves other groups alone; the mark's system
// bitmap gives the layout its width.
#include "control_test_support.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/keys.h"
#include "osl/ui/styles.h"

namespace osl {
namespace {

using RadioButtons = testing::ControlTest;

LRESULT Check(HWND button) {
    return SendMessage(button, BM_GETCHECK, 0, 0);
}

TEST_F(RadioButtons, ClickChecksOneAndClearsTheRestOfItsGroupOnly) {
    HWND a = Make(WC_BUTTON, u"A", BS_AUTORADIOBUTTON | WS_GROUP, 5, 5, 80, 20, 21);
    HWND b = Make(WC_BUTTON, u"B", BS_AUTORADIOBUTTON, 5, 30, 80, 20, 22);
    HWND c = Make(WC_BUTTON, u"C", BS_AUTORADIOBUTTON, 5, 55, 80, 20, 23);
    HWND other = Make(WC_BUTTON, u"X", BS_AUTORADIOBUTTON | WS_GROUP, 100, 5, 80, 20, 24);
    SendMessage(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    SendMessage(c, WM_LBUTTONUP, 0, At(3, 3));
    EXPECT_EQ(Check(a), BST_UNCHECKED);
    EXPECT_EQ(Check(b), BST_UNCHECKED);
    EXPECT_EQ(Check(c), BST_CHECKED);
    EXPECT_EQ(Check(other), BST_CHECKED);
    // A click on the checked button keeps it checked and still tells.
    SendMessage(c, BM_CLICK, 0, 0);
    EXPECT_EQ(Check(c), BST_CHECKED);
    EXPECT_EQ(Notifications(23), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
    EXPECT_EQ(SendMessage(c, WM_GETDLGCODE, 0, 0), DLGC_RADIOBUTTON | DLGC_BUTTON);
}

TEST_F(RadioButtons, PlainRadioButtonWaitsForItsOwnerToCheckIt) {
    HWND plain = Make(WC_BUTTON, u"P", BS_RADIOBUTTON | WS_GROUP, 5, 5, 80, 20, 31);
    SendMessage(plain, BM_CLICK, 0, 0);
    EXPECT_EQ(Check(plain), BST_UNCHECKED);
    EXPECT_EQ(Notifications(31), (std::vector<WORD>{BN_CLICKED}));
    SendMessage(plain, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Check(plain), BST_CHECKED);
}

TEST_F(RadioButtons, MarkBitmapIsASystemBitmapOnly) {
    HBITMAP mark = LoadBitmap(nullptr, OBM_RADIOMARK);
    ASSERT_NE(mark, nullptr);
    BITMAP info{};
    ASSERT_GT(GetObject(mark, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 13);
    DeleteObject(mark);
    EXPECT_EQ(LoadBitmap(nullptr, 1), nullptr);
}

}  // namespace
}  // namespace osl
