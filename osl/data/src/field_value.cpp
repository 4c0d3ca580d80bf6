// Field values by field type: numbers narrowed only when they fit, dates
// read from their stored text or day number, everything else as text.
#include <cmath>
#include <limits>

#include "field_value_internal.h"
#include "osl/data/variant_time.h"

namespace osl {
namespace {

constexpr std::int64_t kCurrencyScale = 10000;

template <typename T>
bool Fits(std::int64_t v) {
    return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

// The smallest integer VARIANT the field type allows for v.
VARIANT IntegerValue(DataTypeEnum type, std::int64_t v) {
    if (type == adUnsignedTinyInt && Fits<BYTE>(v))
        return VARIANT::UI1(static_cast<BYTE>(v));
    if (type == adSmallInt && Fits<std::int16_t>(v))
        return VARIANT::I2(static_cast<std::int16_t>(v));
    if (type != adBigInt && Fits<std::int32_t>(v))
        return VARIANT::I4(static_cast<LONG>(v));
    return VARIANT::I8(v);
}

// A real that holds a whole number within the 64-bit range, as that number.
bool WholeNumber(double v, std::int64_t& whole) {
    if (!(std::trunc(v) == v) || v < -9.2233720368547758e18 || v >= 9.2233720368547758e18)
        return false;
    whole = static_cast<std::int64_t>(v);
    return true;
}

VARIANT CurrencyValue(const StoredValue& stored) {
    if (stored.storage == StorageClass::Integer) {
        constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / kCurrencyScale;
        if (stored.integer >= -limit && stored.integer <= limit)
            return VARIANT::Currency(CY{stored.integer * kCurrencyScale});
        return VARIANT::R8(static_cast<double>(stored.integer));
    }
    const double scaled = std::round(stored.real * kCurrencyScale);
    std::int64_t units = 0;
    if (WholeNumber(scaled, units))
        return VARIANT::Currency(CY{units});
    return VARIANT::R8(stored.real);
}

// The engine turns a compact date text ("20040301") into an integer when
// the column's affinity is numeric, so an integer is first read as such a
// text; other numbers are Julian day numbers.
VARIANT NumberAsDate(const StoredValue& stored, double julianDay) {
    DATE date = 0;
    if (stored.storage == StorageClass::Integer) {
        if (const auto st = ParseDateText(stored.text); st && SystemTimeToVariantTime(*st, &date))
            return VARIANT::Date(date);
    }
    date = VariantTimeFromJulianDay(julianDay);
    SYSTEMTIME ignored;
    if (VariantTimeToSystemTime(date, &ignored))
        return VARIANT::Date(date);
    return VARIANT::R8(julianDay);
}

VARIANT TextAsDate(const std::u16string& text) {
    DATE date = 0;
    if (const auto st = ParseDateText(text); st && SystemTimeToVariantTime(*st, &date))
        return VARIANT::Date(date);
    return VARIANT::Text(text);
}

bool IsIntegerType(DataTypeEnum type) {
    return type == adUnsignedTinyInt || type == adSmallInt || type == adInteger || type == adBigInt;
}

bool IsRealType(DataTypeEnum type) {
    return type == adDouble || type == adSingle || type == adDecimal || type == adNumeric;
}

VARIANT NumberValue(DataTypeEnum type, const StoredValue& stored) {
    const bool isInteger = stored.storage == StorageClass::Integer;
    const double number = isInteger ? static_cast<double>(stored.integer) : stored.real;
    if (type == adBoolean)
        return VARIANT::Bool(isInteger ? stored.integer != 0 : stored.real != 0.0);
    if (type == adCurrency)
        return CurrencyValue(stored);
    if (IsDateType(type))
        return NumberAsDate(stored, number);
    if (IsRealType(type))
        return VARIANT::R8(number);
    if (IsIntegerType(type)) {
        std::int64_t whole = stored.integer;
        if (isInteger || WholeNumber(stored.real, whole))
            return IntegerValue(type, whole);
        return VARIANT::R8(stored.real);
    }
    return VARIANT::Text(stored.text);
}

}  // namespace

VARIANT FieldValue(DataTypeEnum type, const StoredValue& stored) {
    switch (stored.storage) {
    case StorageClass::Null: return VARIANT::Null();
    case StorageClass::Blob: return VARIANT::Binary(stored.bytes);
    case StorageClass::Text: return IsDateType(type) ? TextAsDate(stored.text) : VARIANT::Text(stored.text);
    case StorageClass::Integer:
    case StorageClass::Real: break;
    }
    return NumberValue(type, stored);
}

}  // namespace osl
