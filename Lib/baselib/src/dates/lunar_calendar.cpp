// Conversions between Gregorian dates and the Korean lunar calendar, and
// the workday test against the public holidays of both calendars.
#include <cstring>
#include <iterator>

#include "civil_date.h"
#include "lunar_table.h"
#include "ze_date.h"

using ze_date::CivilDate;

namespace {

// Lunar day 1 (lunar 1921-01-01) is Gregorian 1921-02-08, day number 701304.
constexpr long kLunarEpochOffset = 701303;
constexpr int kFirstConvertibleYear = 1921;
constexpr int kLastConvertibleYear = 2049;

const Ze_LunarYear& Row(int lunarYear) {
    // The index is not checked here; callers must pass a year from kZeLunarFirstYear to
    // kZeLunarLastYear.
    return g_zeLunarYears[lunarYear - kZeLunarFirstYear];
}

int MonthDays(const Ze_LunarYear& row, int month) {
    return 29 + ((row.monthBits >> (12 - month)) & 1);
}

const char* const kSolarHolidays[] = {"0101", "0301", "0405", "0505", "0606", "0717", "0815", "1003", "1225"};
const char* const kLunarHolidays[] = {"1229", "0101", "0102", "0408", "0814", "0815", "0816"};

bool IsListed(const char* monthDay, const char* const* list, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp(monthDay, list[i]) == 0)
            return true;
    }
    return false;
}

}  // namespace

// Returns 1 for a date in a regular month, 0 for one in a leap month, -1 for unreadable or
// out-of-range input and -2 for an impossible month or day. Only 0 and 1 come with a date in out.
int ze_solar2lunarA(const char* date, char* out) {
    CivilDate d;
    if (date == nullptr || out == nullptr || !ze_date::ReadDate(date, &d))
        return -1;
    if (d.year < kFirstConvertibleYear || d.year > kLastConvertibleYear)
        return -1;
    if (d.month < 1 || d.month > 12)
        return -2;
    if (d.day < 1 || d.day > ze_date::DaysInMonth(d.year, d.month))
        return -2;
    // From here on the count is 1-based: 1921-02-08 gives 1. Earlier days of 1921 belong to the
    // previous lunar year, give less than 1 and are refused.
    long remaining = ze_date::DayNumber(d) - kLunarEpochOffset;
    if (remaining < 1)
        return -1;

    int year = kFirstConvertibleYear;
    // The strict comparison keeps the last day of a year, where remaining equals yearDays, in that
    // year. The year limit stops Row from being indexed past the table.
    while (year < kZeLunarLastYear && remaining > Row(year).yearDays) {
        remaining -= Row(year).yearDays;
        ++year;
    }
    const Ze_LunarYear& row = Row(year);
    for (int month = 1; month <= 12; ++month) {
        int days = MonthDays(row, month);
        if (remaining <= days) {
            ze_date::WriteDate({year, month, static_cast<int>(remaining)}, out);
            return 1;
        }
        remaining -= days;
        // The leap month comes right after the regular month and is written with the same number,
        // so only the return value tells the two apart.
        if (month == row.leapMonth) {
            if (remaining <= row.leapDays) {
                ze_date::WriteDate({year, month, static_cast<int>(remaining)}, out);
                return 0;
            }
            remaining -= row.leapDays;
        }
    }
    return -1;  // beyond the table
}

int ze_lunar2solarA(const char* lunar, char* out) {
    CivilDate d;
    if (lunar == nullptr || out == nullptr || !ze_date::ReadDate(lunar, &d))
        return -1;
    if (d.year < kFirstConvertibleYear || d.year > kLastConvertibleYear)
        return -1;
    if (d.month < 1 || d.month > 12)
        return -1;
    const Ze_LunarYear& row = Row(d.year);
    // The input has no mark for a leap month, so the day is checked against, and converted in, the
    // regular month of that number.
    if (d.day < 1 || d.day > MonthDays(row, d.month))
        return -1;

    long count = 0;
    for (int y = kFirstConvertibleYear; y < d.year; ++y)
        count += Row(y).yearDays;
    for (int m = 1; m < d.month; ++m) {
        count += MonthDays(row, m);
        // Leap days count only when the target lies behind the leap month. With leapMonth 4, month
        // 5 includes them and month 4 does not.
        if (m == row.leapMonth)
            count += row.leapDays;
    }
    count += d.day;
    // This reverses the offset of ze_solar2lunarA: lunar "19210101" has count 1, hence day number
    // 701304, Gregorian 1921-02-08.
    ze_date::WriteDate(ze_date::FromDayNumber(count + kLunarEpochOffset), out);
    return 0;
}

int ze_is_workdayA(const char* date) {
    if (date == nullptr)
        return -1;
    // Only Sunday is a day off by weekday; a Saturday goes on to the holiday tests and can return
    // 1.
    if (ze_calc_weekdayA(date) == 0)
        return 0;
    if (std::strlen(date) >= 4 && IsListed(date + 4, kSolarHolidays, std::size(kSolarHolidays)))
        return 0;
    char lunar[9];
    // The conversion has to come first in the condition, as it fills lunar only when its result is
    // not negative.
    if (ze_solar2lunarA(date, lunar) >= 0 && IsListed(lunar + 4, kLunarHolidays, std::size(kLunarHolidays)))
        return 0;
    return 1;
}
