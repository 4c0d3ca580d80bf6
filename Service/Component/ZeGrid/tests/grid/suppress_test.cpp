// Suppression: a cell repeats the row above or below only when every cell
// suppressed at most as deeply shows the same text in both rows; the first
// shown row and the last row never repeat.
#include <gtest/gtest.h>

#include "grid/grid_form_test_support.h"

namespace {

constexpr const char16_t* kContents =
    u"<Contents><columns><col width='50'/><col width='50'/></columns>"
    u"<body><cell col='0' colid='AGE' suppress='1'/><cell col='1' colid='NAME' suppress='2'/></body></Contents>";

class GridSuppressTest : public grid_testing::GridFormTest {
protected:
    void SetUp() override {
        GridFormTest::SetUp();
        // AGE 30, 30, 31; NAME the same on every row.
        for (int row = 0; row < 3; ++row)
            data.SetColumn(row, u"NAME", Ze_WString(u"Same"));
        data.SetColumn(2, u"AGE", Ze_WString(u"31"));
    }
};

TEST_F(GridSuppressTest, DeeperLevelsMergeOnlyWhereShallowerOnesDo) {
    ASSERT_EQ(Make({{u"BindDataset", u"ds"}}, kContents).GetLastCode(), 0);
    EXPECT_EQ(grid->Format().body.HasFullSuppress(), 1);
    struct Case {
        int row;
        int cell;
        int prev;
        int next;
    };
    const Case cases[] = {
        {0, 0, 0, 1},                              // the first row never repeats the one above
        {0, 1, 0, 1}, {1, 0, 1, 0}, {1, 1, 1, 0},  // NAME repeats, and so does AGE on level 1
        {2, 1, 0, 0},                              // NAME repeats but AGE does not; the last row
        {2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid->SameAsPrev(c.row, c.cell), c.prev) << c.row << "," << c.cell;
        EXPECT_EQ(grid->SameAsNext(c.row, c.cell), c.next) << c.row << "," << c.cell;
    }
    EXPECT_EQ(grid->SameTextAs(1, 0, 2), 0);
    EXPECT_EQ(grid->SameTextAs(1, 0, 1), 1);
    EXPECT_EQ(grid->SameAsPrev(1, 9), 0) << "no such cell";
}

TEST_F(GridSuppressTest, NothingRepeatsWithoutADataset) {
    ASSERT_EQ(Make({}, kContents).GetLastCode(), 0);
    EXPECT_EQ(grid->SameTextAs(1, 0, 1), 0);
    EXPECT_EQ(grid->SameAsPrev(1, 1), 0);
}

}  // namespace
