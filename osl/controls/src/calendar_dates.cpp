// Gregorian date arithmetic and date pictures.
#include <array>

#include "calendar_dates_internal.h"

namespace osl::controls_detail {
namespace {

constexpr std::array<std::u16string_view, 12> kMonthNames = {u"January",   u"February", u"March",    u"April",
                                                             u"May",       u"June",     u"July",     u"August",
                                                             u"September", u"October",  u"November", u"December"};
constexpr std::array<std::u16string_view, 7> kDayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                          u"Thursday", u"Friday", u"Saturday"};

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from a fixed epoch (1 March of year 0) to the date.
long DayDecimalText(int year, int month, int day) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the very end of the counted year, where it shifts no later month.
    if (month < 3) {
        --year;
        month += 12;
    }
    // The term with 153 gives the days before the month, counted from March: 0 for March, 31 for
    // April, 61 for May. 1 March 2000 becomes 730000 + 500 - 20 + 5 + 0 + 1 - 1 = 730485.
    return 365L * year + year / 4 - year / 100 + year / 400 + (153 * (month - 3) + 2) / 5 + day - 1;
}

// The inverse of DayDecimalText. The fields of `st` other than the date pass through, which is how
// AddDays keeps the time of day.
SYSTEMTIME FromDayDecimalText(long n, SYSTEMTIME st) {
    // An estimate from the mean year of 365.2425 days, which can be one year too high near the end
    // of a counted year. For 730484 it gives 2000 and day -1, so the step below goes back to 1999
    // and day 365.
    long year = (10000 * n + 14780) / 3652425;
    long dayOfYear = n - (365 * year + year / 4 - year / 100 + year / 400);
    if (dayOfYear < 0) {
        --year;
        dayOfYear = n - (365 * year + year / 4 - year / 100 + year / 400);
    }
    // Months since March, 0 to 11. Day 365 of 1999 gives 36552 / 3060 = 11, thus month 2 with the
    // year raised to 2000, and day 365 - 337 + 1 = 29: 29 February 2000.
    const long m = (100 * dayOfYear + 52) / 3060;
    const long month = (m + 2) % 12 + 1;
    year += (m + 2) / 12;
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(dayOfYear - (m * 306 + 5) / 10 + 1);
    return WithDayOfWeek(st);
}

// The caller holds `run` to 1 to 4. Day names come from wDayOfWeek as it stands, not from the
// date, so that field must be set beforehand. A month or weekday out of range writes an empty
// name.
std::u16string Field(char16_t letter, int run, const SYSTEMTIME& st) {
    switch (letter) {
    case u'd':
        if (run <= 2)
            return DecimalText(st.wDay, run);
        return std::u16string(run == 3 ? DayName(st.wDayOfWeek).substr(0, 3) : DayName(st.wDayOfWeek));
    case u'M':
        if (run <= 2)
            return DecimalText(st.wMonth, run);
        return std::u16string(run == 3 ? MonthName(st.wMonth).substr(0, 3) : MonthName(st.wMonth));
    default:
        // One and two letters both give two digits, so 2005 becomes 05; three or four give 2005.
        if (run <= 2)
            return DecimalText(st.wYear % 100, 2);
        return DecimalText(st.wYear, 4);
    }
}

}  // namespace

// A negative value is written as 0, and the do loop gives zero its one digit. The width pads but
// does not cut: 5 at width 2 is 05, 123 stays 123.
std::u16string DecimalText(int value, int width) {
    std::u16string digits;
    unsigned rest = value < 0 ? 0U : static_cast<unsigned>(value);
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + rest % 10));
        rest /= 10;
    } while (rest > 0);
    while (static_cast<int>(digits.size()) < width)
        digits.insert(digits.begin(), u'0');
    return digits;
}

// Answers 0 for a month outside 1 to 12, so no day can pass a check against it.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// 1 March 2000 is day 730485, and 730488 % 7 = 3, Wednesday. The month must be 1 to 12.
int DayOfWeek(int year, int month, int day) {
    // Day number 0 (1 March of year 0) was a Wednesday.
    return static_cast<int>((DayDecimalText(year, month, day) + 3) % 7);
}

bool IsValidDate(const SYSTEMTIME& st) {
    return st.wYear >= kFirstCalendarYear && st.wYear <= kLastCalendarYear && st.wMonth >= 1 && st.wMonth <= 12 &&
           st.wDay >= 1 && st.wDay <= DaysInMonth(st.wYear, st.wMonth);
}

SYSTEMTIME WithDayOfWeek(SYSTEMTIME st) {
    if (st.wMonth >= 1 && st.wMonth <= 12)
        st.wDayOfWeek = static_cast<WORD>(DayOfWeek(st.wYear, st.wMonth, st.wDay));
    return st;
}

SYSTEMTIME AddDays(const SYSTEMTIME& st, int days) {
    if (!IsValidDate(st))
        return st;
    const SYSTEMTIME moved = FromDayDecimalText(DayDecimalText(st.wYear, st.wMonth, st.wDay) + days, st);
    // A step past either end of the shown years gives back the original date: one day after 31
    // December 9999 stays there.
    return IsValidDate(moved) ? moved : st;
}

SYSTEMTIME AddMonths(const SYSTEMTIME& st, int months) {
    if (!IsValidDate(st))
        return st;
    // Counting months from year 0 lets one division carry across years both ways. January 2024 is
    // 24288; one month less is 24287, which is 2023 with remainder 11, December.
    const int index = st.wYear * 12 + (st.wMonth - 1) + months;
    SYSTEMTIME moved = st;
    moved.wYear = static_cast<WORD>(index / 12);
    moved.wMonth = static_cast<WORD>(index % 12 + 1);
    if (moved.wYear < kFirstCalendarYear || moved.wYear > kLastCalendarYear)
        return st;
    const int length = DaysInMonth(moved.wYear, moved.wMonth);
    // 31 January 2024 plus one month becomes 29 February. The old day is not remembered, so a
    // month back from there gives 29 January.
    if (moved.wDay > length)
        moved.wDay = static_cast<WORD>(length);
    return WithDayOfWeek(moved);
}

bool SameDate(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// The view points at static text and stays valid; a number out of range gives an empty one.
std::u16string_view MonthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)] : std::u16string_view();
}

std::u16string_view DayName(int dayOfWeek) {
    return dayOfWeek >= 0 && dayOfWeek <= 6 ? kDayNames[static_cast<std::size_t>(dayOfWeek)] : std::u16string_view();
}

std::u16string FormatDatePicture(std::u16string_view picture, const SYSTEMTIME& st) {
    std::u16string out;
    std::size_t i = 0;
    while (i < picture.size()) {
        const char16_t c = picture[i];
        if (c == u'\'') {
            ++i;
            // A quote directly after an opening quote writes one quote character and opens no
            // quoted text.
            if (i < picture.size() && picture[i] == u'\'') {
                out += u'\'';
                ++i;
                continue;
            }
            // Without a closing quote the rest of the picture is copied; the index then ends past
            // the size, which the outer loop's test allows for.
            while (i < picture.size() && picture[i] != u'\'')
                out += picture[i++];
            ++i;
            continue;
        }
        if (c == u'd' || c == u'M' || c == u'y') {
            std::size_t run = 1;
            while (i + run < picture.size() && picture[i + run] == c)
                ++run;
            // Runs longer than four count as four, but the index skips the whole run, so ddddd
            // writes the full day name once.
            out += Field(c, static_cast<int>(run > 4 ? 4 : run), st);
            i += run;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace osl::controls_detail
