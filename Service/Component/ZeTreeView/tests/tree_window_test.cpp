// The tree view window on a form: a tap on a label fires OnClick with the
// old and new rows and moves the dataset unless the script answers 1 or
// the dataset refuses the row; a tap on a button does nothing; arrow keys
// carry the dataset row and a refused move puts the selection back; the
// user's expansions swap the item's picture and fire OnExpand; replaced
// image lists are freed; InnerImageCount cuts the image; focus events.
#include <algorithm>

#include "focus_test_support.h"
#include "image_list_test_support.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "tree_test_support.h"
#include "tree_window_win32.h"
#include "ze_component_codes.h"

namespace {

using tree_testing::FullTree;

// Rests on the support fixture: MakeTree clears the recorded events once the tree stands, so what
// a test reads was fired by its own input and not by the build.
class TreeWindowTest : public tree_testing::TreeTest {
protected:
    // The base SetUp has to run first, because it adds the columns that FillLevels writes to. The
    // levels give r0 with children r1 and r2, r3 under r2, and r4 as a second root; the dataset
    // starts on row 0.
    void SetUp() override {
        TreeTest::SetUp();
        FillLevels({0, 1, 1, 2, 0});
    }
    // SendMessage returns only after the control has handled the key, so a test can check the
    // result on the next line without running a message loop.
    void Key(int key) { osl::SendMessage(Window(), osl::WM_KEYDOWN, static_cast<osl::WPARAM>(key), 0); }
};

TEST_F(TreeWindowTest, ATapOnALabelFiresOnClickAndMovesTheRowUnlessVetoed) {
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, 0, OnLabel(Find("r2")));
    const RecordedEvent* click = Last(ZE_EVENT_ONCLICK);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->args, (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(datasetComp.GetRowPosition(), 2);
    EXPECT_EQ(SelectedText(), "r2");

    // The answer stays in force until it is erased. The old row reported next is 2, because the
    // first tap did move the dataset, and the veto then keeps both the dataset row and the
    // selection there.
    context.answers[ZE_EVENT_ONCLICK] = Ze_Variant(1);
    osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, 0, OnLabel(Find("r4")));
    EXPECT_EQ(Last(ZE_EVENT_ONCLICK)->args, (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(datasetComp.GetRowPosition(), 2);
    EXPECT_EQ(SelectedText(), "r2");

    context.answers.erase(ZE_EVENT_ONCLICK);
    // A double click reports a single row, the one hit, where OnClick reports the old and the new
    // one; it moves the dataset as well.
    osl::SendMessage(Window(), osl::WM_LBUTTONDBLCLK, 0, OnLabel(Find("r3")));
    EXPECT_EQ(Last(ZE_EVENT_ONDBLCLICK)->args, (std::vector<std::string>{"3"}));
    EXPECT_EQ(datasetComp.GetRowPosition(), 3);
}

TEST_F(TreeWindowTest, ATapOnARowTheDatasetRefusesLeavesTheSelection) {
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    datasetComp.refuse = true;
    // Both kinds of tap must meet the refusal. A refused tap changes nothing, so the second pass
    // starts from row 0 just as the first did.
    for (const osl::UINT tap : {osl::WM_LBUTTONDOWN, osl::WM_LBUTTONDBLCLK}) {
        osl::SendMessage(Window(), tap, 0, OnLabel(Find("r2")));
        EXPECT_EQ(datasetComp.GetRowPosition(), 0);
        EXPECT_EQ(SelectedText(), "r0");
        EXPECT_EQ(tree->CurrentRow(), 0);
    }
    // The click event fires even though the dataset then refuses the row, so a script may see a
    // move that does not happen.
    EXPECT_EQ(Last(ZE_EVENT_ONCLICK)->args, (std::vector<std::string>{"0", "2"}));
    datasetComp.refuse = false;
    // The same tap again, now allowed: the old row is still 0, which shows that the refused row 2
    // was never kept as the current one.
    osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, 0, OnLabel(Find("r2")));
    EXPECT_EQ(Last(ZE_EVENT_ONCLICK)->args, (std::vector<std::string>{"0", "2"})) << "the row it kept";
    EXPECT_EQ(SelectedText(), "r2");
}

TEST_F(TreeWindowTest, ATapOnAButtonDoesNothing) {
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    const osl::HTREEITEM parent = Find("r0");
    osl::RECT label;
    ASSERT_TRUE(osl::TreeView_GetItemRect(Window(), parent, &label, osl::TRUE));
    const auto indent = static_cast<int>(osl::SendMessage(Window(), osl::TVM_GETINDENT, 0, 0));
    // The button sits in the indent column before the item's picture.
    const int x = label.left - 18 - indent / 2;
    // The hit test proves that the computed point really lies on the button. Without it, a change
    // of layout could send the tap to an empty spot and the test would pass for nothing.
    osl::TVHITTESTINFO hit;
    hit.pt = osl::POINT{x, (label.top + label.bottom) / 2};
    osl::SendMessage(Window(), osl::TVM_HITTEST, 0, reinterpret_cast<osl::LPARAM>(&hit));
    ASSERT_EQ(hit.flags, osl::TVHT_ONITEMBUTTON);
    osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, 0, osl::MAKELPARAM(hit.pt.x, hit.pt.y));
    EXPECT_TRUE(context.events.empty());
    // A standard tree view toggles an item when its button is pressed; here r0 has to stay open.
    EXPECT_NE(Item(parent).state & osl::TVIS_EXPANDED, 0u);
}

