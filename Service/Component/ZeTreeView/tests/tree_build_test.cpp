// Building the tree from the dataset: the place of each row by its level
// (skips, climbs past the root, levels of any size), every row a root
// without a level column, the faults of a missing dataset or column, the
// item images, every item open after the build, a build whose work grows
// with the rows and not faster, the dataset events that rebuild or leave
// the tree, and a tree made with its form that builds once, at its
// dataset's load.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "tree_test_support.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_dataset_codes.h"

namespace {

using tree_testing::FullTree;

class TreeBuildTest : public tree_testing::TreeTest {};

TEST_F(TreeBuildTest, EachRowHangsWhereItsLevelSays) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        std::vector<std::string> outline;
    };
    const Case cases[] = {
        {"two roots", {0, 1, 1, 2, 0}, {"r0", "-r1", "-r2", "--r3", "r4"}},
        {"a skip climbs by the numbers", {0, 2, 1}, {"r0", "-r1", "r2"}},
        {"a first row deep down is a root", {3, 4, 3}, {"r0", "-r1", "r2"}},
        {"back one level", {0, 1, 2, 1}, {"r0", "-r1", "--r2", "-r3"}},
        {"negative levels", {-1, 1, -5}, {"r0", "-r1", "r2"}},
        {"levels at the ends of the range", {INT_MAX, INT_MIN, 0, INT_MAX}, {"r0", "r1", "r2", "-r3"}},
        {"a chain of rising levels", {0, 1, 2, 3, 4}, {"r0", "-r1", "--r2", "---r3", "----r4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.DeleteAll();
        FillLevels(c.levels);
        ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
        EXPECT_EQ(Outline(), c.outline);
        EXPECT_EQ(osl::SendMessage(Window(), osl::TVM_GETCOUNT, 0, 0), static_cast<int>(c.levels.size()));
        EXPECT_EQ(ShownRows(), static_cast<int>(c.levels.size())) << "every item open";
    }
}

// A long chain: every row one level deeper than the one before, every
// item open, and the current row scrolled into view.
TEST_F(TreeBuildTest, ALongChainOpensEveryItemAndShowsTheCurrentRow) {
    std::vector<int> levels(2000);
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<int>(i);
    FillLevels(levels);
    (void)datasetComp.SetRowPosition(1500);
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    EXPECT_EQ(ShownRows(), 2000);
    EXPECT_EQ(SelectedText(), "r1500");
    osl::RECT current;
    ASSERT_TRUE(osl::TreeView_GetItemRect(Window(), Find("r1500"), &current, osl::FALSE));
    osl::RECT client;
    osl::GetClientRect(Window(), &client);
    EXPECT_GE(current.top, client.top);
    EXPECT_LE(current.bottom, client.bottom);
}

// One build steps over each item a few times however the rows hang: a
// long chain of rising levels (the deepest tree) opens every item and
// brings the last into view without walking the ancestors of each item,
// or laying the rows out again, as it goes.
TEST_F(TreeBuildTest, ABuildStepsOverEachItemAFewTimes) {
    constexpr int kRows = 3000;
    constexpr std::int64_t kStepsPerItem = 4;
    // Row n is on level n modulo the period.
    struct Case {
        const char* what;
        int period;
    };
    const Case cases[] = {
        {"a chain of rising levels", kRows},
        {"every row a root", 1},
        {"a comb of parents with one child each", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.DeleteAll();
        std::vector<int> levels(kRows);
        for (int row = 0; row < kRows; ++row)
            levels[static_cast<std::size_t>(row)] = row % c.period;
        FillLevels(levels);
        ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
        const std::int64_t before = osl::TreeView_GetWalkedItems(Window());
        ASSERT_GE(before, 0);
        ASSERT_EQ(tree->Build().GetLastCode(), 0);
        EXPECT_LE(osl::TreeView_GetWalkedItems(Window()) - before, kStepsPerItem * kRows);
        EXPECT_EQ(ShownRows(), kRows) << "every item open";
    }
}

// A tree made while its form is still being made, over a dataset of that
// form that loads when the form starts, reads the rows once: at that load.
TEST_F(TreeBuildTest, ATreeMadeWithItsFormBuildsOnceAtItsDatasetsLoad) {
    FillLevels({0, 1, 1});
    (void)datasetComp.InitObject(&context);
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    EXPECT_TRUE(Outline().empty()) << "waits for the load";
    EXPECT_EQ(tree->IsBuilt(), 0);
    (void)tree->OnLoadCompleted(u"ds", 0, u"", ZE_LOAD_DONE);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"r0", "-r1", "-r2"}));
    EXPECT_EQ(SelectedText(), "r0");

    // A missing column is still reported as the tree is made.
    const std::vector<int> codes = MessageCodes(MakeTree({{u"BindDataset", u"ds"}, {u"TEXTColumn", u"name"}}));
    EXPECT_NE(std::find(codes.begin(), codes.end(), ze_ErrNoColumn), codes.end());

    // A failed load leaves the rows the dataset holds.
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    (void)tree->OnFail(u"ds", -1, u"failed");
    EXPECT_EQ(Outline(), (std::vector<std::string>{"r0", "-r1", "-r2"}));
    (void)tree->OnFail(u"ds", -1, u"failed");
    EXPECT_EQ(tree->IsBuilt(), 1) << "a built tree ignores a failure";

    // Built at once: a dataset that does not load at start or does not tell
    // its components, a form already made, a dataset of another form.
    struct Case {
        const char* what;
        int preload;
        int events;
        int formMade;
        bool ownDataset;
    };
    const Case cases[] = {{"no load at start", 0, 1, 0, true},
                          {"no events", 1, 0, 0, true},
                          {"form made", 1, 1, 1, true},
                          {"another form's dataset", 1, 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)datasetComp.Ze_DatasetComp::SetProperty(&context, u"Auto", nullptr,
                                                      Ze_Variant(Ze_WString(c.preload != 0 ? u"TRUE" : u"FALSE")));
        ASSERT_EQ(datasetComp.IsPreLoad(), c.preload);
        datasetComp.EnableEvents(c.events);
        context.SetFormMade(c.formMade);
        (void)datasetComp.InitObject(c.ownDataset ? &context : nullptr);
        ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
        EXPECT_EQ(Outline(), (std::vector<std::string>{"r0", "-r1", "-r2"}));
    }
}

