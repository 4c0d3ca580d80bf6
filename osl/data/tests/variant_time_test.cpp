// Dates: DATE values to and from calendar dates, engine day numbers and
// stored texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "osl/data/variant_time.h"

namespace {

// These tests check the conversions between SYSTEMTIME, DATE, Julian day numbers and stored text,
// mostly from tables of cases. A DATE counts days from 30 December 1899, with the time of day as
// its fraction. Expected times are built by Time, which takes plain ints and narrows them, and are
// compared by ExpectSameTime. The conversions keep no state between calls, so the cases may run in
// any order.
osl::SYSTEMTIME Time(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    osl::SYSTEMTIME st;
    st.wYear = static_cast<osl::WORD>(y);
    st.wMonth = static_cast<osl::WORD>(mo);
    st.wDay = static_cast<osl::WORD>(d);
    st.wHour = static_cast<osl::WORD>(h);
    st.wMinute = static_cast<osl::WORD>(mi);
    st.wSecond = static_cast<osl::WORD>(s);
    st.wMilliseconds = static_cast<osl::WORD>(ms);
    return st;
}

// Compares field by field so that a failure names the wrong one. The day of the week is left out
// because Time doesn't set it; DateCase carries it separately.
void ExpectSameTime(const osl::SYSTEMTIME& actual, const osl::SYSTEMTIME& expected) {
    EXPECT_EQ(actual.wYear, expected.wYear);
    EXPECT_EQ(actual.wMonth, expected.wMonth);
    EXPECT_EQ(actual.wDay, expected.wDay);
    EXPECT_EQ(actual.wHour, expected.wHour);
    EXPECT_EQ(actual.wMinute, expected.wMinute);
    EXPECT_EQ(actual.wSecond, expected.wSecond);
    EXPECT_EQ(actual.wMilliseconds, expected.wMilliseconds);
}

struct DateCase {
    osl::SYSTEMTIME time;
    osl::DATE date;
    // Counts from 0 for Sunday to 6 for Saturday; 30 December 1899 was a Saturday.
    int dayOfWeek;
};

// Below zero the whole part gives the day and the size of the fraction gives the time: -1.25 is
// day -1, 29 December, plus 0.25 of a day, 06:00. Rounding down to -2 would land on the wrong day.
// For 1 March 1900 the count is 2 for 1 January plus 31 plus 28, which is 61.
TEST(VariantTime, CalendarDatesAndDatesAgreeBothWays) {
    const DateCase cases[] = {
        {Time(1899, 12, 30), 0.0, 6},
        {Time(1899, 12, 31), 1.0, 0},
        {Time(1900, 1, 1), 2.0, 1},
        {Time(1900, 3, 1), 61.0, 4},  // 1900 has no 29 February
        {Time(1970, 1, 1), 25569.0, 4},
        {Time(2004, 3, 1, 10, 30), 38047.4375, 1},
        {Time(2000, 2, 29, 18), 36585.75, 2},
        {Time(1899, 12, 29, 6), -1.25, 5},  // before the epoch the time still counts forward
        {Time(1800, 1, 1, 12), -36522.5, 3},
        {Time(100, 1, 1), -657434.0, 5},
        {Time(9999, 12, 31, 23, 59, 59), 2958465.0 + 86399.0 / 86400.0, 5},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.date);
        osl::DATE date = 0;
        ASSERT_TRUE(osl::SystemTimeToVariantTime(c.time, &date));
        // Fractions such as 86399 / 86400 have no exact binary form; 1e-9 of a day is less than a
        // tenth of a millisecond.
        EXPECT_NEAR(date, c.date, 1e-9);
        osl::SYSTEMTIME back;
        // Converts the expected date, not the one just computed, so an error in one direction
        // can't cancel one in the other.
        ASSERT_TRUE(osl::VariantTimeToSystemTime(c.date, &back));
        ExpectSameTime(back, c.time);
        EXPECT_EQ(back.wDayOfWeek, c.dayOfWeek);
    }
}

// A DATE turns into whole seconds, and the rounding may carry through minutes and hours into the
// next day. For -1.9999999 the time is 86399.99 seconds, which rounds to 86400 and moves day -1 to
// day 0.
TEST(VariantTime, TimesRoundToTheNearestSecond) {
    const double second = 1.0 / 86400.0;
    const struct {
        osl::DATE date;
        osl::SYSTEMTIME expected;
    } cases[] = {
        {0.5 + 0.4 * second, Time(1899, 12, 30, 12, 0, 0)},
        {0.5 + 0.6 * second, Time(1899, 12, 30, 12, 0, 1)},
        {1.0 - 0.2 * second, Time(1899, 12, 31)},  // rounds into the next day
        {-1.0 - 0.9999999, Time(1899, 12, 30)},    // 29 December 23:59:59.99 rounds to the 30th
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        osl::SYSTEMTIME st;
        ASSERT_TRUE(osl::VariantTimeToSystemTime(c.date, &st));
        ExpectSameTime(st, c.expected);
    }
    osl::DATE withMillis = 0;
    // Milliseconds do count in this direction: 500 of them add half a second to the DATE, although
    // the way back would round them off.
    ASSERT_TRUE(osl::SystemTimeToVariantTime(Time(2004, 3, 1, 10, 30, 0, 500), &withMillis));
    EXPECT_NEAR(withMillis, 38047.4375 + 0.5 * second, 1e-9);
}

