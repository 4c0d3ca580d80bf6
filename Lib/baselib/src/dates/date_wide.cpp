// UTF-16 twins of the date functions: the input narrowed to the low byte of
// each unit, the A form called, the output widened.
#include "ze_date.h"
#include "ze_text.h"

namespace {

// Longest input looked at; dates are 8 to 14 characters.
constexpr int kMaxUnits = 63;

class NarrowText {
public:
    NarrowText(const char16_t* text, int maxUnits = kMaxUnits) {
        if (text == nullptr)
            return;
        valid_ = true;
        ze_wide2ascii(buffer_, text, maxUnits);
    }
    // Null for a null text, as the A forms expect.
    const char* get() const { return valid_ ? buffer_ : nullptr; }

private:
    char buffer_[kMaxUnits + 1] = {};
    bool valid_ = false;
};

// Runs an A form that writes a date into out and widens what it wrote.
template <class Fn>
int WithDateOutput(char16_t* out, Fn&& fn) {
    char narrow[9] = {};
    int result = fn(out != nullptr ? narrow : nullptr);
    if (out != nullptr && narrow[0] != '\0')
        ze_ascii2wide(out, narrow, 8);
    return result;
}

}  // namespace

int ze_is_dateW(const char16_t* s) {
    return ze_is_dateA(NarrowText(s).get());
}
int ze_calc_lastdateW(const char16_t* ym) {
    return ze_calc_lastdateA(NarrowText(ym, 6).get());
}
int ze_is_leapyearW(const char16_t* y) {
    return ze_is_leapyearA(NarrowText(y, 4).get());
}
int ze_calc_basedaysW(const char16_t* date) {
    return ze_calc_basedaysA(NarrowText(date).get());
}
int ze_calc_weekdayW(const char16_t* date) {
    return ze_calc_weekdayA(NarrowText(date).get());
}
int ze_is_workdayW(const char16_t* date) {
    return ze_is_workdayA(NarrowText(date).get());
}

int ze_add_daysW(const char16_t* date, int n, char16_t* out) {
    NarrowText text(date);
    return WithDateOutput(out, [&](char* o) { return ze_add_daysA(text.get(), n, o); });
}

int ze_add_monthW(const char16_t* date, int n, char16_t* out) {
    NarrowText text(date);
    return WithDateOutput(out, [&](char* o) { return ze_add_monthA(text.get(), n, o); });
}

int ze_solar2lunarW(const char16_t* date, char16_t* out) {
    NarrowText text(date);
    return WithDateOutput(out, [&](char* o) { return ze_solar2lunarA(text.get(), o); });
}

int ze_lunar2solarW(const char16_t* lunar, char16_t* out) {
    NarrowText text(lunar, 8);
    return WithDateOutput(out, [&](char* o) { return ze_lunar2solarA(text.get(), o); });
}

char16_t* ze_todayW(char16_t* out) {
    if (out == nullptr)
        return nullptr;
    char now[15] = {};
    ze_todayA(now);
    ze_ascii2wide(out, now, 12);
    return out;
}
