// Arbitrary bytes as a date text (each byte one unit) and, from the first
// eight bytes, as a DATE. A text that reads as a date must convert to a
// DATE and back to the same time of day rounded to the second, and be
// written and read again unchanged; a DATE that converts to a calendar date
// must convert back to within half a second, and through its Julian day
// number to the same moment.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "osl/data/variant_time.h"

namespace {

std::int64_t SecondsOfDay(const osl::SYSTEMTIME& st) {
    return st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
}

bool SameDay(const osl::SYSTEMTIME& a, const osl::SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

void CheckText(const std::u16string& text) {
    const auto st = osl::ParseDateText(text);
    if (!st)
        return;
    osl::DATE date = 0;
    if (!osl::SystemTimeToVariantTime(*st, &date))
        std::abort();
    // Half a second or more may round into the next second, the next day,
    // or past the last day there is.
    osl::SYSTEMTIME back;
    const bool converted = osl::VariantTimeToSystemTime(date, &back) != 0;
    const bool exact = converted && SameDay(back, *st) && SecondsOfDay(back) == SecondsOfDay(*st);
    if (st->wMilliseconds < 500 && !exact)
        std::abort();
    const auto reread = osl::ParseDateText(osl::FormatDateText(*st));
    if (!reread || !SameDay(*reread, *st) || SecondsOfDay(*reread) != SecondsOfDay(*st))
        std::abort();
}

void CheckDate(osl::DATE date) {
    osl::SYSTEMTIME st;
    if (!osl::VariantTimeToSystemTime(date, &st))
        return;
    osl::DATE back = 0;
    if (!osl::SystemTimeToVariantTime(st, &back))
        std::abort();
    const double apart = std::fabs(osl::JulianDayFromVariantTime(back) - osl::JulianDayFromVariantTime(date));
    if (apart > 0.5 / 86400.0 + 1e-6)
        std::abort();
    // Dates between -1 and 0 repeat those between 0 and 1, so the day
    // numbers are compared.
    const double julian = osl::JulianDayFromVariantTime(date);
    if (std::fabs(osl::JulianDayFromVariantTime(osl::VariantTimeFromJulianDay(julian)) - julian) > 1e-6)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckText(std::u16string(data, data + size));
    if (size >= sizeof(double)) {
        double date = 0;
        std::memcpy(&date, data, sizeof date);
        CheckDate(date);
    }
    return 0;
}
