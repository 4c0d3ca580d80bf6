// Built-in date, calendar and address functions.
#include "builtin_funcs.h"
#include "osl/kernel/clock.h"
#include "ze_date.h"
#include "ze_datetime.h"

namespace ze_builtins {

namespace {

// A date text of at most 8 units, terminated.
struct DateText {
    // The constructor fills units 0 to 7 at most, so the ninth stays zero and the text is
    // terminated whatever the length of s.
    char16_t units[9] = {};
    // A longer text is cut, not refused: 20240131123000 keeps 20240131. A shorter one leaves the
    // remaining units zero.
    explicit DateText(const Ze_WString& s) {
        for (int k = 0; k < 8 && k < s.GetLength(); ++k)
            units[k] = s.GetAt(k);
    }
};

// Common body of AddDate and AddMonth, which differ just in the function they pass as shift.
// Without arguments ret stays empty, which the caller reads as no value.
Ze_Result Shifted(const Ze_VariantList* args, Ze_Variant& ret, int (*shift)(const char16_t*, int, char16_t*)) {
    const int n = ArgCount(args);
    if (n < 1)
        return Ze_Result();
    const DateText date(Arg(args, 0).ToString());
    // The step is optional and defaults to 1, so a call with the date alone moves it by one day or
    // one month.
    const int by = n >= 2 ? Arg(args, 1).ToInteger() : 1;
    char16_t out[9] = {};
    shift(date.units, by, out);
    ret.Set(out, -1);
    return Ze_Result();
}

// Common body of the two lunar conversions. Unlike Shifted, it hands convert the whole text of the
// argument, without cutting it to 8 units.
Ze_Result Calendar(const Ze_VariantList* args, Ze_Variant& ret, int (*convert)(const char16_t*, char16_t*)) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    const Ze_WString d = Arg(args, 0).ToString();
    char16_t out[16] = {};
    convert(d, out);
    ret.Set(out, -1);
    return Ze_Result();
}

}  // namespace

Ze_Result Today(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    osl::SYSTEMTIME now{};
    osl::GetLocalTime(&now);
    Ze_WString text;
    // The zero padding keeps the text at eight digits, so 5 March 2024 gives 20240305 and such
    // texts sort in date order.
    text.FormatA("%04d%02d%02d", int(now.wYear), int(now.wMonth), int(now.wDay));
    ret.Set(text);
    return Ze_Result();
}

Ze_Result GetDate(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    osl::SYSTEMTIME now{};
    // The clock is read once, so the date and time parts belong to the same moment even around
    // midnight. The text has fourteen digits: 20240305090807 is 09:08:07 on 5 March 2024.
    osl::GetLocalTime(&now);
    Ze_WString text;
    text.FormatA("%04d%02d%02d%02d%02d%02d", int(now.wYear), int(now.wMonth), int(now.wDay), int(now.wHour),
                 int(now.wMinute), int(now.wSecond));
    ret.Set(text);
    return Ze_Result();
}

Ze_Result Time(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant&) {
    return Ze_Result();
}

Ze_Result GetDay(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    // A call without a date answers -1 instead of leaving the result empty.
    ret.Set(ArgCount(args) < 1 ? -1 : ze_calc_weekdayW(Arg(args, 0).ToString()));
    return Ze_Result();
}

Ze_Result AddDate(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return Shifted(args, ret, ze_add_daysW);
}

Ze_Result AddMonth(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return Shifted(args, ret, ze_add_monthW);
}

Ze_Result WorkDate(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    const Ze_WString d = Arg(args, 0).ToString();
    if (ze_is_workdayW(d)) {
        // A working day goes back as the very argument, with its own type and full length; the
        // search below gives a text of at most 8 units instead.
        ret.Set(Arg(args, 0));
        return Ze_Result();
    }
    // Back one day at a time to a working day; a date that cannot be moved
    // ends the search with that date.
    DateText date(d);
    // At least one step back is taken, as the start is already known not to be a working day. If
    // 20240106 and 20240107 are both days off, starting from 20240107 tries the 6th, then stops at
    // 20240105.
    for (;;) {
        char16_t before[9] = {};
        // The step is written to a separate buffer, so when it fails date still holds the last day
        // reached.
        if (ze_add_daysW(date.units, -1, before) < 0)
            break;
        // All nine units are copied, so the terminator comes along.
        for (int k = 0; k < 9; ++k)
            date.units[k] = before[k];
        if (ze_is_workdayW(date.units))
            break;
    }
    ret.Set(date.units, -1);
    return Ze_Result();
}

Ze_Result Solar2Lunar(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return Calendar(args, ret, ze_solar2lunarW);
}

// Converts a lunar date to the solar one.
Ze_Result Lunar2Solar(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return Calendar(args, ret, ze_lunar2solarW);
}

// Takes one value, or three to six parts. With no arguments or with two, ret still gets a date
// value, the default-constructed one.
Ze_Result DateTime(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    Ze_DateTime value;
    const int n = ArgCount(args);
    if (n == 1) {
        const Ze_Variant& x = Arg(args, 0);
        // Numbers are assigned as a double and keep their fraction; other types are read through
        // their text form.
        if (x.vt == ZE_VT_INTEGER || x.vt == ZE_VT_DECIMAL || x.vt == ZE_VT_CURRENCY)
            value = x.ToDouble();
        else
            value.SetDateTime(static_cast<const char16_t*>(x.ToString()));
    } else if (n >= 3) {
        int parts[6] = {};
        // All six parts are asked for even when three were given, so this relies on GetItemNN
        // answering for an index past the end of the list.
        for (int k = 0; k < 6; ++k)
            parts[k] = Arg(args, k).ToInteger();
        value.SetDateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
    }
    ret.Set(value);
    return Ze_Result();
}

Ze_Result ParseDateTime(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    // Without an argument the result is the number 0.0, not an empty one.
    if (ArgCount(args) < 1)
        ret.Set(0.0);
    else
        ret.Set(Arg(args, 0).ToDateTime());
    return Ze_Result();
}

Ze_Result UrlEncode(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) >= 1)
        ret.Set(Arg(args, 0).ToString().EncodeUrl());
    return Ze_Result();
}

Ze_Result UrlDecode(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) >= 1)
        ret.Set(Arg(args, 0).ToString().DecodeUrl());
    return Ze_Result();
}

}  // namespace ze_builtins
