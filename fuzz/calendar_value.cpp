// Calendar value texts and date formats from outside bytes: the first byte
// says how the rest is read (one UTF-16 unit per byte, or per byte pair),
// and the text is then read as a value text, a date format and a
// selected-dates list. A value text of eight digits must read back as
// itself, and one that names a date writes back as a text of that date;
// the format rule must leave no time letter and always give an
// accepted format; a day mask holds days 1 to 31 only.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calendar_value.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

std::u16string TextOf(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    if (size == 0)
        return text;
    const bool pairs = (data[0] & 1) != 0;
    for (std::size_t i = 1; i < size; i += pairs ? 2 : 1)
        text +=
            pairs && i + 1 < size ? static_cast<char16_t>(data[i] | data[i + 1] << 8) : static_cast<char16_t>(data[i]);
    return text;
}

bool AllDigits(std::u16string_view text) {
    for (char16_t c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = TextOf(data, size);
    osl::SYSTEMTIME now;
    now.wYear = 2004;
    now.wMonth = 2;
    now.wDay = 29;
    const osl::SYSTEMTIME date = ZeCalendarDateOfText(text, now);
    const Ze_WString written = ZeCalendarTextOfDate(date);
    if (text.size() == 8 && AllDigits(text))
        Check(written.Compare(text.c_str()) == 0);
    // A date text names a day whose own text is a date text of that day.
    if (ZeCalendarIsDateText(text)) {
        Check(ZeCalendarIsDateText(ZeCalendarView(written)));
        const osl::SYSTEMTIME again = ZeCalendarDateOfText(ZeCalendarView(written), now);
        Check(again.wYear == date.wYear && again.wMonth == date.wMonth && again.wDay == date.wDay);
    }

    const Ze_WString kept = ZeCalendarWithoutTimeLetters(text);
    const std::u16string_view keptView = ZeCalendarView(kept);
    Check(keptView.size() <= text.size());
    Check(keptView.find_first_of(u"HhmTt") == std::u16string_view::npos);
    Check(ZeCalendarFormatAccepted(keptView));
    if (!ZeCalendarFormatAccepted(text))
        Check(keptView.size() < text.size());

    std::vector<Ze_WString> entries;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(u',', start), text.size());
        entries.emplace_back(text.substr(start, comma - start).c_str());
        start = comma + 1;
    }
    for (int month = 0; month <= 13; ++month)
        Check((ZeCalendarDayMask(entries, month) & 0x80000000u) == 0);
    return 0;
}
