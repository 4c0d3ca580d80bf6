// Gregorian date arithmetic: leap years, month lengths, day numbers, and
// reading and writing compact YYYYMMDD texts.
#include "civil_date.h"

#include <cstdio>

namespace ze_date {
namespace {

// Days before each month in a common year; DayNumber adds the leap day itself.
constexpr int kMonthOffsets[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Rounds down where plain division rounds towards zero, which the years before 1 need:
// FloorDiv(-1, 4) is -1, not 0.
long FloorDiv(long a, long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12; it is used as an index unchecked.
int DaysInMonth(int year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year))
        return 29;
    return kLengths[month - 1];
}

// Day 1 is 1 January of year 1. For 1 March 2000, y is 1999: 729635 + 499 - 19 + 4 + 59 + 1, plus
// the leap day, gives 730180.
long DayNumber(const CivilDate& date) {
    long y = date.year - 1L;
    long days = 365 * y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400);
    days += kMonthOffsets[date.month - 1] + date.day;
    if (date.month > 2 && IsLeapYear(date.year))
        ++days;
    return days;
}

CivilDate FromDayNumber(long dayNumber) {
    // Whole 400-year cycles of 146097 days first, then years, then months.
    long zeroBased = dayNumber - 1;
    // Counting from 0 keeps day 146097, the last of year 400, in the first cycle.
    long cycles = FloorDiv(zeroBased, 146097);
    long rest = zeroBased - cycles * 146097;
    int year = static_cast<int>(cycles * 400) + 1;
    while (true) {
        long yearDays = IsLeapYear(year) ? 366 : 365;
        if (rest < yearDays)
            break;
        rest -= yearDays;
        ++year;
    }
    int month = 1;
    while (rest >= DaysInMonth(year, month)) {
        rest -= DaysInMonth(year, month);
        ++month;
    }
    return {year, month, static_cast<int>(rest) + 1};
}

// Stops at the first non-digit, a terminator included, and then leaves value unchanged.
bool ReadDigits(const char* text, int n, int* value) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

// Checks digits only, so month 13 passes and the caller must check ranges before DayNumber. A
// failure can leave earlier fields already set.
bool ReadDate(const char* text, CivilDate* date) {
    return ReadDigits(text, 4, &date->year) && ReadDigits(text + 4, 2, &date->month) &&
           ReadDigits(text + 6, 2, &date->day);
}

// out needs 9 bytes; it stays untouched when the year does not fit four digits.
bool WriteDate(const CivilDate& date, char* out) {
    if (date.year < 1 || date.year > 9999)
        return false;
    std::snprintf(out, 9, "%04d%02d%02d", date.year, date.month, date.day);
    return true;
}

}  // namespace ze_date
