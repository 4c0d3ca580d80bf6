// The grid window's input by messages: clicks that move, toggle and open
// editors, typed values reaching the dataset unchanged, refused writes,
// Tab leaving at the edge, row keys with OnScrollLast and a refused move,
// Enter, Esc, and focus events between the grid, its editors and others.
#include <gtest/gtest.h>

#include "editors/grid_editor_child.h"
#include "grid/grid_ids.h"
#include "osl/ui/keys.h"
#include "osl/ui/scroll.h"
#include "window/grid_input_support.h"

namespace {

using grid_testing::GridInputTest;
using grid_testing::Text8;

// Cell 0 NAME text, cell 1 AGE masked integer, cell 2 AGE check box.
constexpr const char16_t* kContents =
    u"<Contents><columns><col width='60'/><col width='50'/><col width='40'/></columns>"
    u"<head><cell col='0' text='Name'/><cell col='1' text='Age'/><cell col='2' text='Ok'/></head>"
    u"<body><cell col='0' colid='NAME' edit='normal'/><cell col='1' colid='AGE' edit='maskinteger'/>"
    u"<cell col='2' colid='AGE' edit='checkbox' display='checkbox'/></body></Contents>";

// Row 0, cell 0 is current once the grid is shown, so the first click on row 1 only moves there.
// The text carries two leading spaces, a trailing space, mixed case and a letter outside ASCII, so
// trimming, case folding or a lossy conversion on the way to the dataset would show.
TEST_F(GridInputTest, ClickTypeAndTabWritesTheTextUnchanged) {
    Show({{u"Editable", u"TRUE"}}, kContents);
    (void)osl::SetFocus(hwnd);
    Click(1, 0);
    EXPECT_EQ(grid->GetCurRow(), 1);
    EXPECT_EQ(window->IsEditing(), 0) << "the first click moves, the second opens the editor";
    Click(1, 0);
    ASSERT_EQ(window->IsEditing(), 1);
    // Both clicks fire OnCellClick, but only the one that opens the editor fires OnEnterEdit.
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONCELLCLICK), 2);
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONENTEREDIT), 1);
    EXPECT_TRUE(window->Editor().OwnsWindow(osl::GetFocus()));
    // The whole start text is selected: typing replaces it.
    Type(u"  Mixed Case Ü ");
    // No Enter comes before this, so it is Tab itself that has to commit the text before the
    // current cell changes.
    Key(osl::VK_TAB);
    EXPECT_EQ(Value(1, u"NAME"), "  Mixed Case Ü ");
    EXPECT_EQ(grid->GetCurCell(), 1) << "Tab goes on to the next editable cell";
    // The one OnFocus comes from the SetFocus at the start. Focus passing from the grid into an
    // editor must add neither event.
    EXPECT_EQ(Count(ZE_EVENT_ONFOCUS), 1);
    EXPECT_EQ(Count(ZE_EVENT_ONKILLFOCUS), 0) << "the editors are the grid's own";
}

TEST_F(GridInputTest, EnterCommitsAndKeepsTheEditorOpenEscChangesNothing) {
    Show({{u"Editable", u"TRUE"}}, kContents);
    (void)osl::SetFocus(hwnd);
    // This cell is already the current one, so a single click opens the editor here.
    Click(0, 0);
    Type(u"Zoe");
    Key(osl::VK_RETURN);
    EXPECT_EQ(Value(0, u"NAME"), "Zoe");
    EXPECT_EQ(window->IsEditing(), 1);
    const RecordedEvent* enter = Last(ZE_GRID_EVENT_ONENTERDOWN);
    ASSERT_NE(enter, nullptr);
    // The arguments are recorded as strings, and the last one is the text that Enter has just
    // committed.
    EXPECT_EQ(enter->args, (std::vector<std::string>{"0", "0", "Zoe"}));
    // Enter leaves the text unselected, so this key adds to it and gives "Zoe!", while the first
    // typing replaced "Ann" as a whole. Esc then neither restores "Zoe" nor closes the editor.
    Type(u"!");
    Key(osl::VK_ESCAPE);
    EXPECT_EQ(window->IsEditing(), 1);
    EXPECT_EQ(Shown(), "Zoe!");
    // Leaving the grid commits what is typed.
    (void)osl::SetFocus(other);
    EXPECT_EQ(Value(0, u"NAME"), "Zoe!");
    EXPECT_EQ(window->IsEditing(), 0);
    EXPECT_EQ(Count(ZE_EVENT_ONKILLFOCUS), 1);
}

