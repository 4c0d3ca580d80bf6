// The date picker: its date messages, the calendar it drops (a pick, a
// press outside, Escape, right alignment), stepping the day by keys and by
// the up-down arrows, and the picture it shows.
#include <gtest/gtest.h>

#include "date_control_test_support.h"
#include "osl/ui/device_input.h"
#include "osl/ui/keys.h"
#include "osl/ui/metrics.h"

namespace osl {
namespace {

// A picker at (10, 10) of the parent, 150 x 24; the parent sits at (10, 10)
// of the screen. The dropped calendar is 154 x 144 inside a border: rows of
// 18 pixels (title, weekdays, six weeks) and columns of 22.
class DatePick : public testing::DateControlTest {
protected:
    void Make(DWORD style = 0) {
        picker_ = DateControlTest::Make(DATETIMEPICK_CLASS, style, 10, 10, 150, 24, 9);
        SYSTEMTIME july5 = Date(2004, 7, 5);
        ASSERT_TRUE(SendMessage(picker_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&july5)));
    }
    void TapButton() { SendMessage(picker_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150 - 8, 8)); }
    // The screen point of a day of the dropped calendar.
    POINT DropDay(int dropLeft, int row, int column) {
        const int border = GetSystemMetrics(SM_CXBORDER);
        return POINT{dropLeft + border + column * 22 + 11, 44 + border + 36 + row * 18 + 9};
    }
    void Press(POINT at) {
        ui::InjectMouseButton(ui::MouseButton::Left, true, at);
        ui::InjectMouseButton(ui::MouseButton::Left, false, at);
        testing::Drain();
    }
    int Ymd() {
        SYSTEMTIME st;
        EXPECT_EQ(SendMessage(picker_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
                  static_cast<LRESULT>(GDT_VALID));
        return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
    }

    HWND picker_ = nullptr;
};

TEST_F(DatePick, KeepsItsDateWhenGivenOneThatDoesNotExist) {
    Make();
    SYSTEMTIME bad = Date(2004, 2, 30);
    EXPECT_FALSE(SendMessage(picker_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&bad)));
    EXPECT_FALSE(SendMessage(picker_, DTM_SETSYSTEMTIME, GDT_VALID, 0));
    SYSTEMTIME leap = Date(2004, 2, 29);
    EXPECT_FALSE(SendMessage(picker_, DTM_SETSYSTEMTIME, 1, reinterpret_cast<LPARAM>(&leap)));
    EXPECT_EQ(Ymd(), 20040705);
    EXPECT_TRUE(SendMessage(picker_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&leap)));
    EXPECT_EQ(Ymd(), 20040229);
    EXPECT_TRUE(notices().empty());
}

TEST_F(DatePick, APickInTheDroppedCalendarReportsTwiceThenClosesUp) {
    Make();
    TapButton();
    EXPECT_EQ(Codes(), (std::vector<UINT>{DTN_DROPDOWN}));
    Press(DropDay(20, 3, 2));  // 20 July 2004
    EXPECT_EQ(Ymd(), 20040720);
    ASSERT_EQ(Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_DATETIMECHANGE, DTN_CLOSEUP}));
    EXPECT_EQ(notices()[1].date.wDay, 20);
    EXPECT_EQ(WindowFromPoint(DropDay(20, 3, 2)), parent_) << "the calendar is gone";
}

TEST_F(DatePick, APressOutsideOrEscapeClosesUnchanged) {
    Make();
    TapButton();
    Press(POINT{230, 230});
    EXPECT_EQ(Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP}));
    notices().clear();
    SendMessage(picker_, WM_KEYDOWN, VK_F1 + 3, 0);
    SendMessage(picker_, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP}));
    EXPECT_EQ(Ymd(), 20040705);
}

TEST_F(DatePick, RightAlignedDropsAlongTheRightEdge) {
    Make(DTS_RIGHTALIGN);
    TapButton();
    const int border = GetSystemMetrics(SM_CXBORDER);
    const int dropLeft = 170 - (154 + 2 * border);
    EXPECT_NE(WindowFromPoint(DropDay(dropLeft, 5, 6)), parent_);
    Press(DropDay(dropLeft, 1, 1));  // 5 July, the date it had
    EXPECT_EQ(Ymd(), 20040705);
    EXPECT_EQ(Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP}))
        << "the day already chosen only reports the pick";
}

TEST_F(DatePick, KeysAndUpDownArrowsStepTheDay) {
    Make(DTS_UPDOWN);
    SendMessage(picker_, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Ymd(), 20040706);
    SendMessage(picker_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150 - 8, 20));
    SendMessage(picker_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150 - 8, 20));
    EXPECT_EQ(Ymd(), 20040704);
    EXPECT_EQ(Codes(), (std::vector<UINT>(3, DTN_DATETIMECHANGE))) << "the arrows drop nothing";
}

}  // namespace
}  // namespace osl
