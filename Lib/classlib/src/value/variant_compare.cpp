// Ze_Variant comparison and equality. Equality with a number goes through one
// rule (SameNumber) for every pairing of held and asked number types.
#include <cstring>
#include <type_traits>

#include "ze_text.h"
#include "ze_variant.h"

namespace {

bool IsEmptyOrNull(const Ze_Variant& v) {
    return v.vt == ZE_VT_EMPTY || v.vt == ZE_VT_NULL;
}

template <class T>
int Sign(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool SameBytes(const Ze_Buffer& a, const Ze_Buffer& b) {
    const long n = a.GetLength();
    return n == b.GetLength() && (n == 0 || std::memcmp(a.GetPtr(0), b.GetPtr(0), static_cast<std::size_t>(n)) == 0);
}

double AsDouble(int n) {
    return static_cast<double>(n);
}
double AsDouble(double n) {
    return n;
}
double AsDouble(const Ze_Currency& n) {
    return n.ToDouble();
}
double AsDouble(const Ze_DateTime& n) {
    return n.ToDouble();
}

int AsInteger(int n) {
    return n;
}
int AsInteger(const Ze_Currency& n) {
    return n.ToInteger();
}
int AsInteger(const Ze_DateTime& n) {
    return n.ToInteger();
}

// Equality of a held number with an asked one. Numbers of one type compare
// exactly; otherwise as doubles when either is a double, else as integers
// when either is an integer. Of a currency and a date, a held currency is
// read as a date and a held date meets an asked currency as doubles.
template <class Held, class Asked>
int SameNumber(const Held& held, const Asked& asked) {
    constexpr bool eitherDouble = std::is_same_v<Held, double> || std::is_same_v<Asked, double>;
    constexpr bool eitherInteger = std::is_same_v<Held, int> || std::is_same_v<Asked, int>;
    bool same;
    if constexpr (std::is_same_v<Held, Asked>)
        same = held == asked;
    else if constexpr (eitherDouble)
        same = AsDouble(held) == AsDouble(asked);
    else if constexpr (eitherInteger)
        same = AsInteger(held) == AsInteger(asked);
    else if constexpr (std::is_same_v<Asked, Ze_DateTime>)
        same = Ze_DateTime(held.ToDouble()) == asked;
    else
        same = AsDouble(held) == AsDouble(asked);
    return same ? 1 : 0;
}

}  // namespace

template <class Visit>
int Ze_Variant::VisitNumber(Visit visit) const {
    switch (vt) {
    case ZE_VT_INTEGER: return visit(*IntSlot());
    case ZE_VT_DECIMAL: return visit(*DoubleSlot());
    case ZE_VT_CURRENCY: return visit(*GetConstCurrency());
    case ZE_VT_DATE: return visit(*GetConstDateTime());
    default: return 0;
    }
}

int Ze_Variant::Compare(const Ze_Variant& other) const {
    if (IsEmptyOrNull(*this) && IsEmptyOrNull(other))
        return 0;
    if (vt != other.vt)
        return 1;
    switch (vt) {
    case ZE_VT_INTEGER: return Sign(*IntSlot(), *other.IntSlot());
    case ZE_VT_DECIMAL: return Sign(*DoubleSlot(), *other.DoubleSlot());
    case ZE_VT_CURRENCY:
        // The 64-bit counts directly: their difference may leave the range.
        return Sign(GetConstCurrency()->GetValue(), other.GetConstCurrency()->GetValue());
    case ZE_VT_DATE: return Sign(GetConstDateTime()->ToDouble(), other.GetConstDateTime()->ToDouble());
    case ZE_VT_STRING: return ze_strcmpW(*GetConstStr(), *other.GetConstStr());
    case ZE_VT_BINARY: {
        const Ze_Buffer& a = *GetConstBinary();
        const Ze_Buffer& b = *other.GetConstBinary();
        if (a.GetLength() != b.GetLength())
            return static_cast<int>(a.GetLength() - b.GetLength());
        return a.GetLength() == 0 ? 0 : std::memcmp(a.GetPtr(0), b.GetPtr(0), static_cast<std::size_t>(a.GetLength()));
    }
    case ZE_VT_OBJECT: return GetConstObject()->Compare(other.GetConstObject());
    default: return 0;
    }
}

int Ze_Variant::IsComparable(const Ze_Variant& other) const noexcept {
    if (vt != other.vt)
        return 0;
    switch (vt) {
    case ZE_VT_INTEGER:
    case ZE_VT_DECIMAL:
    case ZE_VT_CURRENCY:
    case ZE_VT_DATE:
    case ZE_VT_STRING: return 1;
    default: return 0;
    }
}

int Ze_Variant::operator==(const Ze_Variant& other) const {
    if (vt != other.vt)
        return 0;
    switch (vt) {
    case ZE_VT_EMPTY:
    case ZE_VT_NULL: return 1;
    case ZE_VT_STRING: return ze_strcmpW(*GetConstStr(), *other.GetConstStr()) == 0 ? 1 : 0;
    case ZE_VT_BINARY: return SameBytes(*GetConstBinary(), *other.GetConstBinary()) ? 1 : 0;
    case ZE_VT_OBJECT: return GetConstObject()->Compare(other.GetConstObject()) == 0 ? 1 : 0;
    default:
        // Both hold the same kind of number: the scalar forms compare it.
        return other.VisitNumber([this](const auto& number) { return *this == number; });
    }
}

int Ze_Variant::operator==(const char16_t* text) const {
    return vt == ZE_VT_STRING && ze_strcmpW(*GetConstStr(), text) == 0 ? 1 : 0;
}

int Ze_Variant::operator==(int value) const {
    return VisitNumber([&value](const auto& held) { return SameNumber(held, value); });
}

int Ze_Variant::operator==(double value) const {
    return VisitNumber([&value](const auto& held) { return SameNumber(held, value); });
}

int Ze_Variant::operator==(const Ze_Currency& value) const {
    return VisitNumber([&value](const auto& held) { return SameNumber(held, value); });
}

int Ze_Variant::operator==(const Ze_DateTime& value) const {
    return VisitNumber([&value](const auto& held) { return SameNumber(held, value); });
}
