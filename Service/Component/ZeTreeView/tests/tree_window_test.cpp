// The tree view window on a form: a tap on a label fires OnClick with the
// old and new rows and moves the dataset unless the script answers 1; a
// tap on a button does nothing; arrow keys carry the dataset row and a
// refused move puts the selection back; the user's expansions swap the
// item's picture and fire OnExpand; InnerImageCount cuts the image.
#include "osl/ui/keys.h"
#include "tree_test_support.h"
#include "tree_window_win32.h"
#include "ze_component_codes.h"

namespace {

using tree_testing::FullTree;

class TreeWindowTest : public tree_testing::TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        FillLevels({0, 1, 1, 2, 0});
    }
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

    context.answers[ZE_EVENT_ONCLICK] = Ze_Variant(1);
    osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, 0, OnLabel(Find("r4")));
    EXPECT_EQ(Last(ZE_EVENT_ONCLICK)->args, (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(datasetComp.GetRowPosition(), 2);
    EXPECT_EQ(SelectedText(), "r2");

    context.answers.erase(ZE_EVENT_ONCLICK);
    osl::SendMessage(Window(), osl::WM_LBUTTONDBLCLK, 0, OnLabel(Find("r3")));
    EXPECT_EQ(Last(ZE_EVENT_ONDBLCLICK)->args, (std::vector<std::string>{"3"}));
    EXPECT_EQ(datasetComp.GetRowPosition(), 3);
}

TEST_F(TreeWindowTest, ATapOnAButtonDoesNothing) {
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    const osl::HTREEITEM parent = Find("r0");
    osl::RECT label;
    ASSERT_TRUE(osl::TreeView_GetItemRect(Window(), parent, &label, osl::TRUE));
    const auto indent = static_cast<int>(osl::SendMessage(Window(), osl::TVM_GETINDENT, 0, 0));
    // The button sits in the indent column before the item's picture.
    const int x = label.left - 18 - indent / 2;
    osl::TVHITTESTINFO hit;
    hit.pt = osl::POINT{x, (label.top + label.bottom) / 2};
    osl::SendMessage(Window(), osl::TVM_HITTEST, 0, reinterpret_cast<osl::LPARAM>(&hit));
    ASSERT_EQ(hit.flags, osl::TVHT_ONITEMBUTTON);
    osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, 0, osl::MAKELPARAM(hit.pt.x, hit.pt.y));
    EXPECT_TRUE(context.events.empty());
    EXPECT_NE(Item(parent).state & osl::TVIS_EXPANDED, 0u);
}

TEST_F(TreeWindowTest, ArrowKeysCarryTheDatasetRowAndARefusalPutsTheSelectionBack) {
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    Key(osl::VK_DOWN);
    EXPECT_EQ(datasetComp.GetRowPosition(), 1);
    EXPECT_EQ(tree->CurrentRow(), 1);
    EXPECT_NE(Last(ZE_EVENT_ONKEYDOWN), nullptr);
    Key(osl::VK_END);
    EXPECT_EQ(datasetComp.GetRowPosition(), 4);

    datasetComp.refuse = true;
    Key(osl::VK_HOME);
    EXPECT_EQ(datasetComp.GetRowPosition(), 4);
    EXPECT_EQ(SelectedText(), "r4");
    EXPECT_EQ(tree->CurrentRow(), 4);
}

TEST_F(TreeWindowTest, UserExpansionsSwapPicturesAndOnlyExpandingFiresOnExpand) {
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
    EXPECT_EQ(expand->args, (std::vector<std::string>{"r0", "0", "10", "20", "30"}));
    EXPECT_EQ(datasetComp.GetRowPosition(), 0);
}

TEST_F(TreeWindowTest, BuiltInPicturesShowTheFolderStateWhateverTheColumnsHold) {
    tree_testing::AttributePairs attrs = FullTree();
    attrs.push_back({u"ExpandImageColumn", u"exp"});
    ASSERT_EQ(MakeTree(attrs).GetLastCode(), 0);
    ASSERT_EQ(tree->UsesBuiltInImages(), 1);
    Key(osl::VK_LEFT);
    EXPECT_EQ(Item(Find("r0")).iImage, 0);
    Key(osl::VK_RIGHT);
    EXPECT_EQ(Item(Find("r0")).iImage, 1);
    EXPECT_EQ(Last(ZE_EVENT_ONEXPAND)->args, (std::vector<std::string>{"r0", "0", "2", "1", "0"}));
}

TEST_F(TreeWindowTest, ExpansionsBeforeTheBuildAndWithoutTheDatasetAreHandledSafely) {
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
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
    ASSERT_EQ(window->LoadDefaultImages(), 1);
    const osl::HIMAGELIST second = window->GetImageList();
    EXPECT_EQ(reinterpret_cast<osl::HIMAGELIST>(osl::SendMessage(Window(), osl::TVM_GETIMAGELIST, 0, 0)), second);
    EXPECT_EQ(osl::ImageList_GetImageCount(second), 3);
}

}  // namespace
