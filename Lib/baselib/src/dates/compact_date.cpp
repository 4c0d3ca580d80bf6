// Arithmetic on compact date texts YYYYMMDD.
#include <cstdio>
#include <cstring>

#include "civil_date.h"
#include "osl/kernel/clock.h"
#include "ze_date.h"

using ze_date::CivilDate;

namespace {

// The date of a text that ze_is_dateA accepts, from the year 1 on.
bool ReadValidDate(const char* text, CivilDate* date) {
    // The order of the tests matters: ze_is_dateA rejects null and short texts first, so ReadDate
    // sees at least eight digits. The year test is still needed because ze_is_dateA does not
    // refuse the year 0000.
    return ze_is_dateA(text) > 0 && ze_date::ReadDate(text, date) && date->year >= 1;
}

// The date part of a valid text, unchanged, as the result of a zero shift.
void CopyDate(const char* date, char* out) {
    std::memcpy(out, date, 8);
    out[8] = '\0';
}

}  // namespace

int ze_is_dateA(const char* s) {
    if (s == nullptr || std::strlen(s) < 8)
        return 0;
    // The whole text must be digits, not only the first eight: "20240229123000" passes,
    // "2024-02-29" does not.
    for (const char* p = s; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return 0;
    }
    CivilDate date;
    ze_date::ReadDate(s, &date);
    if (date.month < 1 || date.month > 12)
        return 0;
    // The month is checked before this line because DaysInMonth takes only 1..12.
    if (date.day < 1 || date.day > ze_date::DaysInMonth(date.year, date.month))
        return 0;
    // The day doubles as the "valid" answer, since it is at least 1 here: "20240229" gives 29,
    // "20230229" gives 0.
    return date.day;
}

int ze_calc_lastdateA(const char* ym) {
    if (ym == nullptr || std::strlen(ym) < 6)
        return 0;
    int year = 0;
    int month = 0;
    // A non-digit gives -1, while a short text or a month outside 1..12 gives 0.
    if (!ze_date::ReadDigits(ym, 4, &year) || !ze_date::ReadDigits(ym + 4, 2, &month))
        return -1;
    if (month < 1 || month > 12)
        return 0;
    return ze_date::DaysInMonth(year, month);
}

int ze_is_leapyearA(const char* y) {
    int year = 0;
    if (y == nullptr || !ze_date::ReadDigits(y, 4, &year))
        return 0;
    return ze_date::IsLeapYear(year) ? 1 : 0;
}

int ze_calc_basedaysA(const char* date) {
    CivilDate d;
    if (!ReadValidDate(date, &d))
        return -1;
    return static_cast<int>(ze_date::DayNumber(d));
}

int ze_calc_daysA(const char* a, const char* b) {
    int da = ze_calc_basedaysA(a);
    int db = ze_calc_basedaysA(b);
    if (da < 0 || db < 0)
        return -1;
    return da > db ? da - db : db - da;
}

int ze_calc_weekdayA(const char* date) {
    int days = ze_calc_basedaysA(date);
    if (days < 0)
        return -1;
    // Day 1, 0001-01-01, is a Monday in the proleptic calendar, so 0 is Sunday and 6 is Saturday.
    // Example: 1921-02-08 is day 701304, and 701304 % 7 = 2, a Tuesday.
    return days % 7;
}

int ze_add_daysA(const char* date, int n, char* out) {
    if (date == nullptr || out == nullptr)
        return 0;
    CivilDate d;
    if (!ReadValidDate(date, &d))
        return -1;
    if (n == 0) {
        CopyDate(date, out);
        return d.day;
    }
    // Counting back past the start of the month: landing exactly on the last
    // day of an earlier month reports 0 instead of the day.
    bool endsOnMonthEnd = static_cast<long>(d.day) + n <= 0;
    CivilDate result = ze_date::FromDayNumber(ze_date::DayNumber(d) + n);
    if (!ze_date::WriteDate(result, out))
        return -1;
    // "20240301" with n = -1 has 1 - 1 <= 0 and lands on "20240229": out holds that date, yet the
    // result is 0. Moving forward from "20240130" to "20240131" returns 31.
    if (endsOnMonthEnd && result.day == ze_date::DaysInMonth(result.year, result.month))
        return 0;
    return result.day;
}

int ze_add_monthA(const char* date, int n, char* out) {
    if (date == nullptr || out == nullptr)
        return 0;
    CivilDate d;
    if (!ReadValidDate(date, &d))
        return -1;
    if (n == 0) {
        CopyDate(date, out);
        return d.month;
    }
    // Months are counted from year 0 with January as 0, so adding n carries across years.
    // "20240131" plus 1 gives 24289, that is year 2024 and month 2.
    long months = d.year * 12L + (d.month - 1) + n;
    // The negative branch rounds down instead of toward zero, which keeps the month in 1..12: -1
    // gives year -1 and month 12.
    long year = months >= 0 ? months / 12 : -((11 - months) / 12);
    CivilDate result;
    result.month = static_cast<int>(months - year * 12) + 1;
    if (year < 1 || year > 9999)
        return -1;
    result.year = static_cast<int>(year);
    int last = ze_date::DaysInMonth(result.year, result.month);
    // A day missing in the target month becomes that month's last day, so "20240131" plus one
    // month is "20240229".
    result.day = d.day <= last ? d.day : last;
    ze_date::WriteDate(result, out);
    return result.month;
}

char* ze_todayA(char* out) {
    if (out == nullptr)
        return nullptr;
    osl::SYSTEMTIME now;
    osl::GetLocalTime(&now);
    // 15 bytes: the caller's buffer; the fields are bounded by the clock.
    std::snprintf(out, 15, "%04u%02u%02u%02u%02u%02u", now.wYear % 10000u, now.wMonth % 100u, now.wDay % 100u,
                  now.wHour % 100u, now.wMinute % 100u, now.wSecond % 100u);
    return out;
}
