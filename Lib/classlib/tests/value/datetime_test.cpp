// Dates and times: parts, linear days and spans, rounding, range limits and
// compact text.
#include "ze_datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks dates kept as a double that counts days from 30 December 1899. Before that day the stored
// form and the linear count differ: the stored fraction is the time of day as a magnitude, so
// -1.25 is day -1 at 06:00, or -0.75 in linear days. Stored sets the first form directly, while
// constructing or assigning from a double takes the second. ExpectParts then reads a date back
// through its getters, and the last test covers the parts and totals of spans.
std::u16string Text(const Ze_WString& s) {
    const char16_t* p = s;
    return p ? std::u16string(p) : std::u16string();
}

// The fields follow the argument order of SetDateTime, so a braced row can serve both as input and
// as the expected answer.
struct Parts {
    int year, month, day, hour, minute, second;
};

Parts PartsOf(const Ze_DateTime& d) {
    return {d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(), d.GetMinute(), d.GetSecond()};
}

void ExpectParts(const Ze_DateTime& d, Parts p) {
    const Parts got = PartsOf(d);
    EXPECT_EQ(got.year, p.year);
    EXPECT_EQ(got.month, p.month);
    EXPECT_EQ(got.day, p.day);
    EXPECT_EQ(got.hour, p.hour);
    EXPECT_EQ(got.minute, p.minute);
    EXPECT_EQ(got.second, p.second);
}

// Bypasses the conversion from linear days: Stored(-1.25) and Ze_DateTime(-0.75) are the same
// moment.
Ze_DateTime Stored(double v) {
    Ze_DateTime d;
    d.SetStoredValue(v);
    return d;
}

TEST(DateTimeParts, SetFromPartsAndReadBack) {
    Ze_DateTime d;
    ASSERT_EQ(d.SetDateTime(2004, 1, 15, 9, 30, 0), 1);
    EXPECT_NEAR(d.GetStoredValue(), 38001.395833333, 1e-9);
    ExpectParts(d, {2004, 1, 15, 9, 30, 0});
    // Weekdays count from Sunday as 1, so this Thursday is 5 and day zero, a Saturday, is 7.
    EXPECT_EQ(d.GetDayOfWeek(), 5);
    EXPECT_EQ(d.GetDayOfYear(), 15);

    ASSERT_EQ(d.SetDate(2004, 12, 31), 1);
    EXPECT_EQ(d.GetDayOfYear(), 366);
    // Setting only a time moves the date to day zero, leaving 0.5 for noon. SetDate below drops
    // that noon in turn and leaves 0.0.
    ASSERT_EQ(d.SetTime(12, 0, 0), 1);
    EXPECT_DOUBLE_EQ(d.GetStoredValue(), 0.5);
    ASSERT_EQ(d.SetDate(1899, 12, 30), 1);
    EXPECT_DOUBLE_EQ(d.GetStoredValue(), 0.0);
    EXPECT_EQ(d.GetDayOfWeek(), 7);

    // Both ends of the range, and a round trip across the calendar.
    ASSERT_EQ(d.SetDateTime(100, 1, 1, 0, 0, 0), 1);
    EXPECT_DOUBLE_EQ(d.GetStoredValue(), -657434.0);
    ExpectParts(d, {100, 1, 1, 0, 0, 0});
    ASSERT_EQ(d.SetDateTime(9999, 12, 31, 0, 0, 0), 1);
    EXPECT_DOUBLE_EQ(d.GetStoredValue(), 2958465.0);
    ExpectParts(d, {9999, 12, 31, 0, 0, 0});
    // 1600 and 1752 lie before day zero, so their times pass through the magnitude form. 1600 and
    // 2000 have a 29 February although they divide by 100; 1900 has none.
    for (const Parts p : {Parts{1600, 2, 29, 23, 59, 59}, Parts{1900, 3, 1, 1, 2, 3}, Parts{2000, 2, 29, 0, 0, 1},
                          Parts{1899, 12, 31, 0, 0, 0}, Parts{1752, 9, 14, 12, 0, 0}, Parts{2100, 12, 31, 6, 7, 8}}) {
        ASSERT_EQ(d.SetDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second), 1) << p.year;
        ExpectParts(d, p);
    }
}

