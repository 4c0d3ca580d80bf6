// The view arithmetic: visible rows and lines, scroll bars and the highest
// positions, clamping, page sizes, and fitting the column widths.
#include <gtest/gtest.h>

#include <vector>

#include "layout/grid_view.h"

namespace {

Ze_GridColList Columns(const std::vector<int>& widths, int fixed = 0) {
    Ze_GridColList cols;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        Ze_GridCol col;
        col.width = widths[i];
        col.orgWidth = widths[i];
        col.fix = static_cast<int>(i) < fixed ? 1 : 0;
        (void)cols.AddCol(col);
    }
    return cols;
}

Ze_GridLayoutInput Input(int rows, int linesPerRow, int height, int width = 200) {
    Ze_GridLayoutInput in;
    in.clientWidth = width;
    in.clientHeight = height;
    in.outerWidth = width;
    in.outerHeight = height;
    in.rowCount = rows;
    in.linesPerRow = linesPerRow;
    in.headHeight = 18;
    in.rowHeight = 18;
    in.vScrollWidth = 13;
    in.hScrollHeight = 13;
    return in;
}

TEST(GridView, RowsAndLinesOfATallDataset) {
    Ze_GridView view;
    ZeGridRecalcLayout(view, Input(10, 2, 100), Columns({}));
    EXPECT_EQ(view.fullRows, 2);
    EXPECT_EQ(view.partRows, 3);
    EXPECT_EQ(view.fullLines, 5);
    EXPECT_EQ(view.partLines, 6);
    EXPECT_EQ(view.vScrollShown, 1);
    EXPECT_EQ(view.hScrollShown, 0);
    EXPECT_EQ(view.maxTopRow, 8);
    EXPECT_EQ(view.maxTopLine, 15);
    EXPECT_EQ(view.rowPage, 2);
    EXPECT_EQ(view.linePage, 5);
}

TEST(GridView, OneTallRowScrollsOnlyByLine) {
    Ze_GridView byRow;
    ZeGridRecalcLayout(byRow, Input(1, 3, 40), Columns({}));
    EXPECT_EQ(byRow.vScrollShown, 0);
    EXPECT_EQ(byRow.maxTopRow, 0);

    Ze_GridLayoutInput in = Input(1, 3, 40);
    in.scrollCell = 1;
    Ze_GridView byLine;
    ZeGridRecalcLayout(byLine, in, Columns({}));
    EXPECT_EQ(byLine.vScrollShown, 1);
    EXPECT_EQ(byLine.maxTopLine, 1);
}

TEST(GridView, FewerRowsBringTheTopLineBackWithinThem) {
    // Ten rows of two lines scrolled by line to the bottom (top line 15),
    // then fewer rows: the top line is held to the new highest line, and
    // the top row follows it.
    struct Case {
        int rows;
        int topLine;
        int topRow;
        int vScroll;
    };
    const Case cases[] = {
        {10, 15, 7, 1},  // unchanged
        {5, 5, 2, 1},    // ten lines, five shown
        {2, 0, 0, 0},    // four lines fit: no bar, from the top
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Ze_GridLayoutInput in = Input(10, 2, 100);
        in.scrollCell = 1;
        Ze_GridView view;
        ZeGridRecalcLayout(view, in, Columns({}));
        view.topLine = 15;
        view.topRow = 7;
        in.rowCount = c.rows;
        ZeGridRecalcLayout(view, in, Columns({}));
        EXPECT_EQ(view.topLine, c.topLine) << c.rows;
        EXPECT_EQ(view.topRow, c.topRow) << c.rows;
        EXPECT_EQ(view.vScrollShown, c.vScroll) << c.rows;
    }
}

TEST(GridView, HorizontalBarAndTheHighestFirstColumn) {
    // Fixed 50, then 100, 100, 100 in 200 px: the bar shows; from column 2
    // on the rest (200) fits beside the fixed column only from column 3.
    Ze_GridView view;
    view.leftCol = 9;
    view.topRow = 40;
    ZeGridRecalcLayout(view, Input(3, 1, 200), Columns({50, 100, 100, 100}, 1));
    EXPECT_EQ(view.hScrollShown, 1);
    EXPECT_EQ(view.vScrollShown, 0);
    EXPECT_EQ(view.minLeftCol, 1);
    EXPECT_EQ(view.maxLeftCol, 3);
    EXPECT_EQ(view.leftCol, 3);
    EXPECT_EQ(view.scrollX, 200);
    EXPECT_EQ(view.topRow, 0);
    EXPECT_EQ(view.fixedWidth, 50);
}

TEST(GridView, NoBodyAndNoSizeLeaveNothingToShow) {
    Ze_GridView view;
    Ze_GridLayoutInput in = Input(5, 1, 30);
    in.headLines = 2;
    ZeGridRecalcLayout(view, in, Columns({10}));
    EXPECT_EQ(view.fullRows, 0);
    EXPECT_EQ(view.maxTopRow, 0);

    Ze_GridView untouched;
    untouched.topRow = 4;
    ZeGridRecalcLayout(untouched, Input(5, 1, 0, 0), Columns({10}));
    EXPECT_EQ(untouched.topRow, 4);

    Ze_GridView zeroHeight;
    Ze_GridLayoutInput flat = Input(5, 1, 100);
    flat.rowHeight = 0;
    ZeGridRecalcLayout(zeroHeight, flat, Columns({10}));
    EXPECT_EQ(zeroHeight.fullRows, 0);
}

TEST(GridView, HugeCountsDoNotOverflow) {
    Ze_GridView view;
    Ze_GridLayoutInput in = Input(0x7fffffff, 0x7fffffff, 100);
    ZeGridRecalcLayout(view, in, Columns({}));
    EXPECT_EQ(view.vScrollShown, 1);
    EXPECT_EQ(view.maxTopLine, 0x7fffffff);
}

TEST(GridView, FittingKeepsProportionsAndEndsExactlyAtTheWidth) {
    Ze_GridColList cols = Columns({50, 50, 100});
    ZeGridFitColumns(cols, 300, 0);
    EXPECT_EQ(cols.GetItem(0)->width, 75);
    EXPECT_EQ(cols.GetItem(1)->width, 75);
    EXPECT_EQ(cols.GetItem(2)->width, 150);
    EXPECT_EQ(cols.GetItem(2)->left, 150);

    // Back to the format's proportions, then edges that do not divide.
    Ze_GridColList odd = Columns({1, 1, 1});
    odd.GetSafeItem(0)->orgWidth = 2;
    ZeGridFitColumns(odd, 100, 1);
    EXPECT_EQ(odd.GetItem(0)->width, 50);
    EXPECT_EQ(odd.GetItem(1)->width, 25);
    EXPECT_EQ(odd.TotalWidth(), 100);

    Ze_GridColList wide = Columns({0x7fffffff, 0x7fffffff, 1});
    ZeGridFitColumns(wide, 16777217, 0);
    EXPECT_EQ(wide.TotalWidth(), 16777217);

    Ze_GridColList zero = Columns({0, 0});
    ZeGridFitColumns(zero, 100, 0);
    EXPECT_EQ(zero.TotalWidth(), 0);
}

}  // namespace
