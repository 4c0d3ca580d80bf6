// The user's changes through the calendar window: a stepped day on a bound
// picker asked, written and fired once; a pick in the dropped calendar
// reported once and the close-up with the texts from before and after; a
// refusing column setting the date back (without 0x83b01017 while the
// calendar is dropped); the month calendar's bold days and taps, which
// neither DropDown nor SpinStyle disturb; and the focus events.
#include <gtest/gtest.h>

#include "calendar_test_support.h"
#include "focus_test_support.h"
#include "osl/ui/device_input.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"

namespace {

using calendar_testing::CalendarTest;
using calendar_testing::kNoRows;

// Plays the user at a live calendar window and checks the date shown, the stored text, the
// write-backs and the events that follow. Keys and taps on a month calendar are sent straight to
// the window and have taken effect when SendMessage returns. Opening the drop-down and picking in
// it go through the message queue, so both helpers end with Pump, and DropDown has to come before
// PickDay. MonthCalendarTest builds on the same helpers for calendars made with MonthOnly.
class CalendarWindowTest : public CalendarTest {
protected:
    void Pump() {
        osl::MSG msg;
        // Takes messages for all windows of the thread, the dropped calendar's among them, and
        // stops at an empty queue instead of waiting.
        while (osl::PeekMessage(&msg, nullptr, 0, 0, osl::PM_REMOVE)) {
            osl::TranslateMessage(&msg);
            osl::DispatchMessage(&msg);
        }
    }
    void DropDown() {
        Ze_Variant ret;
        // The action may return before the calendar is open; Pump then handles what is left in the
        // queue.
        ASSERT_EQ(calendar->Action(u"DropDown", 3, nullptr, &ret).GetLastCode(), 0);
        Pump();
    }
    // A tap on a day of the dropped calendar of a picker at (10, 10), 150 x
    // 24: rows of 18 pixels (title, weekdays, six weeks), columns of 22.
    void PickDay(int row, int column) {
        osl::RECT picker;
        osl::GetWindowRect(Window(), &picker);
        const int border = osl::GetSystemMetrics(osl::SM_CXBORDER);
        // Screen coordinates of the middle of a cell: 36 skips the title and weekday rows, and 11
        // and 9 are half a column and half a row. Row 3, column 2 lies 55 pixels right of the
        // picker's left edge and 99 below its bottom, plus the border.
        const osl::POINT at{picker.left + border + column * 22 + 11, picker.bottom + border + 36 + row * 18 + 9};
        osl::ui::InjectMouseButton(osl::ui::MouseButton::Left, true, at);
        osl::ui::InjectMouseButton(osl::ui::MouseButton::Left, false, at);
        Pump();
    }
    // The up key raises the day, the part of the date selected in a fresh picker.
    void StepUp() { osl::SendMessage(Window(), osl::WM_KEYDOWN, osl::VK_UP, 0); }
};

TEST_F(CalendarWindowTest, AStepOnABoundPickerIsWrittenAndFiredOnce) {
    AddRow(u"20040101");
    ASSERT_EQ(Make({{u"BindDataset", u"ds"}, {u"Column", u"day"}}).GetLastCode(), 0);
    EXPECT_EQ(Shown(), 20040101) << "the column's value is shown";
    // Make leaves the write-backs alone, so those from showing the column's first value are
    // dropped before the step.
    context.writeBacks.clear();
    StepUp();
    EXPECT_EQ(Read(u"Text"), "20040102");
    EXPECT_EQ(context.writeBacks, (std::vector<std::string>{"cal:day=20040102"}));
    EXPECT_EQ(Fired(ZE_EVENT_ONCHANGED), (std::vector<std::string>{"20040102"}));
}

TEST_F(CalendarWindowTest, APickInTheDropDownFiresOnceThenTheCloseUpCarriesBothTexts) {
    ASSERT_EQ(Make({{u"Value", u"20040705"}}).GetLastCode(), 0);
    DropDown();
    EXPECT_EQ(Fired(ze_CalendarEventDropDown).size(), 1u);
    PickDay(3, 2);  // 20 July 2004
    EXPECT_EQ(Shown(), 20040720);
    EXPECT_EQ(Fired(ZE_EVENT_ONCHANGED), (std::vector<std::string>{"20040720"}));
    // The first text is the one held when the calendar dropped, the second the one held when it
    // closed.
    EXPECT_EQ(Fired(ze_CalendarEventCloseUp), (std::vector<std::string>{"20040705|20040720"}));
    EXPECT_EQ(Read(u"Value"), "20040720");
}

TEST_F(CalendarWindowTest, ARefusedStepSetsTheDateBackAndReportsWhy) {
    // No row is added, so the column is bound but refuses the step.
    ASSERT_EQ(Make({{u"Value", u"20040505"}, {u"BindDataset", u"ds"}, {u"Column", u"day"}}).GetLastCode(), 0);
    StepUp();
    // The window has already moved to 6 May by the time the component asks the column, so the old
    // date has to be put back into it.
    EXPECT_EQ(Shown(), 20040505);
    EXPECT_EQ(Read(u"Text"), "20040505");
    EXPECT_EQ(Errors(), (std::vector<std::string>{kNoRows})) << "the column's answer leads the report";
    // The report's code is the column's answer; that the value could not be changed shows just in
    // its message text.
    EXPECT_EQ(RefusalReports(), (std::vector<bool>{true}));
    EXPECT_TRUE(Fired(ZE_EVENT_ONCHANGED).empty());
    EXPECT_FALSE(osl::IsWindowEnabled(Window())) << "locked while the column refuses";
}

TEST_F(CalendarWindowTest, ARefusedPickWhileDroppedAddsNoRefusalUntilTheCloseUp) {
    ASSERT_EQ(Make({{u"Value", u"20040705"}, {u"BindDataset", u"ds"}, {u"Column", u"day"}}).GetLastCode(), 0);
    DropDown();
    PickDay(3, 2);
    EXPECT_EQ(Shown(), 20040705);
    // The column is asked twice, once for the pick and once at the close-up, and gives the same
    // answer both times.
    EXPECT_EQ(Errors(), (std::vector<std::string>{kNoRows, kNoRows}));
    EXPECT_EQ(RefusalReports(), (std::vector<bool>{false, true}))
        << "the pick reports only the column's answer; the close-up adds the refusal";
    EXPECT_TRUE(Fired(ZE_EVENT_ONCHANGED).empty());
    // A refused pick leaves no close-up event either, so a form that waits for one hears just the
    // error reports.
    EXPECT_TRUE(Fired(ze_CalendarEventCloseUp).empty());
}

class MonthCalendarTest : public CalendarWindowTest {
protected:
    // The size fixes the grid the taps below rely on: 168 pixels make seven columns of 24, and 144
    // make eight rows of 18. These entries follow Make's own 150 x 24 in the list and have to win
    // over them.
    void MakeMonth(const char16_t* value, const char16_t* dates) {
        ASSERT_EQ(Make({{u"MonthOnly", u"TRUE"},
                        {u"Width", u"168"},
                        {u"Height", u"144"},
                        {u"Value", value},
                        {u"SelDateList", dates}})
                      .GetLastCode(),
                  0);
    }
    // The states the calendar answers for three months from `year`/`month`.
    std::vector<osl::MONTHDAYSTATE> Ask(int year, int month) {
        osl::NMDAYSTATE request;
        request.nmhdr.hwndFrom = Window();
        request.nmhdr.idFrom = 10;
        request.nmhdr.code = osl::MCN_GETDAYSTATE;
        request.stStart.wYear = static_cast<osl::WORD>(year);
        request.stStart.wMonth = static_cast<osl::WORD>(month);
        request.stStart.wDay = 1;
        // A month's grid also shows days of the months before and after it, so three states are
        // asked for and the middle one is the month shown in full.
        request.cDayState = 3;
        // Goes to the form, as a real notification would, and the form hands it back to the
        // calendar named in hwndFrom.
        osl::SendMessage(context.window, osl::WM_NOTIFY, 10, reinterpret_cast<osl::LPARAM>(&request));
        // With no answer the result is empty, so the comparison fails instead of reading through a
        // null pointer.
        if (request.prgDayState == nullptr)
            return {};
        return {request.prgDayState, request.prgDayState + 3};
    }
    int Selected() {
        osl::SYSTEMTIME st;
        // A month calendar is asked with its own message; Shown uses the picker's.
        osl::SendMessage(Window(), osl::MCM_GETCURSEL, 0, reinterpret_cast<osl::LPARAM>(&st));
        return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
    }
};

TEST_F(MonthCalendarTest, SelectedDatesAreBoldInTheMonthShownInFull) {
    MakeMonth(u"20040720", u"0705,0712,0105,1231,07xx");
    EXPECT_EQ(Selected(), 20040720);
    // The states are June, July and August. Just July gets bits: 4 for the 5th and 11 for the
    // 12th, while 07xx names no day.
    EXPECT_EQ(Ask(2004, 6), (std::vector<osl::MONTHDAYSTATE>{0, (1u << 4) | (1u << 11), 0}));
    EXPECT_EQ(Ask(2004, 7), (std::vector<osl::MONTHDAYSTATE>{0, 0, 0})) << "August has none";
    // The month after 12 is 1, so 0105 sets bit 4. December stays plain here although 1231 is
    // listed, because it is not the middle month.
    EXPECT_EQ(Ask(2004, 12), (std::vector<osl::MONTHDAYSTATE>{0, 1u << 4, 0})) << "January after December";
    EXPECT_EQ(Ask(2004, 11), (std::vector<osl::MONTHDAYSTATE>{0, 1u << 30, 0}));
}

TEST_F(MonthCalendarTest, ATapOnADayFiresOnceAndTapsOnTheSelectedDayFireNothing) {
    // Starts on the 20th, so that the first tap on the 13th is a change and the other three are
    // not.
    MakeMonth(u"20040720", u"");
    // 13 July 2004: week row 2, column 2 (rows of 18 pixels under two rows).
    for (int tap = 0; tap < 4; ++tap)
        osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, osl::MK_LBUTTON, osl::MAKELPARAM(2 * 24 + 12, 36 + 2 * 18 + 9));
    EXPECT_EQ(Selected(), 20040713);
    EXPECT_EQ(Fired(ZE_EVENT_ONCHANGED), (std::vector<std::string>{"20040713"}));
    EXPECT_EQ(Read(u"Text"), "20040713");
    // 20 July: a new day fires again.
    osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, osl::MK_LBUTTON, osl::MAKELPARAM(2 * 24 + 12, 36 + 3 * 18 + 9));
    // The 20th was the starting value, yet it fires: a tap is compared with the day selected last,
    // not with the one at creation.
    EXPECT_EQ(Fired(ZE_EVENT_ONCHANGED), (std::vector<std::string>{"20040713", "20040720"}));
}