TEST(DateTimeParts, RefusedPartsLeaveTheValue) {
    const Parts refused[] = {
        {2003, 2, 29, 0, 0, 0}, {2004, 13, 1, 0, 0, 0}, {2004, 1, 1, 24, 0, 0}, {10000, 1, 1, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0}, {2004, 0, 1, 0, 0, 0},  {2004, 1, 0, 0, 0, 0},  {2004, 4, 31, 0, 0, 0},
        {2004, 1, 1, 0, 60, 0}, {2004, 1, 1, 0, 0, 60}, {-1, 1, 1, 0, 0, 0},    {2004, 1, 1, -1, 0, 0},
    };
    Ze_DateTime d;
    d.SetStoredValue(123.5);
    // A refused call must change nothing, not even the parts that were valid. The same date is
    // used for all rows, so 123.5 has to survive every refusal in turn.
    for (const Parts& p : refused) {
        EXPECT_EQ(d.SetDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second), 0) << p.year << "-" << p.month;
        EXPECT_DOUBLE_EQ(d.GetStoredValue(), 123.5);
    }
    EXPECT_EQ(d.SetDateTime(2000, 2, 29, 0, 0, 0), 1);
    // Arguments are taken as 16-bit numbers: 65536 + 2004 is the year 2004.
    EXPECT_EQ(d.SetDateTime(65536 + 2004, 1, 1, 0, 0, 0), 1);
    EXPECT_EQ(d.GetYear(), 2004);
}

TEST(DateTimeLinear, DaysBeforeDayZeroKeepTheTimeAsAMagnitude) {
    Ze_DateTime d(1899, 12, 29, 6, 0, 0);
    EXPECT_DOUBLE_EQ(d.GetStoredValue(), -1.25);
    EXPECT_DOUBLE_EQ(d.ToDouble(), -0.75);
    EXPECT_EQ(d.GetHour(), 6);
    EXPECT_EQ(d.GetDay(), 29);
    // The linear -0.75 is cut to 0; cutting the stored -1.25 would give -1.
    EXPECT_EQ(d.ToInteger(), 0);

    // The linear count is split into the day below and the time after it: -0.75 is day -1 plus
    // 0.25, stored as -1.25. Whole days, and days after zero, are the same in both forms.
    EXPECT_DOUBLE_EQ(Ze_DateTime(-0.75).GetStoredValue(), -1.25);
    EXPECT_DOUBLE_EQ(Ze_DateTime(-2.0).GetStoredValue(), -2.0);
    EXPECT_DOUBLE_EQ(Ze_DateTime(2.25).GetStoredValue(), 2.25);
    EXPECT_DOUBLE_EQ(Ze_DateTime(std::uint32_t(7)).GetStoredValue(), 7.0);
    Ze_DateTime e;
    e = -1.5;
    EXPECT_DOUBLE_EQ(e.GetStoredValue(), -2.5);
    EXPECT_DOUBLE_EQ(e.ToDouble(), -1.5);

    // Ordering goes by the linear count; equality by the stored doubles.
    EXPECT_EQ(Stored(-1.25) < Stored(-1.0), 0);  // 06:00 comes after 00:00
    // In linear days this is -0.75 against -1; comparing the stored doubles would reverse the
    // order.
    EXPECT_EQ(Stored(-1.25) > Stored(-1.0), 1);
    EXPECT_EQ(Stored(-1.25) <= Stored(-1.25), 1);
    EXPECT_EQ(Stored(-1.25) >= Stored(-0.5), 0);
    EXPECT_EQ(Stored(-1.25) == Stored(-1.25), 1);
    EXPECT_EQ(Stored(-1.25) != Stored(-0.75), 1);
}

TEST(DateTimeLinear, SpansMoveByLinearDays) {
    EXPECT_DOUBLE_EQ((Stored(-1.25) + Ze_DateTimeSpan(0.0)).GetStoredValue(), -1.25);
    EXPECT_DOUBLE_EQ((Stored(-1.25) + Ze_DateTimeSpan(1.0)).GetStoredValue(), 0.25);
    // 0.25 - 0.5 is -0.25 in linear days, which is day -1 plus 0.75 and so is stored as -1.75.
    EXPECT_DOUBLE_EQ((Stored(0.25) - Ze_DateTimeSpan(0.5)).GetStoredValue(), -1.75);
    EXPECT_DOUBLE_EQ((Ze_DateTime(2004, 1, 15, 0, 0, 0) - Ze_DateTime(2004, 1, 10, 0, 0, 0)).GetTotalDays(), 5.0);
    Ze_DateTime d(2004, 1, 31, 0, 0, 0);
    d += Ze_DateTimeSpan(1.0);
    ExpectParts(d, {2004, 2, 1, 0, 0, 0});
    d -= Ze_DateTimeSpan(0, 12, 0, 0);
    ExpectParts(d, {2004, 1, 31, 12, 0, 0});
}