TEST_F(TreeBuildTest, WithoutALevelColumnEveryRowIsARoot) {
    FillLevels({0, 1, 2});
    ASSERT_EQ(MakeTree({{u"BindDataset", u"ds"}, {u"TEXTColumn", u"text"}}).GetLastCode(), 0);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"r0", "r1", "r2"}));
}

TEST_F(TreeBuildTest, FaultsLeaveTheTreeEmpty) {
    FillLevels({0, 1});
    struct Case {
        const char* what;
        tree_testing::AttributePairs attrs;
        int code;
    };
    const Case cases[] = {
        {"no such dataset", {{u"BindDataset", u"nope"}, {u"TEXTColumn", u"text"}}, ze_ErrNoDataset},
        {"no such text column", {{u"BindDataset", u"ds"}, {u"TEXTColumn", u"name"}}, ze_ErrNoColumn},
        {"no such image column", {{u"BindDataset", u"ds"}, {u"ImageColumn", u"pic"}}, ze_ErrNoColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> codes = MessageCodes(MakeTree(c.attrs));
        EXPECT_NE(std::find(codes.begin(), codes.end(), c.code), codes.end());
        EXPECT_TRUE(Outline().empty());
    }
    // The collapse image column is not checked by the build.
    EXPECT_EQ(MakeTree({{u"BindDataset", u"ds"}, {u"CollapseImageColumn", u"pic"}}).GetLastCode(), 0);
    data.DeleteAll();
    EXPECT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    EXPECT_TRUE(Outline().empty());
}

TEST_F(TreeBuildTest, ItemImagesComeFromTheColumnOrTheBuiltInPictures) {
    FillLevels({0, 1, 0});
    struct Case {
        const char* what;
        tree_testing::AttributePairs extra;
        int parent;
        int leaf;
        bool expanded;
    };
    const Case cases[] = {
        {"built-in, expanded", {}, 1, 2, true},
        {"built-in, collapsed", {{u"Expand", u"FALSE"}}, 0, 2, false},
        {"image column", {{u"ImageColumn", u"img"}}, 1, 11, true},
        {"own indexes", {{u"UseImage", u"FALSE"}, {u"ImageIndex", u"7"}, {u"ExpandImageIndex", u"8"}}, 8, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree_testing::AttributePairs attrs = FullTree();
        attrs.insert(attrs.end(), c.extra.begin(), c.extra.end());
        ASSERT_EQ(MakeTree(attrs).GetLastCode(), 0);
        EXPECT_EQ(Item(Find("r0")).iImage, c.parent);
        EXPECT_EQ(Item(Find("r1")).iImage, c.leaf);
        EXPECT_EQ((Item(Find("r0")).state & osl::TVIS_EXPANDED) != 0, c.expanded);
    }
}

TEST_F(TreeBuildTest, TheCurrentRowIsSelectedAndFollowed) {
    FillLevels({0, 1, 1, 0});
    (void)datasetComp.SetRowPosition(2);
    ASSERT_EQ(MakeTree(FullTree()).GetLastCode(), 0);
    EXPECT_EQ(SelectedText(), "r2");
    EXPECT_EQ(tree->CurrentRow(), 2);
    (void)tree->OnRowPosChanged(u"DS", 2, 3);
    EXPECT_EQ(SelectedText(), "r3");
    EXPECT_EQ(tree->CurrentRow(), 3);
    (void)tree->OnRowPosChanged(u"other", 3, 0);
    EXPECT_EQ(SelectedText(), "r3");
}

TEST_F(TreeBuildTest, OnlyColumnsThatShapeTheTreeRebuildIt) {
    FillLevels({0, 1});
    tree_testing::AttributePairs attrs = FullTree();
    attrs.push_back({u"CollapseImageColumn", u"col"});
    ASSERT_EQ(MakeTree(attrs).GetLastCode(), 0);
    const Ze_Variant before(u"r1");
    const Ze_Variant after(u"renamed");
    data.SetColumn(1, u"text", Ze_WString(u"renamed"));
    (void)tree->OnColumnChanged(u"ds", u"COL", &before, &after, 1);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"r0", "-r1"}));
    (void)tree->OnColumnChanged(u"ds", u"text", &before, &before, 1);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"r0", "-r1"}));
    (void)tree->OnColumnChanged(u"ds", u"TEXT", &before, &after, 1);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"r0", "-renamed"}));
    // Rows inserted or deleted rebuild too.
    const int row = data.AppendRow(0);
    data.SetColumn(row, u"text", Ze_WString(u"added"));
    data.SetColumn(row, u"level", Ze_WString(u"0"));
    (void)tree->OnRowInserted(u"ds", row, 1);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"r0", "-renamed", "added"}));
}

