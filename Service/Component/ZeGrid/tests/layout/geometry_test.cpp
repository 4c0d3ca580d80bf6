// Where the grid's parts lie: row and cell rectangles in row and line
// scrolling, with scrolled columns, wholly shown rows and cells, hit tests
// of the head, body and summary, and the column borders under a point.
#include <gtest/gtest.h>

#include "layout/grid_geometry.h"
#include "ze_xmldom.h"

namespace {

// A fixed column of 40 and columns of 50, 60 and 70; a one-line head and
// summary; two body lines: a name over both, a wide cell over columns 1
// and 2 with two small ones under it, and a tall last cell.
constexpr const char16_t* kFormat =
    u"<format><columns><col width='40' style='fix'/><col width='50'/><col width='60'/><col width='70'/></columns>"
    u"<head><cell col='0' text='A'/><cell col='1' colspan='3' text='B'/></head>"
    u"<body><cell col='0' rowspan='2'/><cell col='1' colspan='2'/><cell col='1' row='1'/>"
    u"<cell col='2' row='1'/><cell col='3' rowspan='2'/></body>"
    u"<summary><cell col='0' colspan='4'/></summary></format>";

class GridGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ze_XmlDOM doc(1, 1, 0);
        const Ze_WString text(kFormat);
        ASSERT_NE(doc.Load(text, text.GetLength()), 0);
        format.Apply(doc.GetItem(0)->children);
        format.UpdateBands();
        // Head 0..20, body 20..180 (5 whole records of 30, 6 partly),
        // summary 180..200.
        view.clientWidth = 150;
        view.clientHeight = 200;
        view.topRow = 2;
        view.topLine = 4;
        view.fullRows = 5;
        view.partRows = 6;
        view.fullLines = 10;
        view.partLines = 11;
        view.leftCol = 1;
        view.minLeftCol = 1;
        view.fixedWidth = 40;
    }
    Ze_GridGeometry Geometry(int rows = 10) const { return Ze_GridGeometry{view, format, 20, 15, 0, 0, rows}; }
    void ScrollColumnsTo(int col) {
        view.leftCol = col;
        view.scrollX = format.cols.GetItem(col)->left - view.fixedWidth;
    }

    Ze_GridFormat format;
    Ze_GridView view;
};