TEST(DateTimeParts, RoundsToTheNearestSecond) {
    Ze_DateTime d(2004, 1, 16, 0, 0, 0);
    // Half a second before midnight rounds up, and the carry must reach the date: the 16th at
    // 00:00:00, not the 15th with 60 seconds.
    d = d.ToDouble() - 0.5 / 86400;
    ExpectParts(d, {2004, 1, 16, 0, 0, 0});
    d = Ze_DateTime(2004, 1, 15, 9, 30, 0).ToDouble() + 0.4 / 86400;
    ExpectParts(d, {2004, 1, 15, 9, 30, 0});
}

TEST(DateTimeParts, OutsideTheRangeHasNoParts) {
    // 2958465.5 is noon on the last day and already outside, since the range ends at that day's
    // midnight. -657434.5 is likewise beyond the lower end.
    for (double v : {3000000.0, 2958465.5, -657434.5, -1e300, 1e300}) {
        const Ze_DateTime d = Stored(v);
        ExpectParts(d, {-1, -1, -1, 0, 0, 0});
        EXPECT_EQ(d.GetDayOfWeek(), -1);
        EXPECT_EQ(d.GetDayOfYear(), -1);
        EXPECT_EQ(Text(d.ToString()), u"");
        std::tm tm{};
        // The preset year shows that ConvertToTm leaves the structure alone when there is no date
        // to write.
        tm.tm_year = 77;
        d.ConvertToTm(tm);
        EXPECT_EQ(tm.tm_year, 77);
    }
    // Beyond 32 bits the day count saturates instead of overflowing.
    EXPECT_EQ(Stored(1e300).ToInteger(), INT32_MAX);
    // C++ leaves the conversion of a NaN to an integer undefined, so it needs an answer of its
    // own, here 0.
    EXPECT_EQ(Stored(std::nan("")).ToInteger(), 0);
}

TEST(DateTimeText, ReadsCompactText) {
    const struct {
        const char16_t* text;
        int accepted;
        Parts parts;
    } cases[] = {
        {u"20040115093000", 1, {2004, 1, 15, 9, 30, 0}},
        {u"2004011509", 1, {2004, 1, 15, 9, 0, 0}},
        {u"20040115", 1, {2004, 1, 15, 0, 0, 0}},
        {u"20040115093", 1, {2004, 1, 15, 9, 0, 0}},         // an odd digit is ignored
        {u"20040115 09:30:00", 1, {2004, 1, 15, 0, 9, 30}},  // the text form does not read back
    };
    // Eight characters give the date and each further pair gives hour, minute and second, with
    // missing pairs read as zero. In the last row the pairs after the date are " 0", "9:" and
    // "30", which is why 09:30:00 comes back as 00:09:30.
    for (const auto& c : cases) {
        Ze_DateTime d;
        EXPECT_EQ(d.SetDateTime(c.text), c.accepted);
        ExpectParts(d, c.parts);
    }
}

TEST(DateTimeText, RefusedTextAnswersZeroAndKeepsTheValue) {
    // Text is refused when it is shorter than a date, as 200401 is, or when its eight characters
    // make no valid one, as with month 13 in 20041332.
    for (const char16_t* text : {u"200401", u"2004", u"", u"20041332", u"abcdefgh", u"-0040115"}) {
        Ze_DateTime d = Stored(42.0);
        EXPECT_EQ(d.SetDateTime(text), 0);
        EXPECT_DOUBLE_EQ(d.GetStoredValue(), 42.0);
    }
    Ze_DateTime d = Stored(42.0);
    EXPECT_EQ(d.SetDateTime(static_cast<const char16_t*>(nullptr)), 0);
    EXPECT_DOUBLE_EQ(d.GetStoredValue(), 42.0);
}

