// Compact dates, the lunar calendar and its table, and the UTF-16 date
// functions.
#include "ze_date.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dates/lunar_table.h"

namespace {

// One row for the tests of day steps, month steps and solar to lunar conversion. The last of these
// takes no step, so n is 0 in its rows.
struct DateCase {
    const char* date;
    int n;
    const char* expected;
    int result;
};

TEST(CompactDate, ValidityLastDayAndLeapYears) {
    // The result is the day of the month, not a plain flag, and 0 means invalid. Exactly eight
    // digits, or fourteen with a time, pass here; eight digits with a stray character behind them
    // do not.
    const std::pair<const char*, int> isDate[] = {
        {"20040230", 0}, {"20040229", 29}, {"20050229", 0},  {"20041301", 0},        {"20040100", 0},
        {"2004022", 0},  {"2004022x", 0},  {"20040229x", 0}, {"20040229120000", 29}, {"", 0},
    };
    for (const auto& [text, day] : isDate)
        EXPECT_EQ(ze_is_dateA(text), day) << text;
    EXPECT_EQ(ze_is_dateA(nullptr), 0);

    // Failures come in two kinds: a short text or an impossible month gives 0, a non-digit gives
    // -1. 1900 is divisible by 100 but not by 400, so its February has 28 days, while that of 2000
    // has 29.
    const std::pair<const char*, int> lastDay[] = {
        {"200013", 0},  {"200002", 29}, {"190002", 28}, {"200402", 29}, {"200404", 30},
        {"200412", 31}, {"20041", 0},   {"2004a2", -1}, {"200400", 0},
    };
    for (const auto& [text, day] : lastDay)
        EXPECT_EQ(ze_calc_lastdateA(text), day) << text;
    EXPECT_EQ(ze_calc_lastdateA(nullptr), 0);

    EXPECT_EQ(ze_is_leapyearA("2000"), 1);
    EXPECT_EQ(ze_is_leapyearA("1900"), 0);
    EXPECT_EQ(ze_is_leapyearA("2004"), 1);
    EXPECT_EQ(ze_is_leapyearA("200"), 0);
    EXPECT_EQ(ze_is_leapyearA(nullptr), 0);
}

TEST(CompactDate, DayNumbersDifferencesAndWeekdays) {
    // Day numbers count from 1 at the first day of year 1. Since 0 is not a day number, -1 marks
    // the failures.
    EXPECT_EQ(ze_calc_basedaysA("00010101"), 1);
    EXPECT_EQ(ze_calc_basedaysA("19210208"), 701304);
    EXPECT_EQ(ze_calc_basedaysA("20040230"), -1);
    EXPECT_EQ(ze_calc_basedaysA("00000101"), -1);
    // The difference has no sign, so the order of the dates does not matter and -1 stays free for
    // errors. 2004 is a leap year, hence 366.
    EXPECT_EQ(ze_calc_daysA("20040101", "20050101"), 366);
    EXPECT_EQ(ze_calc_daysA("20050101", "20040101"), 366);
    EXPECT_EQ(ze_calc_daysA("20050101", "x"), -1);
    // Sunday is 0 and Saturday would be 6; 1 January 2004 was a Thursday, 4.
    EXPECT_EQ(ze_calc_weekdayA("20040101"), 4);
    EXPECT_EQ(ze_calc_weekdayA("20040104"), 0);
    EXPECT_EQ(ze_calc_weekdayA("00010101"), 1);
    EXPECT_EQ(ze_calc_weekdayA(nullptr), -1);
}

TEST(CompactDate, AddDays) {
    // The result is the day of the month reached, except that a step back onto the last day of a
    // month gives 0: five days before 20040305 is 20040229 with 0, six days before is 20040228
    // with 28. A caller must therefore treat only negative results as errors.
    const DateCase cases[] = {
        {"20040301", -1, "20040229", 0},  // lands on the last day of the month before
        {"20040301", 365, "20050301", 1}, {"20041231", 1, "20050101", 1},   {"20040305", -5, "20040229", 0},
        {"20040305", -6, "20040228", 28}, {"20040305", -4, "20040301", 1},  {"20040305", -34, "20040131", 0},
        {"20040305", 0, "20040305", 5},   {"20040229", 366, "20050301", 1}, {"20040115", -380, "20021231", 0},
        {"99991231", -1, "99991230", 30},
    };
    for (const DateCase& c : cases) {
        // Eight digits and the terminator.
        char out[9] = {};
        EXPECT_EQ(ze_add_daysA(c.date, c.n, out), c.result) << c.date << " " << c.n;
        EXPECT_STREQ(out, c.expected) << c.date << " " << c.n;
    }
}

TEST(CompactDate, AddMonths) {
    // Here the result is the month reached. A day that the target month lacks is lowered to its
    // last day: 31 January plus one month is 29 February 2004. Thirteen months back from January
    // 2004 crosses two year ends into December 2002.
    const DateCase cases[] = {
        {"20040131", 1, "20040229", 2},    {"20040131", -1, "20031231", 12}, {"20040131", 12, "20050131", 1},
        {"20040131", -13, "20021231", 12}, {"20040131", 0, "20040131", 1},   {"20040331", -1, "20040229", 2},
        {"20040115", 23, "20051215", 12},  {"20040115", -24, "20020115", 1},
    };
    for (const DateCase& c : cases) {
        char out[9] = {};
        EXPECT_EQ(ze_add_monthA(c.date, c.n, out), c.result) << c.date << " " << c.n;
        EXPECT_STREQ(out, c.expected) << c.date << " " << c.n;
    }
}

TEST(CompactDate, BadInputLeavesTheOutputUntouched) {
    char out[16];
    std::strcpy(out, "untouched");
    // One buffer serves all the failing calls and is compared once after them, so a write by any
    // of them would show.
    EXPECT_EQ(ze_add_daysA("20040230", 1, out), -1);
    EXPECT_EQ(ze_add_daysA("2004", 1, out), -1);
    EXPECT_EQ(ze_add_monthA("abcdefgh", 1, out), -1);
    // Results that do not fit four year digits are refused, not written.
    EXPECT_EQ(ze_add_daysA("99991231", 1, out), -1);
    EXPECT_EQ(ze_add_daysA("00010101", -1, out), -1);
    EXPECT_EQ(ze_add_daysA("20040101", 2147483647, out), -1);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(ze_add_daysA("20040101", -2147483647 - 1, out), -1);
    EXPECT_EQ(ze_add_monthA("99991231", 1, out), -1);
    EXPECT_EQ(ze_add_monthA("20040101", -2147483647 - 1, out), -1);
    EXPECT_STREQ(out, "untouched");
    // Null pointers give 0 here and not -1, which is a different answer from that for a malformed
    // date.
    EXPECT_EQ(ze_add_daysA(nullptr, 1, out), 0);
    EXPECT_EQ(ze_add_daysA("20040101", 1, nullptr), 0);
    EXPECT_EQ(ze_add_monthA(nullptr, 1, out), 0);
}

TEST(CompactDate, TodayHasTheCompactForm) {
    char now[15];
    ASSERT_EQ(ze_todayA(now), now);
    // The narrow form has 14 characters, a date with the time behind it, while the wide one has
    // 12. Only the first eight are passed on as a date below.
    EXPECT_EQ(std::strlen(now), 14u);
    EXPECT_GT(ze_is_dateA(std::string(now, 8).c_str()), 0);
    char16_t wide[15];
    ASSERT_EQ(ze_todayW(wide), wide);
    EXPECT_EQ(std::u16string(wide).size(), 12u);
    EXPECT_EQ(ze_todayA(nullptr), nullptr);
}

TEST(LunarTable, EveryYearAddsUpAndMatchesTheKnownRows) {
    for (int year = 1921; year <= 2050; ++year) {
        // Row 0 stands for 1920, so the index is the year minus 1920; the check starts at row 1.
        const Ze_LunarYear& row = g_zeLunarYears[year - 1920];
        int days = row.leapDays;
        // The highest of the twelve bits belongs to month 1 and the lowest to month 12; a set bit
        // means 30 days, a clear one 29. For 1921, 0xA4B has six bits set, so 12 * 29 + 6 = 354. A
        // leap month adds its own days from leapDays.
        for (int month = 1; month <= 12; ++month)
            days += 29 + ((row.monthBits >> (12 - month)) & 1);
        EXPECT_EQ(days, row.yearDays) << year;
        // A leap month and its days must be present or absent together.
        EXPECT_EQ(row.leapMonth == 0, row.leapDays == 0) << year;
    }
    struct Known {
        int year, leapMonth, leapDays, yearDays, bits;
    };
    // The sum above would not notice two months that had swapped their lengths, so some rows are
    // compared field by field.
    const Known known[] = {{1921, 0, 0, 354, 0xA4B}, {1922, 5, 29, 384, 0xB4B}, {1925, 4, 29, 385, 0xBB5},
                           {2000, 0, 0, 354, 0xC96}, {2004, 2, 29, 384, 0x755}, {2050, 3, 30, 384, 0x8B6}};
    for (const Known& k : known) {
        const Ze_LunarYear& row = g_zeLunarYears[k.year - 1920];
        EXPECT_EQ(row.leapMonth, k.leapMonth) << k.year;
        EXPECT_EQ(row.leapDays, k.leapDays) << k.year;
        EXPECT_EQ(row.yearDays, k.yearDays) << k.year;
        EXPECT_EQ(row.monthBits, k.bits) << k.year;
    }
}

TEST(LunarCalendar, SolarToLunar) {
    // The result tells regular days, 1, from days of a leap month, 0. It is needed because the
    // lunar text carries no such mark: 20040201 with 0 lies in the second of two months numbered
    // 02, right after 20040230.
    const DateCase cases[] = {
        {"19210208", 0, "19210101", 1},
        {"20040122", 0, "20040101", 1},
        {"20050209", 0, "20050101", 1},
        {"20040321", 0, "20040201", 0},  // the leap second month
        {"20100214", 0, "20100101", 1},
        {"20040320", 0, "20040230", 1},
        {"20040419", 0, "20040301", 1},
        {"20491231", 0, "20491207", 1},
        // the new moon of 2004-11-12 opens the tenth month: the ninth has 29 days
        {"20041111", 0, "20040929", 1},
        {"20041112", 0, "20041001", 1},
    };
    for (const DateCase& c : cases) {
        char out[9] = {};
        EXPECT_EQ(ze_solar2lunarA(c.date, out), c.result) << c.date;
        EXPECT_STREQ(out, c.expected) << c.date;
    }
    // Dates outside 19210208 to 20491231 and short texts give -1; a day or month that does not
    // exist, such as 31 April, gives -2.
    const std::pair<const char*, int> failures[] = {
        {"19201231", -1}, {"19210207", -1}, {"20500101", -1}, {"20040431", -2},
        {"20041301", -2}, {"20040100", -2}, {"2004", -1},
    };
    for (const auto& [text, result] : failures) {
        char out[9] = {};
        EXPECT_EQ(ze_solar2lunarA(text, out), result) << text;
    }
}

TEST(LunarCalendar, LunarToSolarAndBackForEveryRegularDay) {
    char out[9] = {};
    EXPECT_EQ(ze_lunar2solarA("20050101", out), 0);
    EXPECT_STREQ(out, "20050209");
    EXPECT_EQ(ze_lunar2solarA("19210101", out), 0);
    EXPECT_STREQ(out, "19210208");
    EXPECT_EQ(ze_lunar2solarA("20040301", out), 0);
    EXPECT_STREQ(out, "20040419");  // behind the leap second month

    EXPECT_EQ(ze_lunar2solarA("19201201", out), -1);
    // The table has a row for 2050, yet lunar dates of that year are refused.
    EXPECT_EQ(ze_lunar2solarA("20500101", out), -1);
    EXPECT_EQ(ze_lunar2solarA("20041301", out), -1);
    EXPECT_EQ(ze_lunar2solarA("20040130", out), -1);  // the first month of 2004 has 29 days
    EXPECT_EQ(ze_lunar2solarA("20040230", out), 0);
    EXPECT_EQ(ze_lunar2solarA("20040100", out), -1);

    // Every Gregorian day of the range maps to a lunar day that maps back.
    char date[9] = "19210208";
    int mismatches = 0;
    // Fixed-width digits with the year first sort like the dates themselves, so strcmp can end the
    // loop.
    while (std::strcmp(date, "20491231") <= 0) {
        char lunar[9];
        char back[9];
        int kind = ze_solar2lunarA(date, lunar);
        // Only regular days are converted back. The text of a leap-month day reads like one of the
        // regular month with the same number, and would return a different Gregorian day.
        if (kind == 1 && (ze_lunar2solarA(lunar, back) != 0 || std::strcmp(back, date) != 0))
            ++mismatches;
        // Within this range every day must convert, so any error code counts as a mismatch.
        if (kind < 0)
            ++mismatches;
        // The next day goes into its own buffer, so source and destination of the step never
        // overlap.
        char next[9];
        ze_add_daysA(date, 1, next);
        std::memcpy(date, next, sizeof date);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(LunarCalendar, Workdays) {
    // 1 is a workday, 0 a day off. Solar holidays, lunar holidays and Sundays are separate reasons
    // for a day off. The lunar ones go by the fixed lunar date: 1229 is free even in a year whose
    // twelfth month has a 30th day.
    const std::pair<const char*, int> cases[] = {
        {"20040301", 0},                   // solar holiday
        {"20040122", 0},                   // lunar 0101
        {"20040120", 0},                   // lunar 1229 (the twelfth month of 2003 has 30 days)
        {"20040121", 1},                   // lunar 1230
        {"20040104", 0},                   // Sunday
        {"20040302", 1}, {"20040103", 1},  // Saturdays count as workdays
        {"20040927", 0},                   // lunar 0814
        {"20040928", 0},                   // lunar 0815
        {"20040526", 0},                   // lunar 0408
        {"20040527", 1},
    };
    for (const auto& [date, expected] : cases)
        EXPECT_EQ(ze_is_workdayA(date), expected) << date;
    EXPECT_EQ(ze_is_workdayA(nullptr), -1);
}

// Wide texts are cut to bytes before the call: 0x0139 keeps 0x39, the digit '9', so the date reads
// 20040229.
TEST(WideDates, TwinsNarrowCallAndWiden) {
    EXPECT_EQ(ze_is_dateW(u"20040229"), 29);
    EXPECT_EQ(ze_is_dateW(nullptr), 0);
    EXPECT_EQ(ze_calc_lastdateW(u"200002xx"), 29);  // only six units are looked at
    EXPECT_EQ(ze_is_leapyearW(u"2000"), 1);
    EXPECT_EQ(ze_calc_basedaysW(u"00010101"), 1);
    EXPECT_EQ(ze_calc_weekdayW(u"20040101"), 4);
    EXPECT_EQ(ze_is_workdayW(u"20040301"), 0);
    // A unit above 0xFF keeps its low byte only.
    EXPECT_EQ(ze_is_dateW(u"2004022\u0139"), 29);

    // Eight units and the terminator, the least a wide result needs.
    char16_t out[9] = u"--------";
    EXPECT_EQ(ze_add_daysW(u"20040305", -5, out), 0);
    EXPECT_EQ(std::u16string(out), u"20040229");
    EXPECT_EQ(ze_add_monthW(u"20040131", 1, out), 2);
    EXPECT_EQ(std::u16string(out), u"20040229");
    EXPECT_EQ(ze_solar2lunarW(u"20040321", out), 0);
    EXPECT_EQ(std::u16string(out), u"20040201");
    EXPECT_EQ(ze_lunar2solarW(u"20050101", out), 0);
    EXPECT_EQ(std::u16string(out), u"20050209");
    // The failing call must leave the previous result, 20050209, in place.
    EXPECT_EQ(ze_add_daysW(u"bad", 1, out), -1);
    EXPECT_EQ(std::u16string(out), u"20050209");
}

}  // namespace
