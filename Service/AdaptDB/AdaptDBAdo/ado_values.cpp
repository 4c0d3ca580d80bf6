// Field types to columns, field values to cells, parameters to bound values.
// Currency and 64-bit integers, which the data layer hands out, are read as
// numbers rather than dropped.
#include "ado_values.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "osl/data/variant_time.h"
#include "ze_adaptdb_codes.h"
#include "ze_colinfo.h"

namespace {

// Also the threshold above which a date column gets kLongDateSize, so changing it moves the number
// limit and the date rule together.
constexpr osl::LONG kMaxNumber = 32;
constexpr osl::LONG kMaxText = 1024;
constexpr short kLongDateSize = 14;
// The integer of a VT_CY value counts ten-thousandths, so 125000 stands for 12.5.
constexpr double kCurrencyScale = 10000.0;

// A negative size becomes 0. Both limits passed here, 32 and 1024, fit a short, so the cast after
// the clamp loses nothing.
short Clamp(osl::LONG size, osl::LONG most) {
    return static_cast<short>(std::clamp<osl::LONG>(size, 0, most));
}

Ze_WString Text(const char* ascii) {
    return Ze_WString(ascii, -1, 0);
}

// Whole days of a DATE toward zero; 0 for a value beyond the int range.
int WholeDays(double days) {
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. The cast drops the fraction, so -2.75 becomes -2.
    return std::isfinite(days) && std::fabs(days) < 2147483647.0 ? static_cast<int>(days) : 0;
}

// The calendar date of a DATE as "YYYYMMDD"; empty outside the valid range.
Ze_WString CalendarDate(osl::DATE date) {
    osl::SYSTEMTIME st{};
    if (!osl::VariantTimeToSystemTime(date, &st))
        return Ze_WString();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", st.wYear, st.wMonth, st.wDay);
    return Text(text);
}

// What a value holds as a number, when it is one: integers exact, others as
// doubles.
struct Number {
    bool present = false;
    bool integral = false;
    std::int64_t integer = 0;
    double real = 0.0;
};

// Text and null come back with present false, so callers that want text parsed must handle VT_BSTR
// before they call this.
Number NumberOf(const osl::VARIANT& value) {
    switch (value.vt()) {
    case osl::VT_I2:
    case osl::VT_I4:
    case osl::VT_I8:
    case osl::VT_UI1:
    case osl::VT_BOOL:
    // Both fields are filled, so a caller that wants a double can take real without looking at
    // integral. A true boolean counts as -1, not 1.
    case osl::VT_ERROR: return {true, true, value.llVal(), static_cast<double>(value.llVal())};
    case osl::VT_R4:
    case osl::VT_R8:
    case osl::VT_DATE: return {true, false, 0, value.dblVal()};
    case osl::VT_CY: return {true, false, 0, static_cast<double>(value.cyVal().int64) / kCurrencyScale};
    default: return {};
    }
}

// A null gives an empty variant rather than 0, which keeps "no value" apart from a stored zero.
Ze_Variant IntCell(const osl::VARIANT& value) {
    if (value.vt() == osl::VT_BSTR)
        return Ze_Variant(Ze_WString(value.bstrVal().data(), static_cast<int>(value.bstrVal().size())).ToInteger());
    const Number n = NumberOf(value);
    if (!n.present)
        return Ze_Variant();
    if (n.integral)
        return Ze_Variant(static_cast<int>(n.integer));
    // Doubles, dates and currency lose their fraction here: a currency integer of 123450000 is
    // 12345.0 and becomes 12345. Values outside the int range become 0.
    return Ze_Variant(WholeDays(n.real));
}

Ze_Variant DecimalCell(const osl::VARIANT& value) {
    if (value.vt() == osl::VT_BSTR)
        return Ze_Variant(Ze_WString(value.bstrVal().data(), static_cast<int>(value.bstrVal().size())).ToDouble());
    const Number n = NumberOf(value);
    return n.present ? Ze_Variant(n.real) : Ze_Variant();
}

// Serves every column type other than INT and DECIMAL, so currency and date columns hold text too.
// Booleans and dates must be caught before NumberOf, which would turn them into -1 or a day count.
// A date loses its time of day: 10:30 on 1 March 2004 becomes "20040301".
Ze_Variant TextCell(const osl::VARIANT& value) {
    switch (value.vt()) {
    case osl::VT_BOOL: return Ze_Variant(value.boolVal() != osl::VARIANT_FALSE ? u"true" : u"false");
    case osl::VT_DATE: return Ze_Variant(CalendarDate(value.date()));
    case osl::VT_BSTR: return Ze_Variant(value.bstrVal().data(), static_cast<int>(value.bstrVal().size()));
    default: break;
    }
    const Number n = NumberOf(value);
    if (!n.present)
        return Ze_Variant(u"");
    if (n.integral) {
        // Room for a sign, 19 digits and the terminator, the longest 64-bit integer. Printing the
        // integer itself keeps 9000000000 exact, with no detour through a double.
        char text[24];
        std::snprintf(text, sizeof text, "%" PRId64, n.integer);
        return Ze_Variant(Text(text));
    }
    return Ze_Variant(Ze_Variant(n.real).ToString());
}

}  // namespace

