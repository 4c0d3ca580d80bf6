// The grid's clicks beyond the plain left click: a click beside every cell
// changes no value, double clicks fire their events and move to the cell,
// and the right button's events carry the point without moving anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/grid_ids.h"
#include "window/grid_input_support.h"

namespace {

using grid_testing::GridInputTest;

// Cell 0 NAME text, cell 1 AGE check box: 110 pixels of columns in a
// window 200 wide.
constexpr const char16_t* kContents =
    u"<Contents><columns><col width='60'/><col width='50'/></columns>"
    u"<head><cell col='0' text='Name'/><cell col='1' text='Ok'/></head>"
    u"<body><cell col='0' colid='NAME' edit='normal'/><cell col='1' colid='AGE' edit='checkbox' display='checkbox'/>"
    u"</body></Contents>";

class GridClicksTest : public GridInputTest {
protected:
    osl::LPARAM BesideTheColumns(int row) const {
        const osl::RECT r = grid->GetCellRect(row, 1, 0);
        return osl::MAKELPARAM(r.right + 40, (r.top + r.bottom) / 2);
    }
    void Send(osl::UINT message, osl::LPARAM at) { (void)osl::SendMessage(hwnd, message, 0, at); }
    std::vector<std::string> Args(int eventId) const {
        const RecordedEvent* e = Last(eventId);
        return e != nullptr ? e->args : std::vector<std::string>{"none"};
    }
    // The event arguments of a point: x and y.
    static std::vector<std::string> Xy(osl::LPARAM at) {
        return {std::to_string(osl::GET_X_LPARAM(at)), std::to_string(osl::GET_Y_LPARAM(at))};
    }
};

TEST_F(GridClicksTest, AClickBesideEveryCellChangesNoValue) {
    Show({{u"Editable", u"TRUE"}}, kContents);
    (void)osl::SetFocus(hwnd);
    (void)grid->MoveCurrent(0, 0, 0, 1);
    ASSERT_EQ(grid->GetCurCell(), 1) << "the current cell is the check box";
    // On the current row and on another one: the row may move, but no box
    // is ticked and no editor opens.
    for (int row : {0, 1}) {
        const osl::LPARAM at = BesideTheColumns(row);
        Send(osl::WM_LBUTTONDOWN, at);
        Send(osl::WM_LBUTTONUP, at);
        EXPECT_EQ(grid->GetCurRow(), row);
        EXPECT_EQ(Value(row, u"AGE"), "30") << row;
        EXPECT_EQ(window->IsEditing(), 0) << row;
        EXPECT_EQ(Args(ZE_GRID_EVENT_ONCELLCLICK)[1], "-1") << "OnCellClick names no cell";
    }
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONENTEREDIT), 0);
    // A click on the box itself still ticks it.
    Click(1, 1);
    EXPECT_EQ(Value(1, u"AGE"), "0");
}

TEST_F(GridClicksTest, DoubleClicksFireTheirEventsAndMoveToTheCell) {
    Show({{u"ColSelect", u"TRUE"}}, kContents);
    const osl::LPARAM cell = CentreOf(2, 1);
    Send(osl::WM_LBUTTONDBLCLK, cell);
    std::vector<std::string> expected{"2", "1"};
    for (const std::string& coordinate : Xy(cell))
        expected.push_back(coordinate);
    EXPECT_EQ(Args(ZE_GRID_EVENT_ONCELLDBLCLICK), expected);
    EXPECT_EQ(grid->GetCurRow(), 2);
    EXPECT_EQ(grid->GetCurCell(), 1);
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONCELLCLICK), 0) << "a double click is not a click";

    const osl::RECT head = grid->GetCellRect(-1, 0, 0);
    Send(osl::WM_LBUTTONDBLCLK, osl::MAKELPARAM(head.left + 5, head.top + 5));
    EXPECT_EQ(Args(ZE_GRID_EVENT_ONHEADDBLCLICK)[0], "0");
    EXPECT_EQ(grid->GetCurRow(), 2) << "the head moves nothing";

    const osl::RECT last = grid->GetCellRect(2, 0, 0);
    Send(osl::WM_LBUTTONDBLCLK, osl::MAKELPARAM(5, last.bottom + 5));
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONCELLDBLCLICK), 1) << "below the rows nothing fires";
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONHEADDBLCLICK), 1);
}

TEST_F(GridClicksTest, RightButtonEventsCarryThePointAndMoveNothing) {
    Show({}, kContents);
    const osl::LPARAM at = CentreOf(2, 0);
    Send(osl::WM_RBUTTONDOWN, at);
    Send(osl::WM_RBUTTONUP, at);
    // The component base's event names its sender too.
    std::vector<std::string> down{"[object:g1]"};
    for (const std::string& coordinate : Xy(at))
        down.push_back(coordinate);
    EXPECT_EQ(Args(ZE_EVENT_ONRBUTTONDOWN), down);
    EXPECT_EQ(Args(ZE_EVENT_ONRBUTTONUP), Xy(at));
    EXPECT_EQ(grid->GetCurRow(), 0);
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONCELLCLICK), 0);
}

}  // namespace
