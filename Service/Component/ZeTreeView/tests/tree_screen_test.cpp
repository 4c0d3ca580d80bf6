// The tree as the screen shows it, read back from the screenshot PNG: the
// built-in pictures (a yellow folder on a parent, a sheet on a leaf, white
// where their mask leaves them out), the selected label filled while the
// tree has no focus, and the rows of a closed item gone from the screen.
#include "osl/display/display.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "screenshot_test_support.h"
#include "tree_test_support.h"

namespace {

constexpr osl::COLORREF kWhite = osl::RGB(255, 255, 255);
constexpr osl::COLORREF kFolderYellow = osl::RGB(0xF0, 0xC8, 0x30);
constexpr osl::COLORREF kSheet = osl::RGB(0xF4, 0xF4, 0xF4);

class TreeScreenTest : public tree_testing::TreeTest {
protected:
    void SetUp() override {
        osl::display::Install();
        TreeTest::SetUp();
        FillLevels({0, 1, 1, 2, 0});
    }
    void Repaint() {
        osl::InvalidateRect(context.window, nullptr, 1);
        osl::UpdateWindow(context.window);
        osl::InvalidateRect(Window(), nullptr, 1);
        osl::UpdateWindow(Window());
    }
    // The label of an item in screen coordinates (the tree's client area
    // starts inside its one-pixel border).
    osl::RECT LabelOnScreen(const std::string& text) {
        osl::RECT rect;
        EXPECT_TRUE(osl::TreeView_GetItemRect(Window(), Find(text), &rect, osl::TRUE));
        osl::POINT origin{0, 0};
        osl::ClientToScreen(Window(), &origin);
        return {rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
    }
};

TEST_F(TreeScreenTest, PicturesAndTheSelectionShow) {
    tree_testing::AttributePairs attrs = tree_testing::FullTree();
    attrs.push_back({u"FontSize", u"12"});
    ASSERT_EQ(MakeTree(attrs).GetLastCode(), 0);
    Repaint();
    Screenshot shot("tree_pictures_");
    const osl::RECT parent = LabelOnScreen("r0");
    const osl::RECT leaf = LabelOnScreen("r1");
    // The picture stands in the 16 pixels before the label.
    const int parentPicture = parent.left - 18;
    const int leafPicture = leaf.left - 18;
    EXPECT_EQ(shot.At(parentPicture + 5, parent.top + 6), kFolderYellow) << "the open folder";
    EXPECT_EQ(shot.At(leafPicture + 5, leaf.top + 3), kSheet) << "the sheet";
    EXPECT_EQ(shot.At(leafPicture, leaf.top), kWhite) << "masked out around the sheet";
    EXPECT_EQ(shot.At(parent.left + 1, parent.top + 1), osl::GetSysColor(osl::COLOR_BTNFACE))
        << "the selection shown without the focus";
    EXPECT_EQ(shot.At(leaf.left + 1, leaf.top + 1), kWhite) << "a label not selected";
    const osl::RECT ink = InkBox(shot, leaf, kWhite);
    EXPECT_GT(ink.right - ink.left, 5) << "the label's text";
}

TEST_F(TreeScreenTest, ClosingAnItemTakesItsRowsOffTheScreen) {
    ASSERT_EQ(MakeTree(tree_testing::FullTree()).GetLastCode(), 0);
    const osl::RECT second = LabelOnScreen("r1");
    osl::SendMessage(Window(), osl::TVM_EXPAND, osl::TVE_COLLAPSE, reinterpret_cast<osl::LPARAM>(Find("r0")));
    Repaint();
    Screenshot shot("tree_closed_");
    // The last root moved up into the second row; below it nothing is drawn.
    EXPECT_EQ(LabelOnScreen("r4").top, second.top);
    const osl::RECT below{second.left - 40, second.bottom + 2, second.left + 100, second.bottom + 40};
    const osl::RECT ink = InkBox(shot, below, kWhite);
    EXPECT_LE(ink.right, ink.left);
}

}  // namespace
