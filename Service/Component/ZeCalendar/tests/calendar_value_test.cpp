// The calendar's plain rules: value texts read into dates (any text, no
// matter how short, long or odd) and which of them are dates, dates
// written back, the date formats the
// component takes, the format rule, and the bold-day masks of the
// selected-dates entries.
#include <gtest/gtest.h>

#include <string>

#include "calendar_value.h"

namespace {

// Checks the calendar's free functions against tables of texts, with no form or window involved.
// Now gives a fixed moment, so a date part the reader leaves alone shows up as 2026, 12 or 15 and
// the hour as 9. The reader and the date check are tested on the same texts, and so are the format
// check and the rule that strips letters, because the two of a pair can disagree.
osl::SYSTEMTIME Now() {
    osl::SYSTEMTIME now;
    now.wYear = 2026;
    now.wMonth = 12;
    now.wDay = 15;
    now.wHour = 9;
    now.wMinute = 30;
    return now;
}

TEST(CalendarValue, TextsReadAsYearMonthAndTheLastTwoCharacters) {
    struct Case {
        std::u16string text;
        int year, month, day;
        bool isDate;  // a day the control can show
    };
    // The year comes from the first four characters, the month from the next two and the day from
    // the last two of the whole text, so these can overlap. "2004022" gives 2004, "02" and "22", a
    // real date; "2004" gives no month and day 4; "2004-02-29" reads its month from "-0" and gets
    // 0. A negative year becomes 0. Empty text keeps today's date, yet does not count as a date
    // text.
    const Case cases[] = {
        {u"", 2026, 12, 15, false},         {u"20040229", 2004, 2, 29, true},
        {u"2004022", 2004, 2, 22, true},    {u"2004", 2004, 0, 4, false},
        {u"abc", 0, 0, 0, false},           {u"2004-02-29", 2004, 0, 29, false},
        {u"  12345678", 12, 34, 78, false}, {u"-0010101", 0, 1, 1, false},
        {u"99999999", 9999, 99, 99, false}, {u"1", 1, 0, 1, false},
        {u"20040229xx", 2004, 2, 0, false}, {u"+9990101", 999, 1, 1, false},
        {u"20030229", 2003, 2, 29, false},  {u"99991231", 9999, 12, 31, true},
        {u"16010101", 1601, 1, 1, true},    {u"16001231", 1600, 12, 31, false},
    };
    for (const Case& c : cases) {
        const osl::SYSTEMTIME date = ZeCalendarDateOfText(c.text, Now());
        EXPECT_EQ(date.wYear, c.year) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(date.wMonth, c.month) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(date.wDay, c.day) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(date.wHour, 9) << "the time of day stays";
        EXPECT_EQ(ZeCalendarIsDateText(c.text), c.isDate) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(CalendarValue, DatesWriteAsEightDigits) {
    osl::SYSTEMTIME date = Now();
    EXPECT_EQ(ZeCalendarTextOfDate(date).Compare(u"20261215"), 0);
    // A short year is filled up to four digits and month and day to two, so 987, 1 and 2 give
    // 09870102.
    date.wYear = 987;
    date.wMonth = 1;
    date.wDay = 2;
    EXPECT_EQ(ZeCalendarTextOfDate(date).Compare(u"09870102"), 0);
}

TEST(CalendarValue, FormatsWithTimeLettersAreRefusedAndTheRuleDropsThem) {
    struct Case {
        std::u16string format;
        bool accepted;
        std::u16string kept;
    };
    // The stripping rule knows neither format names nor quotes: it turns SHORTDATE, which is
    // accepted, into "SORDAE", and takes the t out of the quoted 'at', which also makes that
    // format refused.
    const Case cases[] = {
        {u"SHORTDATE", true, u"SORDAE"},      {u"longDate", true, u"longDae"},
        {u"yyyy-MM-dd", true, u"yyyy-MM-dd"}, {u"TIME", false, u"IME"},
        {u"hh:mm tt", false, u": "},          {u"H", false, u""},
        {u"dddd MMMM", true, u"dddd MMMM"},   {u"", true, u""},
        {u"'at' d", false, u"'a' d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZeCalendarFormatAccepted(c.format), c.accepted) << std::string(c.format.begin(), c.format.end());
        EXPECT_EQ(ZeCalendarWithoutTimeLetters(c.format).Compare(c.kept.c_str()), 0)
            << std::string(c.format.begin(), c.format.end());
    }
}

TEST(CalendarValue, DayMasksMatchTheMonthAndTakeDaysFromOneTo31) {
    // Day d sets bit d - 1, so 0705 sets bit 4 and 0712 bit 11. "7" is read as both month and day
    // and sets bit 6. Days 00, 32 and -1 set nothing, and "x705" and the empty entry match no
    // month.
    const std::vector<Ze_WString> entries = {Ze_WString(u"0705"), Ze_WString(u"0712"), Ze_WString(u"0700"),
                                             Ze_WString(u"0732"), Ze_WString(u"7"),    Ze_WString(u"0831"),
                                             Ze_WString(u"x705"), Ze_WString(),        Ze_WString(u"07-1")};
    EXPECT_EQ(ZeCalendarDayMask(entries, 7), (1u << 4) | (1u << 11) | (1u << 6));
    EXPECT_EQ(ZeCalendarDayMask(entries, 8), 1u << 30);
    EXPECT_EQ(ZeCalendarDayMask(entries, 6), 0u);
}

}  // namespace