TEST_F(TreeWindowTest, ArrowKeysCarryTheDatasetRowAndARefusalPutsTheSelectionBack) {
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    Key(osl::VK_DOWN);
    EXPECT_EQ(datasetComp.GetRowPosition(), 1);
    EXPECT_EQ(tree->CurrentRow(), 1);
    EXPECT_NE(Last(ZE_EVENT_ONKEYDOWN), nullptr);
    // With every item open the rows on show follow the dataset order, so End lands on r4, which is
    // row 4.
    Key(osl::VK_END);
    EXPECT_EQ(datasetComp.GetRowPosition(), 4);

    datasetComp.refuse = true;
    // Home would select r0. The refusal must undo that in three places: the dataset row, the
    // selection and the tree's own current row all stay at 4.
    Key(osl::VK_HOME);
    EXPECT_EQ(datasetComp.GetRowPosition(), 4);
    EXPECT_EQ(SelectedText(), "r4");
    EXPECT_EQ(tree->CurrentRow(), 4);
}

TEST_F(TreeWindowTest, UserExpansionsSwapPicturesAndOnlyExpandingFiresOnExpand) {
    // With the built-in pictures off, the indexes come from the columns. FillLevels stores 10, 20
    // and 30 plus the row number in img, exp and col, so row 0 shows 30 when closed and 20 when
    // opened.
    tree_testing::AttributePairs attrs = FullTree();
    attrs.push_back({u"UseImage", u"FALSE"});
    attrs.push_back({u"ImageColumn", u"img"});
    attrs.push_back({u"ExpandImageColumn", u"exp"});
    attrs.push_back({u"CollapseImageColumn", u"col"});
    ASSERT_EQ(MakeTree(attrs).GetLastCode(), 0);
    // Row 0 is selected: Left collapses it, Right opens it again.
    Key(osl::VK_LEFT);
    EXPECT_EQ(Item(Find("r0")).iImage, 30);
    EXPECT_EQ(Last(ZE_EVENT_ONEXPAND), nullptr);
    Key(osl::VK_RIGHT);
    EXPECT_EQ(Item(Find("r0")).iImage, 20);
    const RecordedEvent* expand = Last(ZE_EVENT_ONEXPAND);
    ASSERT_NE(expand, nullptr);
    // The last three arguments are the item's normal, expanded and collapsed picture indexes,
    // whichever of them is on show.
    EXPECT_EQ(expand->args, (std::vector<std::string>{"r0", "0", "10", "20", "30"}));
    EXPECT_EQ(datasetComp.GetRowPosition(), 0);
}

TEST_F(TreeWindowTest, BuiltInPicturesShowTheFolderStateWhateverTheColumnsHold) {
    tree_testing::AttributePairs attrs = FullTree();
    attrs.push_back({u"ExpandImageColumn", u"exp"});
    ASSERT_EQ(MakeTree(attrs).GetLastCode(), 0);
    // The rest of the test depends on this. The exp column holds 20 for row 0, yet the folder must
    // show 0 when closed and 1 when open, and the event reports 2, 1 and 0 in place of the
    // column's values.
    ASSERT_EQ(tree->UsesBuiltInImages(), 1);
    Key(osl::VK_LEFT);
    EXPECT_EQ(Item(Find("r0")).iImage, 0);
    Key(osl::VK_RIGHT);
    EXPECT_EQ(Item(Find("r0")).iImage, 1);
    EXPECT_EQ(Last(ZE_EVENT_ONEXPAND)->args, (std::vector<std::string>{"r0", "0", "2", "1", "0"}));
}

TEST_F(TreeWindowTest, ExpansionsBeforeTheBuildAndWithoutTheDatasetAreHandledSafely) {
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    // The tree is already built, so the dataset goes missing only when the input arrives. Each
    // input adds one error to the form's list, and the tap reports its error without firing
    // OnClick.
    context.dataset = nullptr;
    Key(osl::VK_LEFT);
    EXPECT_EQ(FormErrorCodes(), (std::vector<int>{ze_ErrNoDataset}));
    osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, 0, OnLabel(Find("r4")));
    EXPECT_EQ(FormErrorCodes(), (std::vector<int>{ze_ErrNoDataset, ze_ErrNoDataset}));
    EXPECT_EQ(Last(ZE_EVENT_ONCLICK), nullptr);
}

