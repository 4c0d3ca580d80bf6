// The combo and the list box as the screen shows them, read back from the
// screenshot PNG: a closed combo draws only its field (the room for its
// list shows what lies underneath), an open one its list, a disabled one
// its disabled background; the list box its selection, the focus frame
// on it, and Korean items drawn full width.
#include "combo/combo.h"
#include "listbox/listbox.h"
#include "osl/display/display.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/paint.h"
#include "screenshot_test_support.h"
#include "shared/item_control_test_support.h"

namespace {

using item_testing::AttributePairs;
// Puts a combo or a list box on the test form, paints it and judges it by single pixels and by the
// extent of its text. The order matters: create the control, repaint it, then take a Screenshot,
// which holds the screen of that moment, so a later change needs a new one. The pixel positions
// rest on the geometry in ItemControlTest, a control at 10,10 that is 120 wide, and on rows 16
// pixels high. Changing the font size or that geometry moves them.
const AttributePairs kBoth = {
    {u"InnerDataset", u"ds"}, {u"CodeColumn", u"code"}, {u"DataColumn", u"name"}, {u"FontSize", u"12"}};
constexpr osl::COLORREF kWhite = osl::RGB(255, 255, 255);

class ItemScreenTest : public item_testing::ItemControlTest {
protected:
    void SetUp() override {
        // The display is installed before the base SetUp makes its windows.
        osl::display::Install();
        ItemControlTest::SetUp();
    }
    void TearDown() override {
        // The casts give the two pointers one common type for the list. A test makes one of the
        // controls, so the other is null and skipped.
        for (Ze_Component* c : {static_cast<Ze_Component*>(combo.get()), static_cast<Ze_Component*>(list.get())})
            if (c != nullptr)
                (void)c->DestroyComponent();
        combo.reset();
        list.reset();
        ItemControlTest::TearDown();
    }
    // InvalidateRect marks the whole client area, background included, and UpdateWindow has it
    // painted before returning, so no message loop is needed before the screenshot.
    static void Repaint(osl::HWND window) {
        osl::InvalidateRect(window, nullptr, 1);
        osl::UpdateWindow(window);
    }
    // Dispatches what is waiting in the queue until it is empty. PM_REMOVE takes each message out;
    // without it the loop could meet the same one again.
    void Settle() {
        osl::MSG msg;
        while (osl::PeekMessage(&msg, nullptr, 0, 0, osl::PM_REMOVE))
            osl::DispatchMessage(&msg);
    }
    Ze_Combo& MakeCombo(AttributePairs attrs) {
        combo = std::make_unique<Ze_Combo>();
        EXPECT_EQ(Create(*combo, attrs).GetLastCode(), 0);
        return *combo;
    }
    Ze_ListBox& MakeList(AttributePairs attrs) {
        list = std::make_unique<Ze_ListBox>();
        // Create's own height of 22 would cut off the second row, which covers 16 to 32; this
        // later pair asks for 80.
        attrs.push_back({u"Height", u"80"});
        EXPECT_EQ(Create(*list, attrs).GetLastCode(), 0);
        return *list;
    }