void ExpectRect(const osl::RECT& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST_F(GridGeometryTest, RowRectanglesInRowMode) {
    const Ze_GridGeometry g = Geometry();
    ExpectRect(ZeGridRowRect(g, -1, 0), 0, 0, 150, 20);
    ExpectRect(ZeGridRowRect(g, -2, 0), 0, 180, 150, 200);
    ExpectRect(ZeGridRowRect(g, 2, 0), 0, 20, 150, 50);
    // The last, partly shown row: whole, or cut at the summary.
    ExpectRect(ZeGridRowRect(g, 7, 1), 0, 170, 150, 200);
    ExpectRect(ZeGridRowRect(g, 7, 0), 0, 170, 150, 180);
    ExpectRect(ZeGridRowRect(g, 1, 0), 0, 0, 0, 0);
    ExpectRect(ZeGridRowRect(g, 8, 0), 0, 0, 0, 0);
    EXPECT_EQ(ZeGridIsRowVisible(g, 2), 1);
    EXPECT_EQ(ZeGridIsRowVisible(g, 6), 1);
    EXPECT_EQ(ZeGridIsRowVisible(g, 7), 0);
    EXPECT_EQ(ZeGridIsRowVisible(g, 1), 0);
}

TEST_F(GridGeometryTest, RowRectanglesByLine) {
    // The view starts at the second line of row 2.
    view.topLine = 5;
    Ze_GridGeometry g = Geometry();
    g.scrollCell = 1;
    ExpectRect(ZeGridRowRect(g, 2, 1), 0, 5, 150, 35);
    ExpectRect(ZeGridRowRect(g, 2, 0), 0, 20, 150, 35);
    ExpectRect(ZeGridRowRect(g, 1, 0), 0, 0, 0, 0);
    ExpectRect(ZeGridRowRect(g, 7, 1), 0, 155, 150, 185);
    ExpectRect(ZeGridRowRect(g, 8, 1), 0, 0, 0, 0);
    // Lines 5..14 are wholly shown: row 2 (lines 4, 5) is not, 3 to 6 are.
    EXPECT_EQ(ZeGridIsRowVisible(g, 2), 0);
    EXPECT_EQ(ZeGridIsRowVisible(g, 3), 1);
    EXPECT_EQ(ZeGridIsRowVisible(g, 6), 1);
    EXPECT_EQ(ZeGridIsRowVisible(g, 7), 0);
    // Cell 2 lies on row 2's second line, which is shown whole.
    EXPECT_EQ(ZeGridIsCellWhollyVisible(g, 2, 2), 1);
    EXPECT_EQ(ZeGridIsCellWhollyVisible(g, 2, 1), 0);
    Ze_GridHit hit;
    EXPECT_EQ(ZeGridHitTest(g, 45, 25, hit), 1);
    EXPECT_EQ(hit.row, 2);
    EXPECT_EQ(hit.cell, 2);
}

TEST_F(GridGeometryTest, CellRectanglesWithScrolledColumns) {
    struct Case {
        int leftCol;
        int row;
        int cell;
        int whole;
        osl::RECT expected;
    };
    const Case cases[] = {
        {1, 3, 2, 1, {40, 65, 90, 80}},                                    // second line of row 3
        {1, -1, 1, 0, {40, 0, 220, 20}},                                   // a head cell over three columns
        {1, -2, 0, 0, {0, 180, 220, 200}},                                 // the summary
        {1, 7, 0, 0, {0, 170, 40, 180}},                                   // cut at the summary
        {1, 7, 0, 1, {0, 170, 40, 200}},   {2, 2, 0, 0, {0, 20, 40, 50}},  // fixed: never moves
        {2, 2, 1, 1, {-10, 20, 100, 35}},                                  // whole: every scrolled edge moves
        {2, 2, 1, 0, {40, 20, 100, 35}},                                   // starts under the fixed columns
        {2, 2, 2, 0, {40, 35, 40, 50}},                                    // scrolled away: hidden
        {2, 2, 4, 0, {100, 20, 170, 50}},  {1, 1, 0, 0, {0, 0, 0, 0}},     // row not shown
        {1, 2, 9, 0, {0, 0, 0, 0}},                                        // no such cell
    };
    for (const Case& c : cases) {
        ScrollColumnsTo(c.leftCol);
        SCOPED_TRACE(testing::Message() << "leftCol " << c.leftCol << " row " << c.row << " cell " << c.cell);
        const osl::RECT r = ZeGridCellRect(Geometry(), c.row, c.cell, c.whole);
        ExpectRect(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

TEST_F(GridGeometryTest, CellsWhollyShown) {
    const Ze_GridGeometry g = Geometry();
    EXPECT_EQ(ZeGridIsCellWhollyVisible(g, 2, 0), 1);
    EXPECT_EQ(ZeGridIsCellWhollyVisible(g, 2, 4), 0) << "reaches past the client width";
    EXPECT_EQ(ZeGridIsCellWhollyVisible(g, 7, 0), 0) << "row partly shown";
    EXPECT_EQ(ZeGridIsCellWhollyVisible(g, 7, 99), 1) << "a missing cell";
}

TEST_F(GridGeometryTest, HitTests) {
    struct Case {
        int leftCol;
        int rows;
        int x;
        int y;
        int answer;
        int row;
        int cell;
        int col;
    };
    const Case cases[] = {
        {1, 10, 10, 10, 0, -1, 0, 0},    // head
        {1, 10, 60, 10, 0, -1, 1, 1},    // head cell spanning columns
        {1, 10, 10, 190, 0, -2, 0, 0},   // summary
        {1, 10, 45, 30, 1, 2, 1, 1},     // first line of row 2
        {1, 10, 45, 40, 1, 2, 2, 1},     // second line
        {1, 10, 45, 55, 1, 3, 1, 1},     // next row
        {1, 10, 230, 55, 1, 3, -1, -1},  // past the last column
        {2, 10, 45, 30, 1, 2, 1, 2},     // scrolled: x 45 is column 2
        {2, 10, 30, 30, 1, 2, 0, 0},     // fixed column keeps its place
        {1, 4, 45, 85, 0, -3, -1, 1},    // past the last row
    };
    for (const Case& c : cases) {
        ScrollColumnsTo(c.leftCol);
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " leftCol " << c.leftCol);
        Ze_GridHit hit;
        EXPECT_EQ(ZeGridHitTest(Geometry(c.rows), c.x, c.y, hit), c.answer);
        EXPECT_EQ(hit.row, c.row);
        EXPECT_EQ(hit.cell, c.cell);
        EXPECT_EQ(hit.col, c.col);
    }
}

TEST_F(GridGeometryTest, ColumnEdgesAndRights) {
    const Ze_GridGeometry g = Geometry();
    EXPECT_EQ(ZeGridHitColumnEdge(g, 92), 1);
    EXPECT_EQ(ZeGridHitColumnEdge(g, 86), 1);
    EXPECT_EQ(ZeGridHitColumnEdge(g, 145), 2);
    EXPECT_EQ(ZeGridHitColumnEdge(g, 120), -1) << "between borders";
    EXPECT_EQ(ZeGridHitColumnEdge(g, 30), -1) << "over the fixed columns";
    EXPECT_EQ(ZeGridHitColumnEdge(g, 150), -1) << "past the client";
    EXPECT_EQ(ZeGridColRight(g, 0), -1);
    EXPECT_EQ(ZeGridColRight(g, 1), 90);
    ScrollColumnsTo(2);
    EXPECT_EQ(ZeGridColRight(g, 3), 170);
    EXPECT_EQ(ZeGridHitColumnEdge(g, 98), 2);
    // A column tied to the one before is not sized by its own border.
    format.cols.GetSafeItem(2)->fix = -1;
    EXPECT_EQ(ZeGridHitColumnEdge(g, 98), -1);
}

}  // namespace
