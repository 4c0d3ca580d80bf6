// Ze_DateTime: the stored form, setting from parts, splitting into parts;
// Ze_DateTimeSpan: its parts.
#include "ze_datetime.h"

#include <cmath>

#include "osl/kernel/clock.h"
#include "value/value_cast.h"

namespace {

// The day number (0000-01-01 being day 0, proleptic Gregorian) of day 0.
constexpr int kDayZero = 693959;
// Half a second as a fraction of a day, 0.5 / 86400.
constexpr double kHalfSecond = 5.787037037037037e-6;
// The lowest day is 0100-01-01 and the highest 9999-12-31, counted from day 0, which is
// 1899-12-30.
constexpr double kMinStored = -657434.0;
constexpr double kMaxStored = 2958465.0;

// Holds for common years; code that uses it adds or takes off the leap day separately.
constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int year) noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// In the stored form the whole part is the signed day and the fraction is the time of day, counted
// forward even for negative days. Linear -1.25 is day -2 plus 0.75, so it becomes 2 * -2 + 1.25 =
// -2.75.
double StoredFromLinear(double linear) noexcept {
    return linear >= 0 ? linear : 2 * std::floor(linear) - linear;
}

// Reverses StoredFromLinear: -2.75 becomes 2 * -2 + 2.75 = -1.25.
double LinearFromStored(double stored) noexcept {
    return stored >= 0 ? stored : 2 * std::ceil(stored) - stored;
}

// The defaults are what the getters report for a value outside the range: -1 for date parts, 0 for
// time parts.
struct DateParts {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = -1;
    int dayOfYear = -1;
};

// Calendar date of a day number, counting years from March so that the
// leap day closes the counted year.
void SetCivilDate(int dayNumber, DateParts& parts) noexcept {
    const int fromMarch = dayNumber - 60;  // 0000-03-01 is day number 60
    // The calendar repeats every 400 years, or 146097 days. Split admits no day number below
    // 36525, so these divisions work on non-negative values.
    const int era = fromMarch / 146097;
    const int dayOfEra = fromMarch - era * 146097;
    // Takes the leap days out so that dividing by 365 gives the year. For day number 693959,
    // dayOfEra is 109511 and (109511 - 75 + 2 - 0) / 365 is 299.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // From March on, month lengths repeat in groups of five that total 153 days. Continuing the
    // example, dayOfYear 304 gives month 9 from March, which is December, and day 304 - 275 + 1 =
    // 30.
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;
    parts.day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    parts.month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    // January and February close a year counted from March, so they belong to the next calendar
    // year.
    parts.year = yearOfEra + era * 400 + (parts.month <= 2 ? 1 : 0);
    parts.dayOfYear =
        kDaysBeforeMonth[parts.month - 1] + parts.day + (parts.month > 2 && IsLeapYear(parts.year) ? 1 : 0);
    // Runs from 1 for Sunday to 7 for Saturday; day number 693959 gives 7.
    parts.dayOfWeek = (dayNumber - 1) % 7 + 1;
}

// The parts of a stored value rounded to the nearest second; false outside
// the range.
bool Split(double stored, DateParts& parts) noexcept {
    // Written as a negated range test so that NaN, which fails every comparison, is rejected as
    // well.
    if (!(stored >= kMinStored && stored <= kMaxStored))
        return false;
    // Rounding comes before the split into day and time, so a carry can reach minutes, hours and
    // the date.
    const double rounded = stored > 0 ? stored + kHalfSecond : stored - kHalfSecond;
    SetCivilDate(kDayZero + static_cast<int>(rounded), parts);
    // The fraction is the time of day whatever the sign: -2.75 gives 0.75 * 86400 = 64800 seconds,
    // or 18:00:00.
    const double magnitude = std::fabs(rounded);
    const int seconds = static_cast<int>((magnitude - std::floor(magnitude)) * 86400);
    parts.hour = seconds / 3600;
    parts.minute = seconds / 60 % 60;
    parts.second = seconds % 60;
    return true;
}

DateParts Split(double stored) noexcept {
    DateParts parts;
    Split(stored, parts);
    return parts;
}

}  // namespace

// ---- Ze_DateTime

Ze_DateTime::Ze_DateTime(double linearDays) noexcept : m_value(StoredFromLinear(linearDays)) {}

Ze_DateTime& Ze_DateTime::operator=(double linearDays) noexcept {
    m_value = StoredFromLinear(linearDays);
    return *this;
}

