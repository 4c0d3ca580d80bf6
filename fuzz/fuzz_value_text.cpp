// Arbitrary text read as a currency amount and as a compact date. The first
// byte picks how the rest becomes UTF-16: one unit per byte (so digits,
// points and signs are common) or one unit per byte pair. A currency's text
// form must read back to the same amount, and an accepted date's parts must
// be in range.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ze_currency.h"
#include "ze_datetime.h"

namespace {

std::vector<char16_t> Units(const uint8_t* data, size_t size) {
    std::vector<char16_t> units;
    if (size == 0)
        return units;
    const bool pairs = (data[0] & 1) != 0;
    for (size_t i = 1; i < size; i += pairs ? 2 : 1) {
        char16_t u = data[i];
        if (pairs && i + 1 < size)
            u = static_cast<char16_t>(u | data[i + 1] << 8);
        if (u != 0)
            units.push_back(u);
    }
    units.push_back(0);
    return units;
}

void CheckCurrency(const char16_t* text) {
    const Ze_Currency amount(text);
    const Ze_WString written = amount.ToString();
    const Ze_Currency again(static_cast<const char16_t*>(written));
    if (again != amount)
        std::abort();
    (void)amount.ToDouble();
    (void)amount.ToInteger();
    (void)(amount * -3);
    (void)(amount / 7);
}

void CheckDate(const char16_t* text) {
    Ze_DateTime date;
    if (date.SetDateTime(text) == 0) {
        if (date.GetStoredValue() != 0.0)
            std::abort();
        return;
    }
    // Years before 100 are accepted but have no parts.
    const int year = date.GetYear();
    const int month = date.GetMonth();
    const int hour = date.GetHour();
    if (year == -1 ? month != -1 : (year < 100 || year > 9999 || month < 1 || month > 12 || hour < 0 || hour > 23))
        std::abort();
    (void)date.ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<char16_t> units = Units(data, size);
    if (units.empty())
        return 0;
    CheckCurrency(units.data());
    CheckDate(units.data());
    return 0;
}