TEST_F(MonthCalendarTest, DropDownLeavesABoundMonthCalendarAsItWas) {
    AddRow(u"20040720");
    ASSERT_EQ(Make({{u"MonthOnly", u"TRUE"},
                    {u"Width", u"168"},
                    {u"Height", u"144"},
                    {u"BindDataset", u"ds"},
                    {u"Column", u"day"}})
                  .GetLastCode(),
              0);
    context.writeBacks.clear();
    // The action answers 0 here too, but there is nothing to drop, so not even the drop-down event
    // may be recorded.
    DropDown();
    EXPECT_EQ(Selected(), 20040720);
    EXPECT_EQ(Read(u"Text"), "20040720");
    EXPECT_TRUE(context.writeBacks.empty());
    EXPECT_TRUE(context.events.empty());
}

TEST_F(MonthCalendarTest, SpinStyleWritesKeepTheBoldDays) {
    MakeMonth(u"20040720", u"0705");
    for (const char16_t* spin : {u"TRUE", u"FALSE", u"TRUE", u"0"}) {
        EXPECT_EQ(Write(u"SpinStyle", spin).GetLastCode(), 0);
        // In the Windows headers DTS_UPDOWN and MCS_DAYSTATE are the same bit, so a spin style
        // written to a month calendar's window would switch its bold days on or off.
        EXPECT_NE(osl::GetWindowLong(Window(), osl::GWL_STYLE) & osl::MCS_DAYSTATE, 0) << Utf8(Ze_WString(spin));
    }
    // The property itself is still stored and follows the last write.
    EXPECT_EQ(Read(u"SpinStyle"), "0");
}

// Focus in and out of either kind of calendar, with no change of value.
TEST_F(CalendarWindowTest, FocusEventsFireOnceEachWay) {
    MakeFocusTarget(100);
    for (const char16_t* monthOnly : {u"FALSE", u"TRUE"}) {
        SCOPED_TRACE(Utf8(Ze_WString(monthOnly)));
        // The second round finds the picker of the first still there and destroys it before Make
        // replaces it.
        if (calendar)
            (void)calendar->DestroyComponent();
        ASSERT_EQ(Make({{u"MonthOnly", monthOnly}, {u"Height", u"144"}}).GetLastCode(), 0);
        control_testing::ExpectFocusEventsEachWay(context, Window(), other);
        EXPECT_EQ(Fired(ZE_EVENT_ONCHANGED), std::vector<std::string>{});
    }
}

}  // namespace