TEST(VariantTime, RefusesDatesOutsideTheRangeAndBadFields) {
    osl::SYSTEMTIME st;
    // The range is 1 January 100 to 31 December 9999. The last value lies inside it until its
    // 86399.6 seconds round up into the year 10000, so the limit must hold after rounding as well.
    // Huge values and NaN must be refused before any conversion to an integer, which would be
    // undefined for them.
    for (osl::DATE date : {-657435.0, 2958466.0, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), 2958465.0 + 86399.6 / 86400.0})
        EXPECT_FALSE(osl::VariantTimeToSystemTime(date, &st)) << date;
    EXPECT_FALSE(osl::VariantTimeToSystemTime(0.0, nullptr));

    osl::DATE date = 0;
    // Each time has one field out of range, so none is refused on account of another. A second of
    // 60 is refused too, so leap seconds can't be expressed.
    for (const osl::SYSTEMTIME& bad :
         {Time(99, 12, 31), Time(10000, 1, 1), Time(1900, 2, 29), Time(2001, 13, 1), Time(2001, 0, 1),
          Time(2001, 4, 31), Time(2001, 1, 0), Time(2001, 1, 1, 24), Time(2001, 1, 1, 0, 60),
          Time(2001, 1, 1, 0, 0, 60), Time(2001, 1, 1, 0, 0, 0, 1000)})
        EXPECT_FALSE(osl::SystemTimeToVariantTime(bad, &date)) << bad.wYear << "-" << bad.wMonth << "-" << bad.wDay;
}

// Julian days run evenly through the epoch while DATE values don't. A quarter day before it is
// 18:00 on day -1, written -1.75; three quarters before it is 06:00, written -1.25. The later
// moment thus has the smaller DATE, and a plain subtraction of 2415018.5 is right only from the
// epoch on.
TEST(VariantTime, JulianDaysMapOntoDates) {
    const struct {
        double julianDay;
        osl::DATE date;
    } cases[] = {
        {2415018.5, 0.0},
        {2453065.9375, 38047.4375},
        {2415018.5 - 0.75, -1.25},  // 29 December 1899, 06:00
        {2415018.5 - 0.25, -1.75},  // 29 December 1899, 18:00
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(osl::VariantTimeFromJulianDay(c.julianDay), c.date);
        EXPECT_DOUBLE_EQ(osl::JulianDayFromVariantTime(c.date), c.julianDay);
    }
}

// A time without a date falls on 30 December 1899, the zero day of DATE. Digits alone are read by
// their number: 8 for a date, 12 with minutes, 14 with seconds. A fraction is scaled to
// milliseconds, so .5 means 500, and digits after the third are dropped.
TEST(DateText, ReadsTheStoredForms) {
    const struct {
        const char16_t* text;
        osl::SYSTEMTIME expected;
    } cases[] = {
        {u"2004-03-01", Time(2004, 3, 1)},
        {u"2004-03-01 10:30", Time(2004, 3, 1, 10, 30)},
        {u"2004-03-01T10:30:15", Time(2004, 3, 1, 10, 30, 15)},
        {u"2004-03-01 10:30:15.5", Time(2004, 3, 1, 10, 30, 15, 500)},
        {u"2004-03-01 10:30:15.123456", Time(2004, 3, 1, 10, 30, 15, 123)},
        {u"  2004-03-01 10:30  ", Time(2004, 3, 1, 10, 30)},
        {u"10:30", Time(1899, 12, 30, 10, 30)},
        {u"23:59:59", Time(1899, 12, 30, 23, 59, 59)},
        {u"20040301", Time(2004, 3, 1)},
        {u"200403011030", Time(2004, 3, 1, 10, 30)},
        {u"20040301103015", Time(2004, 3, 1, 10, 30, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.text)));
        const auto st = osl::ParseDateText(c.text);
        ASSERT_TRUE(st.has_value());
        ExpectSameTime(*st, c.expected);
    }
}

// Near misses of the accepted forms: one-digit months, digit runs of 7, 10 or 13, a separator with
// nothing after it, a zone offset, and digits outside ASCII. A well-formed text is still refused
// when its date doesn't exist or its year is below 100.
TEST(DateText, RefusesOtherTexts) {
    for (const char16_t* text : {u"",
                                 u"   ",
                                 u"2004-3-1",
                                 u"2004-02-30",
                                 u"2004-03-01 25:00",
                                 u"2004-03-01 10:30:",
                                 u"2004-03-01 10:30:15.",
                                 u"2004-03-01 10:30:15.5x",
                                 u"2004-03-01X10:30",
                                 u"2004-03-01 10:30 +01:00",
                                 u"2004/03/01",
                                 u"0099-01-01",
                                 u"2004030",
                                 u"2004030110",
                                 u"2004030110301",
                                 u"2004x301",
                                 u"10:61",
                                 u"24:00",
                                 u"soon",
                                 u"２００４-03-01"})
        EXPECT_FALSE(osl::ParseDateText(text).has_value()) << ::testing::PrintToString(std::u16string(text));
}

TEST(DateText, WritesTheEngineForm) {
    // Milliseconds are cut, not rounded: 5.999 seconds is written as 05.
    EXPECT_EQ(osl::FormatDateText(Time(2004, 3, 1, 10, 30, 5, 999)), u"2004-03-01 10:30:05");
    EXPECT_EQ(osl::FormatDateText(Time(100, 1, 1)), u"0100-01-01 00:00:00");
    // Reading the written text gives the same date.
    const osl::SYSTEMTIME written = Time(9999, 12, 31, 23, 59, 59);
    // The round trip is exact because this time has no milliseconds for the text to lose.
    const auto read = osl::ParseDateText(osl::FormatDateText(written));
    ASSERT_TRUE(read.has_value());
    ExpectSameTime(*read, written);
}

}  // namespace