    std::unique_ptr<Ze_Combo> combo;
    std::unique_ptr<Ze_ListBox> list;
};

TEST_F(ItemScreenTest, AClosedComboDrawsOnlyItsFieldAndAnOpenOneItsList) {
    // The form's own background, far from the combo.
    Repaint(context.window);
    // Taken before the combo exists, to learn the form's colour for the comparison below the
    // closed field.
    Screenshot before("comctl_combo_");
    const osl::COLORREF form = before.At(200, 150);
    MakeCombo(kBoth);
    Repaint(WindowOf(*combo));
    Screenshot closed("comctl_combo_");
    EXPECT_EQ(closed.At(40, 12), kWhite) << "the field";
    // The field covers 10,10 to 130,32; the search area stays 2 pixels inside its top, left and
    // bottom edges, so that a border is not taken for text.
    const osl::RECT text = InkBox(closed, {12, 12, 100, 30}, kWhite);
    EXPECT_GT(text.right - text.left, 10) << "the selected item's text";
    EXPECT_EQ(closed.At(40, 50), form) << "below the field, the window keeps the form's background";
    (void)combo->Action(u"ActionDownList", 3, nullptr, nullptr);
    Settle();
    // The pixel checks below mean nothing while the list is closed, so the test stops here if it
    // did not open.
    ASSERT_TRUE(osl::SendMessage(WindowOf(*combo), osl::CB_GETDROPPEDSTATE, 0, 0));
    Screenshot open("comctl_combo_");
    // The first row is the marked selection; the second row is white.
    EXPECT_EQ(open.At(40, 33), osl::GetSysColor(osl::COLOR_HIGHLIGHT));
    // The list starts below the field's bottom edge at 32, so 33 is in the first row and 16 more
    // is in the second; x = 100 lies to the right of the short text.
    EXPECT_EQ(open.At(100, 33 + 16), kWhite);
    // Closes the list again, so that TearDown does not destroy a combo that is still open.
    osl::SendMessage(WindowOf(*combo), osl::CB_SHOWDROPDOWN, 0, 0);
}

TEST_F(ItemScreenTest, ADisabledComboShowsItsDisabledBackground) {
    AttributePairs attrs = kBoth;
    attrs.push_back({u"Enable", u"FALSE"});
    attrs.push_back({u"DisableBKColor", u"#00FF00"});
    MakeCombo(attrs);
    Repaint(WindowOf(*combo));
    Screenshot shot("comctl_combo_");
    // The same point is white in the enabled combo, so the green comes from the disabled state.
    EXPECT_EQ(shot.At(40, 12), osl::RGB(0, 255, 0));
}

TEST_F(ItemScreenTest, TheListBoxMarksItsSelectionAndFramesItWhenFocused) {
    MakeList(kBoth);
    ASSERT_EQ(Write(*list, u"INDEX", Ze_Variant(1)).GetLastCode(), 0);
    const osl::HWND window = WindowOf(*list);
    osl::POINT origin{0, 0};
    osl::ClientToScreen(window, &origin);
    // Row 1 starts one row height, 16 pixels, below the top of the client area.
    const osl::POINT rowCorner{origin.x, origin.y + 16};
    // Sends the focus elsewhere first, so that the first picture shows the selection without a
    // frame.
    osl::SetFocus(other);
    Repaint(window);
    Screenshot unfocused("comctl_list_");
    const osl::COLORREF highlight = osl::GetSysColor(osl::COLOR_HIGHLIGHT);
    EXPECT_EQ(unfocused.At(rowCorner.x + 60, rowCorner.y + 1), highlight);
    EXPECT_EQ(unfocused.At(rowCorner.x, rowCorner.y), highlight);
    // 8 pixels above row 1 is the middle of row 0.
    EXPECT_EQ(unfocused.At(rowCorner.x + 60, rowCorner.y - 8), kWhite) << "row 0 is not selected";
    osl::SetFocus(window);
    Repaint(window);
    Screenshot focused("comctl_list_");
    EXPECT_NE(focused.At(rowCorner.x, rowCorner.y), highlight) << "the focus frame";
    // The middle of the row is still highlighted, so the focus changed its edge and not the
    // selection.
    EXPECT_EQ(focused.At(rowCorner.x + 60, rowCorner.y + 8), highlight);
}

TEST_F(ItemScreenTest, KoreanItemsAreDrawnFullWidth) {
    // Two Hangul syllables against two Latin letters, so the widths compare equal numbers of
    // characters. The names are set before the list is created from the dataset.
    data.SetColumn(0, u"name", Ze_WString(u"\uD55C\uAE00"));
    data.SetColumn(1, u"name", Ze_WString(u"ab"));
    MakeList(kBoth);
    (void)Write(*list, u"INDEX", Ze_Variant(2));
    const osl::HWND window = WindowOf(*list);
    Repaint(window);
    osl::POINT origin{0, 0};
    osl::ClientToScreen(window, &origin);
    Screenshot shot("comctl_list_");
    const osl::RECT korean = InkBox(shot, {origin.x, origin.y, origin.x + 100, origin.y + 16}, kWhite);
    const osl::RECT latin = InkBox(shot, {origin.x, origin.y + 16, origin.x + 100, origin.y + 32}, kWhite);
    // An empty box would make the width comparisons meaningless, so both texts must have left ink
    // first.
    ASSERT_GT(korean.right, korean.left);
    ASSERT_GT(latin.right, latin.left);
    EXPECT_GT(korean.right - korean.left, latin.right - latin.left + 4);
    // Two full-width characters are about as wide as they are high, with 4 pixels allowed for the
    // space around them: ink 11 high has to be at least 18 wide.
    EXPECT_GE(korean.right - korean.left, 2 * (korean.bottom - korean.top) - 4);
}

}  // namespace
