// Arbitrary text through every date function, 8-bit and UTF-16, with an
// exact-size output buffer: a date written past nine characters is caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ze_date.h"

// The first four bytes become the offset n, in the machine's byte order; the rest, at most 60
// bytes, is the date text, so a four-byte input tests the empty text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > 64)
        return 0;
    int n = 0;
    std::memcpy(&n, data, sizeof n);
    std::vector<char> text(data + 4, data + size);
    text.push_back('\0');
    const char* s = text.data();

    ze_is_dateA(s);
    ze_calc_lastdateA(s);
    ze_is_leapyearA(s);
    ze_calc_daysA(s, "20040101");
    ze_calc_weekdayA(s);
    ze_is_workdayA(s);
    // Eight characters and a terminator. The vector starts zeroed, so a call that writes nothing
    // still passes the terminator check.
    std::vector<char> out(9);
    ze_add_daysA(s, n, out.data());
    ze_add_monthA(s, n, out.data());
    ze_solar2lunarA(s, out.data());
    ze_lunar2solarA(s, out.data());
    if (std::memchr(out.data(), '\0', out.size()) == nullptr)
        std::abort();

    std::vector<char16_t> wide;
    // This copies the terminator too. Going through unsigned char keeps byte 0xE9 at 0x00E9 where
    // a signed char would give 0xFFE9.
    for (char c : text)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    std::vector<char16_t> wideOut(9);
    ze_add_daysW(wide.data(), n, wideOut.data());
    ze_add_monthW(wide.data(), n, wideOut.data());
    ze_solar2lunarW(wide.data(), wideOut.data());
    ze_lunar2solarW(wide.data(), wideOut.data());
    ze_calc_lastdateW(wide.data());
    ze_is_workdayW(wide.data());
    return 0;
}