// The same text is committed twice with no typing in between. The first Enter is refused and the
// dataset keeps "Ann"; the second has to write although the editor's text has not changed since.
TEST_F(GridInputTest, ARefusedWriteKeepsTheTypedTextUntilTheEditorCloses) {
    Show({{u"Editable", u"TRUE"}}, kContents);
    (void)osl::SetFocus(hwnd);
    Click(0, 0);
    Type(u"Refused");
    refusing.refuse = true;
    Key(osl::VK_RETURN);
    EXPECT_EQ(Value(0, u"NAME"), "Ann");
    EXPECT_EQ(Shown(), "Refused") << "the typed text stays in the editor";
    // Once the dataset takes it, the same text is written on the next
    // commit: the refusal did not make it look unchanged.
    refusing.refuse = false;
    Key(osl::VK_RETURN);
    EXPECT_EQ(Value(0, u"NAME"), "Refused");
}

TEST_F(GridInputTest, NumberEditorShowsSeparatorsAndWritesTheDigits) {
    Show({{u"Editable", u"TRUE"}}, kContents);
    (void)osl::SetFocus(hwnd);
    Click(2, 1);
    Click(2, 1);
    ASSERT_EQ(window->IsEditing(), 1);
    Type(u"1234567");
    // The focus is in the editor, so this reads the editor's own text. The separators exist only
    // there: 1234567 is typed, 1,234,567 is shown, and Enter writes 1234567 again.
    EXPECT_EQ(Text8(Ze_WString(ZeGridWindowText(osl::GetFocus()).c_str())), "1,234,567");
    Key(osl::VK_RETURN);
    EXPECT_EQ(Value(2, u"AGE"), "1234567");
}

TEST_F(GridInputTest, CheckBoxesToggleByClickAndSpace) {
    Show({{u"Editable", u"TRUE"}}, kContents);
    (void)osl::SetFocus(hwnd);
    // Three toggles in a row take the value to 0, 1 and 0: a click that moves, a click on the
    // current cell, and Space. Only the click that moves onto the cell counts as entering it.
    Click(0, 2);  // moving onto the cell toggles and fires OnEnterEdit
    EXPECT_EQ(Value(0, u"AGE"), "0");
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONENTEREDIT), 1);
    Click(0, 2);  // the current cell toggles again, without the event
    EXPECT_EQ(Value(0, u"AGE"), "1");
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONENTEREDIT), 1);
    Key(osl::VK_SPACE);
    EXPECT_EQ(Value(0, u"AGE"), "0");
    // A check box cell changes its value directly, without an editor being open afterwards.
    EXPECT_EQ(window->IsEditing(), 0);
}

TEST_F(GridInputTest, TabLeavesTheGridOnlyAtItsEdges) {
    Show({{u"Editable", u"TRUE"}}, kContents);
    (void)osl::SetFocus(hwnd);
    osl::MSG tab{};
    tab.hwnd = hwnd;
    tab.message = osl::WM_KEYDOWN;
    tab.wParam = osl::VK_TAB;
    const auto offer = [&] {
        // The key message travels by pointer in lParam. An answer of 1 means the grid keeps the
        // key, 0 that the caller may use it to move the focus out.
        return osl::SendMessage(hwnd, osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&tab));
    };
    EXPECT_EQ(offer(), 1) << "inside the grid Tab is the grid's";
    (void)grid->MoveCurrent(0, 0, 2, 2);
    EXPECT_EQ(grid->GetCurRow(), 2);
    EXPECT_EQ(offer(), 0) << "on the last cell the form moves the focus on";
    // Shift+Tab on the first cell leaves backwards.
    (void)grid->MoveCurrent(2, 2, 0, 0);
    // The message is the same one that got 1 on this cell at the start, so the 0 can only come
    // from the held Shift. It must be released again, or the last offer below would also run as
    // Shift+Tab.
    HoldShift(true);
    EXPECT_EQ(offer(), 0);
    HoldShift(false);
    // Without cell navigation Tab is never the grid's.
    EXPECT_EQ(Write(u"Editable", Ze_Variant(u"FALSE")).GetLastCode(), 0);
    (void)grid->MoveCurrent(0, 0, 1, 0);
    // Row 1, cell 0 is neither the first nor the last cell, so this 0 cannot be explained by an
    // edge.
    EXPECT_EQ(offer(), 0);
}

