// The grid's scrolling by its bars and keys on a window 200 by 100 without
// a border: the vertical bar pages by what a page shows, rows or lines;
// rows going while scrolled by line leave rows in view; Left and Right
// scroll the columns over a tied pair or, under cell selection, move the
// cell; the horizontal bar's line, page and thumb steps.
#include <gtest/gtest.h>

#include <string>

#include "osl/ui/keys.h"
#include "osl/ui/scroll.h"
#include "window/grid_input_support.h"

namespace {

using grid_testing::GridInputTest;

// Rows of two lines, one column.
constexpr const char16_t* kTwoLines =
    u"<Contents><columns><col width='100'/></columns>"
    u"<body><cell col='0' row='0' colid='NAME'/><cell col='0' row='1' colid='AGE'/></body></Contents>";

// A fixed column of 40, then 100, 60 tied to it, 100 and 100: 400 wide,
// 160 pixels beside the fixed column.
constexpr const char16_t* kWide =
    u"<Contents><columns><col width='40' style='fix'/><col width='100'/><col width='60' fix='-1'/>"
    u"<col width='100'/><col width='100'/></columns>"
    u"<head><cell col='0' text='#'/><cell col='1' text='A'/><cell col='2' text='B'/><cell col='3' text='C'/>"
    u"<cell col='4' text='D'/></head>"
    u"<body><cell col='0' colid='AGE'/><cell col='1' colid='NAME'/><cell col='2' colid='AGE'/>"
    u"<cell col='3' colid='NAME'/><cell col='4' colid='AGE'/></body></Contents>";

class GridScrollingTest : public GridInputTest {
protected:
    void AddRows(int count) {
        for (int i = 0; i < count; ++i)
            data.SetColumn(data.AppendRow(0), u"NAME", Ze_WString::FromInteger(i));
    }
    void ShowBare(const grid_testing::AttributePairs& attrs, const char16_t* contents) {
        grid_testing::AttributePairs all{{u"Border", u"NONE"}};
        all.insert(all.end(), attrs.begin(), attrs.end());
        Show(all, contents);
        (void)osl::SetFocus(hwnd);
    }
    void VScroll(int code, int position = 0) {
        (void)osl::SendMessage(hwnd, osl::WM_VSCROLL, osl::MAKEWPARAM(code, position), 0);
    }
    void HScroll(int code, int position = 0) {
        (void)osl::SendMessage(hwnd, osl::WM_HSCROLL, osl::MAKEWPARAM(code, position), 0);
    }
    int BarPage(int bar) const {
        osl::SCROLLINFO info;
        info.fMask = osl::SIF_ALL;
        (void)osl::GetScrollInfo(hwnd, bar, &info);
        return static_cast<int>(info.nPage);
    }
};

TEST_F(GridScrollingTest, PagesMoveByWhatThePageShowsInEachMode) {
    AddRows(7);
    // Ten rows of two 18-pixel lines in 100 pixels: 2 rows or 5 lines.
    struct Case {
        const char16_t* scrollCell;
        int page;
        int highest;
    };
    const Case cases[] = {{u"FALSE", 2, 8}, {u"TRUE", 5, 15}};
    for (const Case& c : cases) {
        ShowBare({{u"ScrollCell", c.scrollCell}}, kTwoLines);
        const bool byLine = c.page == 5;
        const auto top = [&] {
            return byLine ? grid->View().topLine : grid->View().topRow;
        };
        ASSERT_EQ(grid->View().vScrollShown, 1);
        EXPECT_EQ(byLine ? grid->View().maxTopLine : grid->View().maxTopRow, c.highest);
        EXPECT_EQ(BarPage(osl::SB_VERT), c.page) << "the bar shows a page of that size";
        VScroll(osl::SB_PAGEDOWN);
        EXPECT_EQ(top(), c.page);
        VScroll(osl::SB_PAGEDOWN);
        EXPECT_EQ(top(), 2 * c.page);
        VScroll(osl::SB_PAGEUP);
        EXPECT_EQ(top(), c.page);
        VScroll(osl::SB_THUMBPOSITION, c.highest);
        VScroll(osl::SB_PAGEDOWN);
        EXPECT_EQ(top(), c.highest) << "held at the end";
        (void)grid->DestroyComponent();
        grid.reset();
    }
}

TEST_F(GridScrollingTest, RowsGoingWhileScrolledByLineLeaveTheRestInView) {
    AddRows(7);
    ShowBare({{u"ScrollCell", u"TRUE"}}, kTwoLines);
    refusing.bound = grid.get();
    VScroll(osl::SB_THUMBPOSITION, 15);
    ASSERT_EQ(grid->View().topLine, 15);
    while (data.GetRowCount() > 2)
        ASSERT_EQ(refusing.DeleteRow(data.GetRowCount() - 1), 0);
    refusing.bound = nullptr;
    EXPECT_EQ(grid->View().vScrollShown, 0);
    EXPECT_EQ(grid->View().topLine, 0);
    EXPECT_EQ(grid->View().topRow, 0);
    for (int row = 0; row < 2; ++row) {
        const osl::RECT rect = grid->GetRowRect(row, 0);
        EXPECT_EQ(rect.top, 36 * row) << row;
        EXPECT_EQ(rect.bottom, 36 * row + 36) << row;
    }
}

TEST_F(GridScrollingTest, LeftAndRightScrollTheColumnsPassingATiedPair) {
    ShowBare({}, kWide);
    ASSERT_EQ(grid->View().hScrollShown, 1);
    ASSERT_EQ(grid->View().maxLeftCol, 4);
    struct Step {
        osl::WPARAM key;
        int leftCol;
        int scrollX;
    };
    const Step steps[] = {
        {osl::VK_RIGHT, 3, 160},  // column 2 is tied to 1: both pass as one
        {osl::VK_RIGHT, 4, 200},  // the last position ends at the right edge
        {osl::VK_RIGHT, 4, 200}, {osl::VK_LEFT, 3, 160}, {osl::VK_LEFT, 1, 0}, {osl::VK_LEFT, 1, 0},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(grid->View().leftCol, s.leftCol) << s.key;
        EXPECT_EQ(grid->View().scrollX, s.scrollX) << s.key;
        EXPECT_EQ(osl::GetScrollPos(hwnd, osl::SB_HORZ), s.leftCol) << s.key;
    }
    EXPECT_EQ(grid->GetCurRow(), 0);
    EXPECT_EQ(grid->GetCurCell(), 0);
}

TEST_F(GridScrollingTest, LeftAndRightMoveTheCellUnderCellSelection) {
    ShowBare({{u"ColSelect", u"TRUE"}}, kWide);
    struct Step {
        osl::WPARAM key;
        int row;
        int cell;
    };
    const Step steps[] = {
        {osl::VK_LEFT, 0, 0},  // the first cell of the first row stays
        {osl::VK_RIGHT, 0, 1}, {osl::VK_RIGHT, 0, 2}, {osl::VK_RIGHT, 0, 3},
        {osl::VK_RIGHT, 0, 4}, {osl::VK_RIGHT, 1, 0},  // past the last cell: the next row's first
        {osl::VK_LEFT, 0, 4},                          // and back to the row before's last
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(grid->GetCurRow(), s.row) << s.row << "," << s.cell;
        EXPECT_EQ(grid->GetCurCell(), s.cell) << s.row << "," << s.cell;
    }
    EXPECT_EQ(grid->View().leftCol, 4) << "the last cell was scrolled into view";
}

TEST_F(GridScrollingTest, TheHorizontalBarStepsByLinePageAndThumb) {
    ShowBare({}, kWide);
    struct Step {
        int code;
        int position;
        int leftCol;
    };
    const Step steps[] = {
        {osl::SB_LINERIGHT, 0, 3},     {osl::SB_LINELEFT, 0, 1},
        {osl::SB_PAGERIGHT, 0, 3},  // 100 and 60 fill the 160 pixels
        {osl::SB_THUMBPOSITION, 4, 4}, {osl::SB_PAGELEFT, 0, 3},
        {osl::SB_THUMBPOSITION, 0, 1},
    };
    for (const Step& s : steps) {
        HScroll(s.code, s.position);
        EXPECT_EQ(grid->View().leftCol, s.leftCol) << s.code;
        EXPECT_EQ(osl::GetScrollPos(hwnd, osl::SB_HORZ), s.leftCol) << s.code;
    }
    EXPECT_EQ(BarPage(osl::SB_HORZ), 1);
}

}  // namespace
