// Scrolling arithmetic: the first scrolled column and its offset, column
// and page steps over tied columns, rows and lines moved within bounds,
// the columns a cell needs in view, and column runs resized in proportion.
#include <gtest/gtest.h>

#include <vector>

#include "layout/grid_scroll.h"

namespace {

// A fixed column of 40, then 50, 60, 70 and 80: 300 wide in all.
Ze_GridColList Columns(const std::vector<int>& widths, const std::vector<int>& fix) {
    Ze_GridColList cols;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        Ze_GridCol col;
        col.width = widths[i];
        col.orgWidth = widths[i];
        col.fix = i < fix.size() ? fix[i] : 0;
        (void)cols.AddCol(col);
    }
    return cols;
}

class GridScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        cols = Columns({40, 50, 60, 70, 80}, {1});
        // 110 pixels beside the fixed column: the last position is 4.
        view.clientWidth = 150;
        view.outerWidth = 150;
        view.fixedWidth = 40;
        view.minLeftCol = 1;
        view.maxLeftCol = 4;
        view.leftCol = 1;
        view.hScrollShown = 1;
    }
    Ze_GridColList cols;
    Ze_GridView view;
};

TEST_F(GridScrollTest, FirstScrolledColumnAndOffset) {
    struct Case {
        int col;
        int leftCol;
        int scrollX;
    };
    const Case cases[] = {
        {2, 2, 50},  {3, 3, 110}, {4, 4, 150},  // the last position ends at the client's edge
        {0, 1, 0},                              // below the lowest
        {9, 4, 180},                            // above the highest: from its left edge
    };
    for (const Case& c : cases) {
        ZeGridSetLeftCol(view, cols, c.col);
        EXPECT_EQ(view.leftCol, c.leftCol) << c.col;
        EXPECT_EQ(view.scrollX, c.scrollX) << c.col;
    }
}

TEST_F(GridScrollTest, ColumnStepsPassTiedColumns) {
    EXPECT_EQ(ZeGridScrollColsTarget(view, cols, 1), 2);
    EXPECT_EQ(ZeGridScrollColsTarget(view, cols, -5), 1);
    EXPECT_EQ(ZeGridScrollColsTarget(view, cols, 10), 4);
    cols.GetSafeItem(2)->fix = -1;
    EXPECT_EQ(ZeGridScrollColsTarget(view, cols, 1), 3);
    view.leftCol = 3;
    EXPECT_EQ(ZeGridScrollColsTarget(view, cols, -1), 1);
}

TEST_F(GridScrollTest, PageTargets) {
    // Right from 1: 50 and 60 fit into 110, 70 does not.
    EXPECT_EQ(ZeGridPageRightTarget(view, cols), 3);
    EXPECT_EQ(ZeGridPageLeftTarget(view, cols), 1) << "already at the lowest";
    ZeGridSetLeftCol(view, cols, 2);
    EXPECT_EQ(ZeGridPageLeftTarget(view, cols), 1) << "the room is larger than the offset";
    ZeGridSetLeftCol(view, cols, 9);
    EXPECT_EQ(ZeGridPageLeftTarget(view, cols), 3) << "70 fits, 60 more does not";
    EXPECT_EQ(ZeGridPageRightTarget(view, cols), 4) << "already at the highest";
    // A column wider than the room: the page still moves one column.
    ZeGridSetLeftCol(view, cols, 1);
    view.clientWidth = 60;
    EXPECT_EQ(ZeGridPageRightTarget(view, cols), 2);
    view.hScrollShown = 0;
    EXPECT_EQ(ZeGridPageRightTarget(view, cols), 1) << "no horizontal bar";
}

TEST_F(GridScrollTest, RowsAndLinesStayInBounds) {
    view.maxTopRow = 8;
    view.maxTopLine = 15;
    EXPECT_EQ(ZeGridScrollRows(view, 3, 0, 2), 1);
    EXPECT_EQ(view.topRow, 3);
    EXPECT_EQ(view.topLine, 6);
    EXPECT_EQ(ZeGridScrollRows(view, 100, 0, 2), 1);
    EXPECT_EQ(view.topRow, 8);
    EXPECT_EQ(ZeGridScrollRows(view, 1, 0, 2), 0) << "at the highest row nothing moves";
    EXPECT_EQ(ZeGridScrollRows(view, -100, 1, 2), 1);
    EXPECT_EQ(view.topLine, 0);
    EXPECT_EQ(ZeGridScrollRows(view, 3, 1, 2), 1);
    EXPECT_EQ(view.topLine, 3);
    EXPECT_EQ(view.topRow, 1);
    EXPECT_EQ(ZeGridScrollRows(view, 0x7fffffff, 1, 2), 1);
    EXPECT_EQ(view.topLine, 15);
}

TEST_F(GridScrollTest, ColumnsBroughtIntoView) {
    EXPECT_EQ(ZeGridColumnsIntoView(view, cols, 0, 0), -1) << "a fixed cell is always shown";
    ZeGridSetLeftCol(view, cols, 2);
    EXPECT_EQ(ZeGridColumnsIntoView(view, cols, 0, 1), 1) << "a fixed cell reaching on: fully left";
    ZeGridSetLeftCol(view, cols, 3);
    EXPECT_EQ(ZeGridColumnsIntoView(view, cols, 1, 1), 1) << "scrolled away to the left";
    ZeGridSetLeftCol(view, cols, 2);
    EXPECT_EQ(ZeGridColumnsIntoView(view, cols, 2, 2), -1) << "already first";
    EXPECT_EQ(ZeGridColumnsIntoView(view, cols, 3, 3), 3) << "ends past the right edge";
    EXPECT_EQ(ZeGridColumnsIntoView(view, cols, 4, 4), 4) << "the last column: the highest position";
}

TEST(GridResize, ColumnRunsKeepTheirProportions) {
    // The column before is tied (fix -1): both 50 wide, +100 makes both 100.
    Ze_GridColList tied = Columns({40, 50, 50}, {0, -1, 0});
    EXPECT_EQ(ZeGridResizeColumn(tied, 2, 100), 1);
    EXPECT_EQ(tied.GetItem(0)->width, 40);
    EXPECT_EQ(tied.GetItem(1)->width, 100);
    EXPECT_EQ(tied.GetItem(2)->width, 100);
    EXPECT_EQ(tied.TotalWidth(), 240);
    EXPECT_EQ(tied.GetItem(2)->left, 140);

    Ze_GridColList cols = Columns({40, 50, 60}, {1});
    EXPECT_EQ(ZeGridResizeColumn(cols, 2, -30), 1);
    EXPECT_EQ(cols.GetItem(2)->width, 30);
    EXPECT_EQ(ZeGridResizeColumn(cols, 2, -30), 0) << "a run cannot shrink below 1 pixel";
    EXPECT_EQ(ZeGridResizeColumn(cols, 0, 10), 0) << "fixed columns keep their width";
    EXPECT_EQ(ZeGridResizeColumn(cols, 1, 0), 0);
    EXPECT_EQ(ZeGridResizeColumn(cols, 7, 10), 0);
    EXPECT_EQ(cols.GetItem(1)->width, 50);

    // Wide runs get exact edges: the run grows by exactly the drag.
    Ze_GridColList wide = Columns({10000000, 10000000, 10000000}, {-1, -1, 0});
    EXPECT_EQ(ZeGridResizeColumn(wide, 2, 1), 1);
    EXPECT_EQ(wide.GetItem(0)->width, 10000000);
    EXPECT_EQ(wide.GetItem(1)->width, 10000000);
    EXPECT_EQ(wide.GetItem(2)->width, 10000001);
}

}  // namespace