TEST_F(GridInputTest, RowKeysMoveFireScrollLastAndKeepARefusedRow) {
    Show({}, kContents);
    (void)osl::SetFocus(hwnd);
    Key(osl::VK_DOWN);
    EXPECT_EQ(grid->GetCurRow(), 1);
    Key(osl::VK_END);
    EXPECT_EQ(grid->GetCurRow(), 2);
    Key(osl::VK_DOWN);
    EXPECT_EQ(grid->GetCurRow(), 2);
    // End reached the last row without firing the event; only the Down that found no further row
    // did.
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONSCROLLLAST), 1);
    // Only row 1 is refused. Up from row 2 therefore fails, while Home, which goes straight to row
    // 0, still works.
    refusing.refuseRow = 1;
    Key(osl::VK_UP);
    EXPECT_EQ(grid->GetCurRow(), 2) << "the dataset kept its row";
    Key(osl::VK_HOME);
    EXPECT_EQ(grid->GetCurRow(), 0);
    // The five keys are Down, End, Down, Up and Home. The Down that could not move and the refused
    // Up count as well.
    EXPECT_EQ(GridCount(ZE_EVENT_ONKEYDOWN), 5) << "each key fires OnKeyDown";
}

TEST_F(GridInputTest, HeadClicksAndClicksBelowTheRows) {
    Show({}, kContents);
    // Row -1 stands for the head, so the point lies in the head cell of column 1.
    const osl::RECT head = grid->GetCellRect(-1, 1, 0);
    (void)osl::SendMessage(hwnd, osl::WM_LBUTTONDOWN, 0, osl::MAKELPARAM(head.left + 5, head.top + 5));
    const RecordedEvent* click = Last(ZE_GRID_EVENT_ONHEADCLICK);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->args[0], "1");
    const osl::RECT last = grid->GetCellRect(2, 0, 0);
    (void)osl::SendMessage(hwnd, osl::WM_LBUTTONDOWN, 0, osl::MAKELPARAM(5, last.bottom + 5));
    // The count covers both clicks: neither the head nor the empty area under the last row may
    // fire OnCellClick or move the current row.
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONCELLCLICK), 0);
    EXPECT_EQ(grid->GetCurRow(), 0);
}

TEST_F(GridInputTest, DraggingAColumnBorderResizesTheColumn) {
    Show({{u"ColSizing", u"TRUE"}}, kContents);
    const int edge = grid->GetColRight(0);
    ASSERT_EQ(edge, 60);
    // Presses in the head at y = 5, moves and releases. Capture has to last from press to release,
    // so that the grid still gets the mouse messages when the pointer leaves its window; a
    // sizingCol of -1 means no drag is running.
    const auto drag = [&](int from, int to) {
        (void)osl::SendMessage(hwnd, osl::WM_LBUTTONDOWN, osl::MK_LBUTTON, osl::MAKELPARAM(from, 5));
        EXPECT_EQ(window->sizingCol, 0);
        EXPECT_EQ(osl::GetCapture(), hwnd);
        (void)osl::SendMessage(hwnd, osl::WM_MOUSEMOVE, osl::MK_LBUTTON, osl::MAKELPARAM(to, 5));
        (void)osl::SendMessage(hwnd, osl::WM_LBUTTONUP, 0, osl::MAKELPARAM(to, 5));
        EXPECT_EQ(window->sizingCol, -1);
        EXPECT_EQ(osl::GetCapture(), nullptr);
    };
    const auto width = [&](int col) {
        Ze_Variant out;
        EXPECT_EQ(Call(u"GetColProp", {Ze_Variant(col), Ze_Variant(u"width")}, &out).GetLastCode(), 0);
        return out.ToInteger();
    };
    // The press is at 58 and the release at 68. The width grows by the distance of 10, from 60 to
    // 70, and is not set to the pointer's position; the next column keeps its 50.
    drag(edge - 2, edge + 8);
    EXPECT_EQ(width(0), 70);
    EXPECT_EQ(width(1), 50);
    // The edge is read anew because it now lies at 70. This press at 69 is released on the same
    // spot.
    drag(grid->GetColRight(0) - 1, grid->GetColRight(0) - 1);
    EXPECT_EQ(width(0), 70) << "a release where the drag began changes nothing";
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONHEADCLICK), 0);
}

