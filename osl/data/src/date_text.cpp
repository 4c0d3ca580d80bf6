// Reading and writing the texts dates are stored as in the database.
#include <cstddef>

#include "osl/data/variant_time.h"
#include "variant_time_internal.h"

namespace osl {
namespace {

// Reads exactly count ASCII digits at pos and moves past them.
bool ReadDigits(std::u16string_view text, std::size_t& pos, std::size_t count, WORD& value) {
    // Needs pos to be no greater than text.size(), or the unsigned subtraction wraps. On failure
    // neither pos nor value has changed, since both are written only after every digit has been
    // checked.
    if (text.size() - pos < count)
        return false;
    unsigned v = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t c = text[pos + i];
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + static_cast<unsigned>(c - u'0');
    }
    pos += count;
    value = static_cast<WORD>(v);
    return true;
}

bool ReadChar(std::u16string_view text, std::size_t& pos, char16_t c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

// "HH:MM", "HH:MM:SS" or "HH:MM:SS.f..." up to the end of the text.
bool ReadTime(std::u16string_view text, std::size_t pos, SYSTEMTIME& st) {
    // Only the digits are checked here, so "25:99" passes; ParseDateText tests the ranges
    // afterwards.
    if (!ReadDigits(text, pos, 2, st.wHour) || !ReadChar(text, pos, u':') || !ReadDigits(text, pos, 2, st.wMinute))
        return false;
    if (pos == text.size())
        return true;
    if (!ReadChar(text, pos, u':') || !ReadDigits(text, pos, 2, st.wSecond))
        return false;
    if (pos == text.size())
        return true;
    // A point must be followed by at least one digit, so "10:20:30." fails.
    if (!ReadChar(text, pos, u'.') || pos == text.size())
        return false;
    // Milliseconds are the first three fraction digits; further ones are dropped.
    unsigned millis = 0;
    std::size_t digits = 0;
    for (; pos < text.size(); ++pos, ++digits) {
        const char16_t c = text[pos];
        if (c < u'0' || c > u'9')
            return false;
        if (digits < 3)
            millis = millis * 10 + static_cast<unsigned>(c - u'0');
    }
    // Scales a short fraction up to thousandths: ".5" leaves millis at 5 after one digit and
    // becomes 500, while ".1239" has already stopped at 123.
    for (; digits < 3; ++digits)
        millis *= 10;
    st.wMilliseconds = static_cast<WORD>(millis);
    return true;
}

bool ReadIsoDate(std::u16string_view text, SYSTEMTIME& st) {
    std::size_t pos = 0;
    if (!ReadDigits(text, pos, 4, st.wYear) || !ReadChar(text, pos, u'-') || !ReadDigits(text, pos, 2, st.wMonth) ||
        !ReadChar(text, pos, u'-') || !ReadDigits(text, pos, 2, st.wDay))
        return false;
    if (pos == text.size())
        return true;
    // A blank or a "T" may part date and time. With nothing after it, ReadTime finds too few
    // digits and the text is refused.
    if (text[pos] != u' ' && text[pos] != u'T')
        return false;
    return ReadTime(text, pos + 1, st);
}

// The length alone selects the form: 8 digits for the date, 12 with hours and minutes, 14 with
// seconds as well. Checking it first also means that no characters are left over after the last
// read.
bool ReadCompactDate(std::u16string_view text, SYSTEMTIME& st) {
    if (text.size() != 8 && text.size() != 12 && text.size() != 14)
        return false;
    std::size_t pos = 0;
    bool ok =
        ReadDigits(text, pos, 4, st.wYear) && ReadDigits(text, pos, 2, st.wMonth) && ReadDigits(text, pos, 2, st.wDay);
    if (ok && text.size() >= 12)
        ok = ReadDigits(text, pos, 2, st.wHour) && ReadDigits(text, pos, 2, st.wMinute);
    if (ok && text.size() == 14)
        ok = ReadDigits(text, pos, 2, st.wSecond);
    return ok;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    const auto blank = [](char16_t c) {
        return c == u' ' || c == u'\t';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Fills the digits from the right, so 7 at width 2 becomes "07" and digits beyond the width are
// lost. The width must not exceed the 8 units of the buffer.
void AppendPadded(std::u16string& out, unsigned value, int width) {
    char16_t digits[8];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(width));
}

}  // namespace

std::optional<SYSTEMTIME> ParseDateText(std::u16string_view text) {
    text = TrimBlanks(text);
    SYSTEMTIME st;
    bool ok = false;
    // The position of the first separator picks the reader: ":" at index 2 means a time alone, "-"
    // at index 4 an ISO date, anything else the compact form.
    if (text.size() > 2 && text[2] == u':') {
        // A time alone gets December 30, 1899, the day zero of variant dates, so its date value is
        // just the fraction of a day.
        st.wYear = 1899;
        st.wMonth = 12;
        st.wDay = 30;
        ok = ReadTime(text, 0, st);
    } else if (text.size() > 4 && text[4] == u'-') {
        ok = ReadIsoDate(text, st);
    } else {
        ok = ReadCompactDate(text, st);
    }
    // The readers accept any digits, so "2004-13-40" gets as far as this check.
    if (!ok || !IsValidSystemTime(st))
        return std::nullopt;
    return st;
}

// Writes the form "2004-03-01 09:05:00", which ReadIsoDate can read back. Milliseconds are not
// written. The remainders keep each part within its width, so the text has 19 units whatever st
// holds.
std::u16string FormatDateText(const SYSTEMTIME& st) {
    std::u16string out;
    out.reserve(19);
    AppendPadded(out, st.wYear % 10000u, 4);
    out += u'-';
    AppendPadded(out, st.wMonth % 100u, 2);
    out += u'-';
    AppendPadded(out, st.wDay % 100u, 2);
    out += u' ';
    AppendPadded(out, st.wHour % 100u, 2);
    out += u':';
    AppendPadded(out, st.wMinute % 100u, 2);
    out += u':';
    AppendPadded(out, st.wSecond % 100u, 2);
    return out;
}

}  // namespace osl
