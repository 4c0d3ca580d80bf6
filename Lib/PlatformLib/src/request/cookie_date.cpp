// Reading a cookie's date (see cookie_date.h).
#include "cookie_date.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The colon (0x3A) lies in the gap between two ranges, so "10:18:14" stays one token, while the
// dashes of "09-Jun-21" split it into three. The parameter is unsigned so that bytes above 0x7F
// compare as large values and count as token text.
bool Delimiter(unsigned char c) {
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Leading digits of a token, from `least` to `most` of them, none more;
// what follows them may be anything but a digit. -1 when they are not.
int LeadingNumber(std::string_view token, std::size_t least, std::size_t most) {
    std::size_t n = 0;
    while (n < token.size() && Digit(token[n]))
        ++n;
    if (n < least || n > most)
        return -1;
    // The callers allow at most four digits, so the value stays below 10000 and cannot overflow.
    int value = 0;
    for (std::size_t i = 0; i < n; ++i)
        value = value * 10 + (token[i] - '0');
    return value;
}

// hh:mm:ss of one or two digits each, anything after the seconds.
bool TimeOfDay(std::string_view token, std::array<int, 3>& out) {
    for (int part = 0; part < 3; ++part) {
        // Counting stops at three digits, which is enough to refuse an overlong run: "123:00:00"
        // gives 3 here.
        std::size_t n = 0;
        while (n < token.size() && n < 3 && Digit(token[n]))
            ++n;
        if (n < 1 || n > 2)
            return false;
        out[part] = LeadingNumber(token.substr(0, n), 1, 2);
        token.remove_prefix(n);
        if (part < 2) {
            if (token.empty() || token.front() != ':')
                return false;
            token.remove_prefix(1);
        } else if (!token.empty() && Digit(token.front())) {
            return false;
        }
    }
    return true;
}

int MonthOf(std::string_view token) {
    static constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                   "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() < 3)
        return 0;
    // "November" and "NOV" both become "nov" and give 11; 0 means the token names no month.
    const std::string first{Lower(token[0]), Lower(token[1]), Lower(token[2])};
    for (int m = 0; m < 12; ++m)
        if (kMonths[m] == first)
            return m + 1;
    return 0;
}

// Days from 1970-01-01 to the civil date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end of its year. For 1970-01-01 the
    // year becomes 1969, the era 4, the year of the era 369, the day of the year 306 and the day
    // of the era 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::optional<std::chrono::sys_seconds> ZeReadCookieDate(std::string_view text) {
    std::vector<std::string_view> tokens;
    for (std::size_t at = 0; at < text.size();) {
        while (at < text.size() && Delimiter(static_cast<unsigned char>(text[at])))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && !Delimiter(static_cast<unsigned char>(text[at])))
            ++at;
        if (at > start)
            tokens.push_back(text.substr(start, at - start));
    }
    std::optional<std::array<int, 3>> time;
    int day = -1;
    int month = 0;
    int year = -1;
    // A token goes to the first part still open that it fits. The time is tried first because
    // "10:18:14" also starts with a number that would pass for a day. In "Wed, 09 Jun 21 10:18:14
    // GMT", 09 is the day and 21, with the day taken, the year; Wed and GMT fit nothing.
    for (const std::string_view token : tokens) {
        std::array<int, 3> hms{};
        if (!time && TimeOfDay(token, hms)) {
            time = hms;
        } else if (day < 0 && LeadingNumber(token, 1, 2) >= 0) {
            day = LeadingNumber(token, 1, 2);
        } else if (month == 0 && MonthOf(token) != 0) {
            month = MonthOf(token);
        } else if (year < 0 && LeadingNumber(token, 2, 4) >= 0) {
            year = LeadingNumber(token, 2, 4);
        }
    }
    if (year >= 70 && year <= 99)
        year += 1900;
    else if (year >= 0 && year <= 69)
        year += 2000;
    // A part that was not found still holds its starting value and fails here as well. A
    // three-digit year gets no century added and falls below 1601.
    if (!time || day < 1 || day > 31 || month == 0 || year < 1601 || (*time)[0] > 23 || (*time)[1] > 59 ||
        (*time)[2] > 59)
        return std::nullopt;
    const std::int64_t seconds = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                                 (*time)[0] * 3600 + (*time)[1] * 60 + (*time)[2];
    return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}