TEST_F(TreeWindowTest, ReplacedImageListsAreFreedAndTheControlForgetsThem) {
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    Ze_TreeViewWindow* window = tree->Window();
    const osl::HIMAGELIST first = window->GetImageList();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(osl::ImageList_GetImageCount(first), 3);
    // This count includes the list the tree holds now. A replacement makes one list and frees one,
    // so the count must not move; a leak would raise it by one each round.
    const int liveBefore = osl::ImageList_GetLiveCount();
    for (int replaced = 0; replaced < 3; ++replaced) {
        const osl::HIMAGELIST old = window->GetImageList();
        ASSERT_EQ(window->LoadDefaultImages(), 1);
        const osl::HIMAGELIST now = window->GetImageList();
        EXPECT_NE(now, old);
        // The control keeps only a handle to the list, so it must be given the new one or it would
        // draw from a list already freed.
        EXPECT_EQ(reinterpret_cast<osl::HIMAGELIST>(osl::SendMessage(Window(), osl::TVM_GETIMAGELIST, 0, 0)), now);
        EXPECT_EQ(osl::ImageList_GetImageCount(now), 3);
        EXPECT_EQ(osl::ImageList_GetLiveCount(), liveBefore) << "the list it replaced is freed";
    }
    // Going, the window object frees the list it holds.
    (void)tree->SuperDestroyComponent();
    // From here the window pointer is dangling. TearDown tests tree for null, so it does not
    // destroy the component a second time.
    tree.reset();
    EXPECT_EQ(osl::ImageList_GetLiveCount(), liveBefore - 1);
}

TEST_F(TreeWindowTest, InnerImageCountCutsTheImageIntoEqualPictures) {
    image_list_testing::ListImages images(application);
    // 50 x 16: strips of red, green and blue 16 wide, then 2 columns of black.
    const osl::COLORREF strips[] = {osl::RGB(255, 0, 0), osl::RGB(0, 255, 0), osl::RGB(0, 0, 255), 0};
    // Columns 48 and 49 divide to 3, the black entry, so a cut that took in the remainder would
    // show up as black.
    images.Add(u"pics", image_list_testing::PackedDib(50, 16, [&](int x, int) { return strips[std::min(x / 16, 3)]; }));
    struct Case {
        const char16_t* count;
        int pictures;
        int width;
        int height;
        int builtIn;
    };
    // Pictures narrower than a pixel give none: the build takes its own.
    const Case cases[] = {{u"3", 3, 16, 16, 0}, {u"2", 2, 25, 16, 0}, {u"50", 50, 1, 16, 0}, {u"51", 3, 16, 17, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(Ze_WString(c.count)));
        tree_testing::AttributePairs attrs = FullTree();
        attrs.push_back({u"ImageID", u"pics"});
        attrs.push_back({u"InnerImageCount", c.count});
        ASSERT_EQ(MakeTree(attrs).GetLastCode(), 0);
        const osl::HIMAGELIST list = tree->Window()->GetImageList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(tree->UsesBuiltInImages(), c.builtIn);
        EXPECT_EQ(osl::ImageList_GetImageCount(list), c.pictures);
        int cx = 0;
        int cy = 0;
        ASSERT_TRUE(osl::ImageList_GetIconSize(list, &cx, &cy));
        EXPECT_EQ(cx, c.width);
        EXPECT_EQ(cy, c.height);
    }
    // Each picture is its own strip: the second of three is green.
    tree_testing::AttributePairs attrs = FullTree();
    attrs.push_back({u"ImageID", u"pics"});
    attrs.push_back({u"InnerImageCount", u"3"});
    ASSERT_EQ(MakeTree(attrs).GetLastCode(), 0);
    const osl::HDC dc = osl::CreateCompatibleDC(nullptr);
    const osl::HBITMAP target = osl::CreateBitmap(16, 16, 1, 32, nullptr);
    const osl::HGDIOBJ old = osl::SelectObject(dc, target);
    // Picture indexes start at 0, so 1 is the second strip. Its pixel at x 8 comes from column 24
    // of the source, and 24 / 16 picks green.
    EXPECT_TRUE(osl::ImageList_Draw(tree->Window()->GetImageList(), 1, dc, 0, 0, osl::ILD_NORMAL));
    EXPECT_EQ(osl::GetPixel(dc, 8, 8), osl::RGB(0, 255, 0));
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    osl::SelectObject(dc, old);
    osl::DeleteObject(target);
    osl::DeleteDC(dc);
}

// Focus in and out of the tree; while it initialises, no focus event.
TEST_F(TreeWindowTest, FocusEventsFireOnceEachWay) {
    MakeFocusTarget(200);
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    control_testing::ExpectFocusEventsEachWay(context, Window(), other);
    EXPECT_EQ(Count(ZE_EVENT_ONFOCUS), 2);
    EXPECT_EQ(Count(ZE_EVENT_ONKILLFOCUS), 2);
    // While the tree initialises it fires neither.
    tree->SetInit(1);
    osl::SetFocus(other);
    osl::SetFocus(nullptr);
    // The focus was cleared just before, so this is a real gain of focus and would raise OnFocus
    // if initialising did not hold it back.
    osl::SetFocus(Window());
    tree->SetInit(0);
    EXPECT_EQ(Count(ZE_EVENT_ONFOCUS), 2);
    EXPECT_EQ(Count(ZE_EVENT_ONKILLFOCUS), 2);
}

}  // namespace
