// The month calendar: its selection messages and the dates they refuse,
// taps on days (trailing ones too) and arrows with their notifications,
// the selection keys, the day states it asks for before painting, and its
// colours.
#include <gtest/gtest.h>

#include "date_control_test_support.h"
#include "osl/ui/keys.h"

namespace osl {
namespace {

// A 168 x 144 calendar: rows of 18 pixels (title, weekdays, six weeks)
// and columns of 24.
class MonthCal : public testing::DateControlTest {
protected:
    // Every test starts from Monday, 5 July 2004 with no notices pending. It returns void because
    // ASSERT_TRUE can only leave a void function, and a failure there leaves this helper, not the
    // calling test.
    void Make(DWORD style = 0) {
        cal_ = DateControlTest::Make(MONTHCAL_CLASS, style, 0, 0, 168, 144, 7);
        SYSTEMTIME july5 = Date(2004, 7, 5);
        ASSERT_TRUE(SendMessage(cal_, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&july5)));
        notices().clear();
    }
    // A tap in week row (0..5) and column (0..6).
    void TapDay(int row, int column) {
        // Aims at the middle of a cell, below the 36 pixels of title and weekdays: row 2, column 2
        // gives x = 60, y = 81.
        SendMessage(cal_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(column * 24 + 12, 36 + row * 18 + 9));
    }
    SYSTEMTIME Selected() {
        SYSTEMTIME st;
        SendMessage(cal_, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
        return st;
    }
    // Packs the date into one number, such as 20040713, leaving weekday and time out of the
    // comparison.
    static int Ymd(const SYSTEMTIME& st) { return st.wYear * 10000 + st.wMonth * 100 + st.wDay; }

    HWND cal_ = nullptr;
};

TEST_F(MonthCal, SelectsExistingDatesAndRefusesOthers) {
    Make();
    struct Case {
        int year, month, day;
        bool taken;
    };
    // The last entry must stay 29 February 2000, because the weekday check after the loop reads
    // the selection it leaves.
    const Case cases[] = {
        {2004, 2, 29, true}, {2003, 2, 29, false}, {2004, 13, 1, false}, {2004, 4, 31, false},
        {1500, 1, 1, false}, {2004, 0, 10, false}, {9999, 12, 31, true}, {2000, 2, 29, true},
    };
    for (const Case& c : cases) {
        SYSTEMTIME before = Selected();
        SYSTEMTIME st = Date(c.year, c.month, c.day);
        EXPECT_EQ(SendMessage(cal_, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st)) != 0, c.taken) << c.year;
        // A refused date must leave the earlier selection untouched.
        EXPECT_EQ(Ymd(Selected()), c.taken ? Ymd(st) : Ymd(before));
    }
    EXPECT_EQ(Selected().wDayOfWeek, 2) << "29 February 2000 is a Tuesday";
    EXPECT_TRUE(notices().empty()) << "a date set by message is not reported";
}

TEST_F(MonthCal, ATapOnADayReportsTheChangeAndThePick) {
    Make();
    // The first row starts on Sunday, 27 June, and this cell lies 2 * 7 + 2 = 16 days later.
    TapDay(2, 2);  // 13 July 2004: July starts on a Thursday
    ASSERT_EQ(Codes(), (std::vector<UINT>{MCN_SELCHANGE, MCN_SELECT}));
    EXPECT_EQ(Ymd(notices()[0].date), 20040713);
    EXPECT_EQ(Ymd(notices()[1].date), 20040713);
    notices().clear();
    TapDay(2, 2);
    EXPECT_EQ(Codes(), (std::vector<UINT>{MCN_SELECT})) << "the same day again changes nothing";
    notices().clear();
    TapDay(0, 0);  // 27 June, a trailing day
    EXPECT_EQ(Ymd(Selected()), 20040627);
    EXPECT_EQ(Codes(), (std::vector<UINT>{MCN_SELCHANGE, MCN_SELECT}));
}

TEST_F(MonthCal, ArrowsAndKeysMoveTheSelection) {
    Make();
    SYSTEMTIME jan31 = Date(2004, 1, 31);
    SendMessage(cal_, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&jan31));
    // The right end of the title is the arrow to the next month, the left end the one to the
    // previous month.
    SendMessage(cal_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(160, 9));
    EXPECT_EQ(Ymd(Selected()), 20040229) << "the day held to February's length";
    SendMessage(cal_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 9));
    // The shortened day is kept: going back gives 29 January, not the 31st the test began with.
    EXPECT_EQ(Ymd(Selected()), 20040129);
    SendMessage(cal_, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessage(cal_, WM_KEYDOWN, VK_DOWN, 0);
    // Right goes from 29 to 30 January, then Down adds seven days and crosses into February.
    EXPECT_EQ(Ymd(Selected()), 20040206);
    // Two arrow taps and two keys each report a change, but none counts as a pick, so MCN_SELECT
    // is absent.
    EXPECT_EQ(Codes(), (std::vector<UINT>(4, MCN_SELCHANGE)));
}

TEST_F(MonthCal, AsksForDayStatesFromTheMonthBeforeWhenItPaints) {
    Make(MCS_DAYSTATE);
    testing::Drain();
    ASSERT_FALSE(requests().empty());
    // The grid for July opens with days of June, so the states asked for begin at June, written as
    // year * 100 + month.
    EXPECT_EQ(requests().back(), 200406);
    SYSTEMTIME jan = Date(2005, 1, 10);
    SendMessage(cal_, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&jan));
    testing::Drain();
    EXPECT_EQ(requests().back(), 200412) << "the year turns back with the month";

    HWND plain = DateControlTest::Make(MONTHCAL_CLASS, 0, 0, 150, 168, 144, 8);
    // Cleared after creation, and only the plain calendar is invalidated, so a request seen now
    // would be its own.
    requests().clear();
    InvalidateRect(plain, nullptr, FALSE);
    testing::Drain();
    EXPECT_TRUE(requests().empty()) << "without day states nothing is asked";
}

TEST_F(MonthCal, ColoursAnswerTheirPreviousValue) {
    Make();
    const auto before = static_cast<COLORREF>(SendMessage(cal_, MCM_GETCOLOR, MCSC_TITLEBK, 0));
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(cal_, MCM_SETCOLOR, MCSC_TITLEBK, RGB(0, 128, 0))), before);
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(cal_, MCM_GETCOLOR, MCSC_TITLEBK, 0)), RGB(0, 128, 0));
    // Index 6 is one past the last colour, MCSC_TRAILINGTEXT at 5, and is answered with
    // CLR_INVALID.
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(cal_, MCM_SETCOLOR, 6, 0)), CLR_INVALID);
}

}  // namespace
}  // namespace osl