TEST_F(TreeBuildTest, PropertyWritesRebuildAndTheSameDatasetIdIsKept) {
    FillLevels({0, 1, 2});
    ASSERT_EQ(MakeTree({{u"BindDataset", u"ds"}, {u"TEXTColumn", u"text"}}).GetLastCode(), 0);
    Ze_Variant out;
    EXPECT_EQ(tree->SetProperty(&context, u"LevelColumn", nullptr, Ze_Variant(u"level")).GetLastCode(), 0);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"r0", "-r1", "--r2"}));
    EXPECT_EQ(tree->SetProperty(&context, u"BindDataset", nullptr, Ze_Variant(u"DS")).GetLastCode(), 0);
    (void)tree->GetProperty(&context, u"BindDataset", nullptr, out);
    EXPECT_EQ(Utf8(out.ToString()), "ds");
    EXPECT_NE(tree->SetProperty(&context, u"TEXTColumn", nullptr, Ze_Variant(u"nope")).GetLastCode(), 0);
    EXPECT_TRUE(Outline().empty());
    (void)tree->GetProperty(&context, u"HasLines", nullptr, out);
    EXPECT_EQ(out.ToInteger(), 1);
    (void)tree->SetProperty(&context, u"HasLines", nullptr, Ze_Variant(u"false"));
    EXPECT_EQ(osl::GetWindowLong(Window(), osl::GWL_STYLE) & osl::TVS_HASLINES, 0);
}

}  // namespace