TEST_F(GridInputTest, MultiSelectClicksSelectAloneByRangeOrByToggle) {
    for (const char16_t* name : {u"Dee", u"Eve"})
        data.SetColumn(data.AppendRow(0), u"NAME", Ze_WString(name));
    Show({{u"MultiSelect", u"TRUE"}}, kContents);
    // One digit per row, row 0 first, so five rows give five digits.
    const auto selected = [&] {
        std::string rows;
        for (int row = 0; row < grid->GetRowCount(); ++row)
            rows += grid->IsRowSelected(row) != 0 ? '1' : '0';
        return rows;
    };
    Click(1, 0);
    EXPECT_EQ(selected(), "01000");
    // The range runs from the plainly clicked row 1 to row 3, both included.
    HoldShift(true);
    Click(3, 0);
    HoldShift(false);
    EXPECT_EQ(selected(), "01110");
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONCELLCLICK), 1) << "a click with a modifier fires no OnCellClick";
    HoldKey(osl::VK_LCONTROL, true);
    Click(2, 0);
    HoldKey(osl::VK_LCONTROL, false);
    EXPECT_EQ(selected(), "01010");
    // The toggle took row 2 out of the selection, yet row 2 becomes the anchor.
    EXPECT_EQ(grid->View().anchorRow, 2);
    Click(4, 0);
    EXPECT_EQ(selected(), "00001");
}

TEST_F(GridInputTest, TheVerticalBarScrollsAndFiresScrollLastAtTheEnd) {
    for (int i = 0; i < 7; ++i)
        data.SetColumn(data.AppendRow(0), u"NAME", Ze_WString::FromInteger(i));
    Show({}, kContents);
    ASSERT_EQ(grid->View().vScrollShown, 1);
    // Ten rows, four shown below the head: the top row goes up to 6.
    const int highest = grid->View().maxTopRow;
    ASSERT_EQ(highest, 6);
    ASSERT_EQ(grid->View().fullRows, 4);
    (void)osl::SendMessage(hwnd, osl::WM_VSCROLL, osl::SB_LINEDOWN, 0);
    EXPECT_EQ(grid->View().topRow, 1);
    (void)osl::SendMessage(hwnd, osl::WM_VSCROLL, osl::MAKEWPARAM(osl::SB_THUMBPOSITION, highest), 0);
    EXPECT_EQ(grid->View().topRow, highest);
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONSCROLLLAST), 0);
    (void)osl::SendMessage(hwnd, osl::WM_VSCROLL, osl::SB_LINEDOWN, 0);
    EXPECT_EQ(grid->View().topRow, highest);
    // Reaching the end with the thumb fired nothing; it takes a further step down, which cannot
    // scroll, to fire the event.
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONSCROLLLAST), 1);
    (void)osl::SendMessage(hwnd, osl::WM_VSCROLL, osl::SB_PAGEUP, 0);
    EXPECT_EQ(grid->View().topRow, 2) << "a page of four rows up";
    // This test never sets the focus itself, so it can only have come from the scroll messages.
    EXPECT_EQ(osl::GetFocus(), hwnd) << "the bar gives the grid the focus";
}

}  // namespace