TEST(DateTimeText, WritesDateAndTime) {
    EXPECT_EQ(Text(Ze_DateTime(2004, 1, 15, 9, 5, 7).ToString()), u"20040115 09:05:07");
    // At midnight the time is left out altogether, so the length of the text depends on the value.
    EXPECT_EQ(Text(Ze_DateTime(2004, 1, 15, 0, 0, 0).ToString()), u"20040115");
    EXPECT_EQ(Text(Ze_DateTime(1899, 12, 29, 6, 0, 0).ToString()), u"18991229 06:00:00");
    EXPECT_EQ(Text(Ze_DateTime(100, 1, 1, 0, 0, 0).ToString()), u"01000101");
}

TEST(DateTimeText, ConvertsToTm) {
    std::tm tm{};
    // The preset 5 must survive, because the conversion does not write the daylight saving field.
    tm.tm_isdst = 5;
    Ze_DateTime(2004, 12, 31, 23, 58, 57).ConvertToTm(tm);
    EXPECT_EQ(tm.tm_sec, 57);
    EXPECT_EQ(tm.tm_min, 58);
    EXPECT_EQ(tm.tm_hour, 23);
    EXPECT_EQ(tm.tm_mday, 31);
    EXPECT_EQ(tm.tm_mon, 11);
    EXPECT_EQ(tm.tm_year, 104);
    // Here weekdays count from Sunday as 0, so 5 is Friday, while 5 from GetDayOfWeek is Thursday.
    // Month and day of the year also start at 0 in this structure, and the year counts from 1900.
    EXPECT_EQ(tm.tm_wday, 5);
    EXPECT_EQ(tm.tm_yday, 365);
    EXPECT_EQ(tm.tm_isdst, 5);
}

TEST(DateTimeNow, IsTheLocalTimeOfDay) {
    const Ze_DateTime now = Ze_DateTime::GetCurrentTime();
    // The clock gives no fixed answer, so only a range of years can be expected; a machine whose
    // clock stands before 2020 fails here.
    EXPECT_GE(now.GetYear(), 2020);
    EXPECT_LE(now.GetYear(), 9999);
}

TEST(DateTimeSpan, Parts) {
    const Ze_DateTimeSpan oneAndHalf(1.5);
    EXPECT_DOUBLE_EQ(oneAndHalf.GetTotalHours(), 36.0);
    EXPECT_DOUBLE_EQ(oneAndHalf.GetTotalMinutes(), 2160.0);
    EXPECT_DOUBLE_EQ(oneAndHalf.GetTotalSeconds(), 129600.0);
    EXPECT_EQ(oneAndHalf.GetDays(), 1);
    // The parts are remainders, the totals are not: 1.5 days is 36 hours in total but 1 day and 12
    // hours in parts.
    EXPECT_EQ(oneAndHalf.GetHours(), 12);
    EXPECT_EQ(oneAndHalf.GetMinutes(), 0);
    EXPECT_EQ(Ze_DateTimeSpan(0.03125).GetMinutes(), 45);

    // Built from parts through inexact fractions, the parts still come back.
    const Ze_DateTimeSpan span(2, 23, 59, 59);
    // The sum of the fractions may fall a hair below 2 days 23:59:59. Plain truncation could then
    // answer 58 seconds, so the getters have to allow for that error.
    EXPECT_EQ(span.GetDays(), 2);
    EXPECT_EQ(span.GetHours(), 23);
    EXPECT_EQ(span.GetMinutes(), 59);
    EXPECT_EQ(span.GetSeconds(), 59);
    EXPECT_DOUBLE_EQ(Ze_DateTimeSpan(0, 1, 0, 0).GetTotalHours(), 1.0);
    EXPECT_DOUBLE_EQ(Ze_DateTimeSpan(0, 0, 0, 1).GetTotalSeconds(), 1.0);
    // Just below a whole hour counts as the hour and wraps its part.
    EXPECT_EQ(Ze_DateTimeSpan(1.0 - 1e-7).GetHours(), 0);

    // Days are cut towards zero, so -1.5 gives -1 and not -2.
    EXPECT_EQ(Ze_DateTimeSpan(-1.5).GetDays(), -1);
    EXPECT_DOUBLE_EQ((-oneAndHalf).GetTotalDays(), -1.5);
    EXPECT_DOUBLE_EQ((oneAndHalf + Ze_DateTimeSpan(1.0)).GetTotalDays(), 2.5);
    EXPECT_EQ(oneAndHalf > Ze_DateTimeSpan(1.0), 1);
    EXPECT_EQ(Ze_DateTimeSpan(1e300).GetDays(), INT32_MAX);
}

}  // namespace
