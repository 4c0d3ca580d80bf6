// DATE values to and from calendar dates and engine day numbers. Calendar
// arithmetic counts days from 1 January 1970 in the proleptic Gregorian
// calendar (the civil-days algorithm), then shifts to the DATE epoch.
#include "osl/data/variant_time.h"

#include <cmath>
#include <cstdint>

#include "variant_time_internal.h"

namespace osl {
namespace {

// 30 December 1899 counted from 1 January 1970.
constexpr std::int64_t kEpochOffset = -25569;
// Day numbers of 1 January 100 and 31 December 9999.
constexpr std::int64_t kFirstDay = -657434;
constexpr std::int64_t kLastDay = 2958465;
constexpr std::int64_t kSecondsPerDay = 86400;
// The Julian day number of the DATE epoch's midnight.
constexpr double kJulianDayOfEpoch = 2415018.5;

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, SYSTEMTIME& st) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    st.wYear = static_cast<WORD>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0));
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
}

}  // namespace

unsigned DaysInMonth(unsigned year, unsigned month) {
    static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsValidSystemTime(const SYSTEMTIME& st) {
    return st.wYear >= 100 && st.wYear <= 9999 && st.wDay >= 1 && st.wDay <= DaysInMonth(st.wYear, st.wMonth) &&
           st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000;
}

BOOL SystemTimeToVariantTime(const SYSTEMTIME& st, DATE* date) {
    if (date == nullptr || !IsValidSystemTime(st))
        return FALSE;
    const std::int64_t day = DaysFromCivil(st.wYear, st.wMonth, st.wDay) - kEpochOffset;
    const double seconds = st.wHour * 3600.0 + st.wMinute * 60.0 + st.wSecond + st.wMilliseconds / 1000.0;
    const double time = seconds / kSecondsPerDay;
    *date = day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time;
    return TRUE;
}

BOOL VariantTimeToSystemTime(DATE date, SYSTEMTIME* st) {
    if (st == nullptr || !std::isfinite(date) || date <= kFirstDay - 1.0 || date >= kLastDay + 1.0)
        return FALSE;
    const double whole = std::trunc(date);
    std::int64_t day = static_cast<std::int64_t>(whole);
    std::int64_t seconds = std::llround(std::fabs(date - whole) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++day;
    }
    if (day < kFirstDay || day > kLastDay)
        return FALSE;
    SYSTEMTIME out;
    CivilFromDays(day + kEpochOffset, out);
    // 30 December 1899 was a Saturday.
    out.wDayOfWeek = static_cast<WORD>(((day % 7) + 7 + 6) % 7);
    out.wHour = static_cast<WORD>(seconds / 3600);
    out.wMinute = static_cast<WORD>(seconds / 60 % 60);
    out.wSecond = static_cast<WORD>(seconds % 60);
    *st = out;
    return TRUE;
}

// Julian days run on a straight line, while a DATE before the epoch counts
// its time of day forward from its whole day: these two turn one into the
// other.
DATE VariantTimeFromJulianDay(double julianDay) {
    const double linear = julianDay - kJulianDayOfEpoch;
    if (!(linear < 0))
        return linear;
    const double day = std::floor(linear);
    return day - (linear - day);
}

double JulianDayFromVariantTime(DATE date) {
    if (!(date < 0))
        return date + kJulianDayOfEpoch;
    const double day = std::trunc(date);
    return day + (day - date) + kJulianDayOfEpoch;
}

}  // namespace osl