Ze_AdoColumnShape ZeAdoColumnShape(osl::DataTypeEnum fieldType, osl::LONG fieldSize) {
    switch (fieldType) {
    case osl::adSmallInt:
    case osl::adInteger:
    case osl::adSingle:
    case osl::adError:
    case osl::adBoolean:
    case osl::adTinyInt:
    case osl::adUnsignedTinyInt:
    case osl::adUnsignedSmallInt:
    case osl::adUnsignedInt:
    case osl::adBigInt:
    case osl::adUnsignedBigInt: return {ZE_COL_INT, Clamp(fieldSize, kMaxNumber)};
    case osl::adDouble:
    case osl::adDecimal:
    case osl::adNumeric: return {ZE_COL_DECIMAL, Clamp(fieldSize, kMaxNumber)};
    case osl::adCurrency: return {ZE_COL_CURRENCY, Clamp(fieldSize, kMaxNumber)};
    case osl::adDate:
    case osl::adDBDate:
    case osl::adDBTime:
    case osl::adDBTimeStamp:
        // A size of 40 becomes 14, while one up to 32 is kept, so 6 stays 6.
        return {ZE_COL_DATE, fieldSize > kMaxNumber ? kLongDateSize : Clamp(fieldSize, kMaxNumber)};
    case osl::adBinary:
    case osl::adVarBinary:
    case osl::adLongVarBinary: return {ZE_COL_BLOB, 0};
    // Types not listed above become text. An unbounded field is cut to a column size of 1024.
    default: return {ZE_COL_STRING, Clamp(fieldSize, kMaxText)};
    }
}

Ze_Variant ZeAdoCellValue(const osl::VARIANT& value, short columnType) {
    switch (columnType) {
    case ZE_COL_INT: return IntCell(value);
    case ZE_COL_DECIMAL: return DecimalCell(value);
    default: return TextCell(value);
    }
}

// The output is written only on success; when the result is false it still holds what the caller
// had in it.
bool ZeAdoParamValue(const Ze_Variant& value, osl::VARIANT& out) {
    switch (value.vt) {
    case ZE_VT_EMPTY:
    case ZE_VT_NULL: out = osl::VARIANT::Null(); return true;
    case ZE_VT_INTEGER: out = osl::VARIANT::I4(value.ToInteger()); return true;
    case ZE_VT_DECIMAL: out = osl::VARIANT::R8(value.ToDouble()); return true;
    // The raw scaled integer is handed over, so 12.5 is bound as 125000 without rounding through a
    // double.
    case ZE_VT_CURRENCY: out = osl::VARIANT::Currency(osl::CY{value.ToCurrency().GetValue()}); return true;
    case ZE_VT_DATE: {
        const Ze_DateTime moment = value.ToDateTime();
        osl::SYSTEMTIME st{};
        st.wYear = static_cast<osl::WORD>(moment.GetYear());
        st.wMonth = static_cast<osl::WORD>(moment.GetMonth());
        st.wDay = static_cast<osl::WORD>(moment.GetDay());
        st.wHour = static_cast<osl::WORD>(moment.GetHour());
        st.wMinute = static_cast<osl::WORD>(moment.GetMinute());
        st.wSecond = static_cast<osl::WORD>(moment.GetSecond());
        osl::DATE date = 0.0;
        // Date parts that form no valid DATE refuse the parameter instead of binding a zero date.
        if (!osl::SystemTimeToVariantTime(st, &date))
            return false;
        out = osl::VARIANT::Date(date);
        return true;
    }
    case ZE_VT_STRING: {
        const Ze_WString text = value.ToString();
        // The string may give a null pointer, from which a std::u16string must not be built, so
        // that case is bound as empty text, not as null.
        const char16_t* units = text;
        out = osl::VARIANT::Text(units ? std::u16string(units, static_cast<std::size_t>(text.GetLength()))
                                       : std::u16string());
        return true;
    }
    default: return false;
    }
}

int ZeAdoBindMethod(const Ze_Variant* setting) {
    if (setting == nullptr)
        return ze_AdbBindOrdered;
    const Ze_WString text = setting->ToString();
    // An empty setting counts the same as a missing one.
    if (text.IsEmpty() || text.CompareNoCase(u"Ordered") == 0)
        return ze_AdbBindOrdered;
    return text.CompareNoCase(u"Replace") == 0 ? ze_AdbBindReplace : ze_AdbBindAdo;
}
