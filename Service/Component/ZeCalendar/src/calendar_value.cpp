// The value text, the date formats and the selected-dates masks.
#include "calendar_value.h"

#include <algorithm>
#include <climits>

#include "osl/controls/month_calendar.h"

namespace {

// The integer a text starts with, as the C library reads one: blanks, an
// optional sign, then digits up to the first other character; 0 without
// digits, held to the int range.
long long LeadingInteger(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    // The index steps past either sign, plus or minus, and only a minus makes the result negative.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    // Holding the value to INT_MAX after each digit keeps the next multiplication by ten well
    // inside long long, however long the run of digits is.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - u'0'), INT_MAX);
    return negative ? -value : value;
}

// A field that does not fit a date field reads as 0.
osl::WORD Field(long long value) {
    // The slices hold at most four characters, so a field never exceeds 9999; what this catches is
    // a sign, as in "-123", which would otherwise wrap to 65413.
    return value >= 0 && value <= 0xFFFF ? static_cast<osl::WORD>(value) : 0;
}

// substr throws when the start lies past the end, so a short text yields an empty view here, which
// then reads as 0.
std::u16string_view Slice(std::u16string_view text, std::size_t start, std::size_t count) {
    return start < text.size() ? text.substr(start, count) : std::u16string_view();
}

// The day is counted from the end of the text: "20040512" gives "12".
std::u16string_view LastTwo(std::u16string_view text) {
    return text.size() <= 2 ? text : text.substr(text.size() - 2);
}

char16_t Upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool IsTimeLetter(char16_t c) {
    return c == u'H' || c == u'h' || c == u'm' || c == u'T' || c == u't';
}

// Digits are collected lowest first, padded with zeros and then written in reverse, so 5 with
// width 2 gives "05". The width is a minimum: a longer number is written in full, and a negative
// one counts as 0.
void AppendDigits(Ze_WString& out, int value, int width) {
    char16_t digits[12];
    int n = 0;
    unsigned rest = value < 0 ? 0U : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest > 0 && n < 11);
    for (int pad = n; pad < width; ++pad)
        out += u'0';
    while (n > 0)
        out += digits[--n];
}

}  // namespace

osl::SYSTEMTIME ZeCalendarDateOfText(std::u16string_view text, const osl::SYSTEMTIME& now) {
    osl::SYSTEMTIME date = now;
    if (text.empty())
        return date;
    date.wYear = Field(LeadingInteger(Slice(text, 0, 4)));
    date.wMonth = Field(LeadingInteger(Slice(text, 4, 2)));
    date.wDay = Field(LeadingInteger(LastTwo(text)));
    return date;
}

bool ZeCalendarIsDateText(std::u16string_view text) {
    // The zeroed date makes the answer depend on the text alone and not on the clock. An empty
    // text is ruled out first because it would return that date untouched.
    return !text.empty() && osl::IsCalendarDate(ZeCalendarDateOfText(text, osl::SYSTEMTIME{}));
}

Ze_WString ZeCalendarTextOfDate(const osl::SYSTEMTIME& date) {
    Ze_WString text;
    AppendDigits(text, date.wYear, 4);
    AppendDigits(text, date.wMonth, 2);
    AppendDigits(text, date.wDay, 2);
    return text;
}

bool ZeCalendarIsNamedFormat(std::u16string_view format, std::u16string_view name) {
    // The sizes are compared first because std::equal walks the whole format and would otherwise
    // read past a shorter name.
    return format.size() == name.size() && std::equal(format.begin(), format.end(), name.begin(),
                                                      [](char16_t a, char16_t b) { return Upper(a) == Upper(b); });
}

bool ZeCalendarFormatAccepted(std::u16string_view format) {
    // The names must be tested before the letters, since both contain a T and would fail the
    // time-letter test.
    if (ZeCalendarIsNamedFormat(format, u"SHORTDATE") || ZeCalendarIsNamedFormat(format, u"LONGDATE"))
        return true;
    return std::none_of(format.begin(), format.end(), IsTimeLetter);
}

Ze_WString ZeCalendarWithoutTimeLetters(std::u16string_view format) {
    Ze_WString kept;
    // Case matters: m is dropped but M, the month, stays, so "dd.MM.yyyy HH:mm" becomes
    // "dd.MM.yyyy :".
    for (char16_t c : format)
        if (!IsTimeLetter(c))
            kept += c;
    return kept;
}

osl::DWORD ZeCalendarDayMask(const std::vector<Ze_WString>& entries, int month) {
    osl::DWORD mask = 0;
    for (const Ze_WString& entry : entries) {
        const std::u16string_view text = ZeCalendarView(entry);
        if (LeadingInteger(text.substr(0, std::min<std::size_t>(2, text.size()))) != month)
            continue;
        const long long day = LeadingInteger(LastTwo(text));
        // The range keeps the shift between 0 and 30. For month 3 the entry "0315" sets bit 14; a
        // repeated entry sets the same bit again.
        if (day >= 1 && day <= 31)
            mask |= osl::DWORD{1} << (day - 1);
    }
    return mask;
}
