// The calendar's value text and date formats as plain rules: a value text
// of eight digits (year, month, day) read into a date and written back, the
// date formats the component accepts, the format rule that keeps time
// letters from the control, and the bold days of one month from the
// selected-dates entries (four digits, month and day).
#pragma once

#include <string_view>
#include <vector>

#include "osl/kernel/clock.h"
#include "ze_string.h"

// The date a value text stands for: `now` with the year replaced by the
// integer of the first four characters, the month by that of characters
// five and six and the day by that of the last two; an empty text leaves
// `now`. A field that is no number reads as 0, which no control takes as a
// date; the time of day stays.
osl::SYSTEMTIME ZeCalendarDateOfText(std::u16string_view text, const osl::SYSTEMTIME& now);

// Whether a value text names a day the control can show: its year, month
// and day read as above make a real date. Anything else ("abc",
// "20040230") is no date.
bool ZeCalendarIsDateText(std::u16string_view text);

// "YYYYMMDD" of a date.
Ze_WString ZeCalendarTextOfDate(const osl::SYSTEMTIME& date);

// "SHORTDATE" or "LONGDATE" in any letter case.
bool ZeCalendarIsNamedFormat(std::u16string_view format, std::u16string_view name);

// A format the component takes: either named format, or a picture with
// none of the time letters H, h, m, T and t.
bool ZeCalendarFormatAccepted(std::u16string_view format);

// The picture with every m, h, H, t and T removed.
Ze_WString ZeCalendarWithoutTimeLetters(std::u16string_view format);

// The bold days of `month` (1..12): bit (day - 1) for every entry whose
// first two characters read as the month and whose last two as a day from
// 1 to 31.
osl::DWORD ZeCalendarDayMask(const std::vector<Ze_WString>& entries, int month);

inline std::u16string_view ZeCalendarView(const Ze_WString& text) {
    const char16_t* units = text;
    return units != nullptr ? std::u16string_view(units, static_cast<std::size_t>(text.GetLength()))
                            : std::u16string_view();
}