Ze_DateTime Ze_DateTime::GetCurrentTime() noexcept {
    osl::SYSTEMTIME now;
    osl::GetLocalTime(&now);
    return Ze_DateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

// Returns 1 on success; on an invalid part it returns 0 and keeps the old value. The cast to 16
// bits turns small negative arguments into large numbers, -1 into 65535, which the upper limits
// then reject.
int Ze_DateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) noexcept {
    const unsigned y = static_cast<std::uint16_t>(year);
    const unsigned mo = static_cast<std::uint16_t>(month);
    const unsigned d = static_cast<std::uint16_t>(day);
    const unsigned h = static_cast<std::uint16_t>(hour);
    const unsigned mi = static_cast<std::uint16_t>(minute);
    const unsigned s = static_cast<std::uint16_t>(second);
    if (y > 9999 || mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59)
        return 0;
    const bool leap = IsLeapYear(static_cast<int>(y));
    const unsigned monthDays = kDaysInMonth[mo - 1] + (mo == 2 && leap ? 1 : 0);
    if (d < 1 || d > monthDays)
        return 0;

    // The leap-year terms already count the leap day of year y, so it is taken off again for
    // January and February. For 2000-02-29: 730000 + 500 - 20 + 5 + 31 + 29 - 1 - 693959 = 36585.
    const int n = static_cast<int>(y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[mo - 1] + d) -
                  (leap && mo <= 2 ? 1 : 0) - kDayZero;
    const double t = static_cast<double>(h * 3600 + mi * 60 + s) * (1.0 / 86400);
    // Before day 0 the time is subtracted, as the stored form requires: day -2 at 18:00 becomes
    // -2.75.
    m_value = n >= 0 ? n + t : n - t;
    return 1;
}

int Ze_DateTime::GetYear() const noexcept {
    return Split(m_value).year;
}
int Ze_DateTime::GetMonth() const noexcept {
    return Split(m_value).month;
}
int Ze_DateTime::GetDay() const noexcept {
    return Split(m_value).day;
}
int Ze_DateTime::GetHour() const noexcept {
    return Split(m_value).hour;
}
int Ze_DateTime::GetMinute() const noexcept {
    return Split(m_value).minute;
}
int Ze_DateTime::GetSecond() const noexcept {
    return Split(m_value).second;
}
int Ze_DateTime::GetDayOfWeek() const noexcept {
    return Split(m_value).dayOfWeek;
}
int Ze_DateTime::GetDayOfYear() const noexcept {
    return Split(m_value).dayOfYear;
}

// Works from the linear value, not the stored one, which differ before day 0.
int Ze_DateTime::ToInteger() const noexcept {
    return ze_value::TruncToInt(ToDouble());
}

double Ze_DateTime::ToDouble() const noexcept {
    return LinearFromStored(m_value);
}

// Outside the range out is left untouched. The tm_isdst field is not set in any case, so the
// caller must fill it in.
void Ze_DateTime::ConvertToTm(std::tm& out) const noexcept {
    DateParts parts;
    if (!Split(m_value, parts))
        return;
    out.tm_sec = parts.second;
    out.tm_min = parts.minute;
    out.tm_hour = parts.hour;
    out.tm_mday = parts.day;
    out.tm_mon = parts.month - 1;
    out.tm_year = parts.year - 1900;
    out.tm_wday = parts.dayOfWeek - 1;
    out.tm_yday = parts.dayOfYear - 1;
}

Ze_WString Ze_DateTime::ToString(const char16_t* /*format*/) const {
    DateParts parts;
    Ze_WString text;
    if (!Split(m_value, parts))
        return text;
    // Midnight is written as the date alone; an unsplittable value has already returned an empty
    // text.
    if (parts.hour == 0 && parts.minute == 0 && parts.second == 0)
        text.Format(u"%04d%02d%02d", parts.year, parts.month, parts.day);
    else
        text.Format(u"%04d%02d%02d %02d:%02d:%02d", parts.year, parts.month, parts.day, parts.hour, parts.minute,
                    parts.second);
    return text;
}

// ---- Ze_DateTimeSpan

namespace {

// The fractional part of count (a number of days, hours or minutes) as
// whole units of the next smaller kind, perUnit of them to one count.
int UnitsOfFraction(double count, int perUnit) noexcept {
    double whole;
    // The added half second keeps a fraction that floating-point error left just short of a whole
    // unit from being cut to the unit below.
    const int units = ze_value::TruncToInt((std::modf(count, &whole) + kHalfSecond) * perUnit);
    // That addition can push the result up to perUnit itself, such as 60 seconds, which wraps to
    // 0.
    return units > perUnit - 1 ? units - perUnit : units;
}

}  // namespace

// Parts need not stay within their usual ranges: 25 hours add up to one day and one hour.
void Ze_DateTimeSpan::SetDateTimeSpan(int days, int hours, int minutes, int seconds) noexcept {
    m_days = days + hours * (1.0 / 24) + minutes * (1.0 / 1440) + seconds * (1.0 / 86400);
}

double Ze_DateTimeSpan::GetTotalHours() const noexcept {
    return std::trunc(m_days * 24 + kHalfSecond);
}
double Ze_DateTimeSpan::GetTotalMinutes() const noexcept {
    return std::trunc(m_days * 1440 + kHalfSecond);
}
double Ze_DateTimeSpan::GetTotalSeconds() const noexcept {
    return std::trunc(m_days * 86400 + kHalfSecond);
}

int Ze_DateTimeSpan::GetDays() const noexcept {
    return ze_value::TruncToInt(m_days);
}

int Ze_DateTimeSpan::GetHours() const noexcept {
    return UnitsOfFraction(m_days, 24);
}
// Scaling to hours first leaves the minutes in the fraction: 1 day, 6 hours and 30 minutes are
// 30.5 hours, and 0.5 * 60 gives 30.
int Ze_DateTimeSpan::GetMinutes() const noexcept {
    return UnitsOfFraction(m_days * 24, 60);
}
int Ze_DateTimeSpan::GetSeconds() const noexcept {
    return UnitsOfFraction(m_days * 1440, 60);
}
