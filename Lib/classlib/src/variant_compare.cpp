// Ze_Variant comparison and equality.
#include <cstring>

#include "ze_text.h"
#include "ze_variant.h"

namespace {

bool IsEmptyOrNull(const Ze_Variant& v) { return v.vt == ZE_VT_EMPTY || v.vt == ZE_VT_NULL; }

// Needs only the less-than operator of T and never subtracts, so values far apart cannot overflow.
template <class T>
int Sign(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool SameBytes(const Ze_Buffer& a, const Ze_Buffer& b) {
    const long n = a.GetLength();
    // The lengths must agree before memcmp runs, since it reads n bytes from both buffers. Empty
    // buffers are equal without their pointers being fetched.
    return n == b.GetLength() && (n == 0 || std::memcmp(a.GetPtr(0), b.GetPtr(0), static_cast<std::size_t>(n)) == 0);
}

}  // namespace

// Only the sign of the result counts, and it gives an order only between equal tags. Different
// tags answer 1 from either side, so a caller that sorts or ranks must check the tags first, as
// Var_Cmp does.
int Ze_Variant::Compare(const Ze_Variant& other) const {
    if (IsEmptyOrNull(*this) && IsEmptyOrNull(other))
        return 0;
    if (vt != other.vt)
        return 1;
    switch (vt) {
    case ZE_VT_INTEGER:
        return Sign(*IntSlot(), *other.IntSlot());
    case ZE_VT_DECIMAL:
        return Sign(*DoubleSlot(), *other.DoubleSlot());
    case ZE_VT_CURRENCY:
        // The 64-bit counts directly: their difference may leave the range.
        return Sign(GetConstCurrency()->GetValue(), other.GetConstCurrency()->GetValue());
    case ZE_VT_DATE:
        return Sign(GetConstDateTime()->ToDouble(), other.GetConstDateTime()->ToDouble());
    case ZE_VT_STRING:
        return ze_strcmpW(*GetConstStr(), *other.GetConstStr());
    case ZE_VT_BINARY: {
        const Ze_Buffer& a = *GetConstBinary();
        const Ze_Buffer& b = *other.GetConstBinary();
        // Length decides before content: two bytes FF FF come before three bytes 00 00 00, because
        // 2 - 3 is -1.
        if (a.GetLength() != b.GetLength())
            return static_cast<int>(a.GetLength() - b.GetLength());
        return a.GetLength() == 0 ? 0 : std::memcmp(a.GetPtr(0), b.GetPtr(0), static_cast<std::size_t>(a.GetLength()));
    }
    case ZE_VT_OBJECT:
        return GetConstObject()->Compare(other.GetConstObject());
    default:
        return 0;
    }
}

// Narrower than Compare: BINARY, OBJECT and two empty values answer 0 here although Compare
// handles them.
int Ze_Variant::IsComparable(const Ze_Variant& other) const noexcept {
    if (vt != other.vt)
        return 0;
    switch (vt) {
    case ZE_VT_INTEGER:
    case ZE_VT_DECIMAL:
    case ZE_VT_CURRENCY:
    case ZE_VT_DATE:
    case ZE_VT_STRING:
        return 1;
    default:
        return 0;
    }
}

// No conversion takes place: INTEGER 1 does not equal DECIMAL 1.0, and an empty value does not
// equal a null one, although Compare answers 0 for that last pair. The overloads for plain types
// below do convert.
int Ze_Variant::operator==(const Ze_Variant& other) const {
    if (vt != other.vt)
        return 0;
    switch (vt) {
    case ZE_VT_EMPTY:
    case ZE_VT_NULL:
        return 1;
    case ZE_VT_INTEGER:
        return *IntSlot() == *other.IntSlot() ? 1 : 0;
    case ZE_VT_DECIMAL:
        return *DoubleSlot() == *other.DoubleSlot() ? 1 : 0;
    case ZE_VT_CURRENCY:
        return *GetConstCurrency() == *other.GetConstCurrency();
    case ZE_VT_DATE:
        return *GetConstDateTime() == *other.GetConstDateTime();
    case ZE_VT_STRING:
        return ze_strcmpW(*GetConstStr(), *other.GetConstStr()) == 0 ? 1 : 0;
    case ZE_VT_BINARY:
        return SameBytes(*GetConstBinary(), *other.GetConstBinary()) ? 1 : 0;
    case ZE_VT_OBJECT:
        return GetConstObject()->Compare(other.GetConstObject()) == 0 ? 1 : 0;
    default:
        return 0;
    }
}

int Ze_Variant::operator==(const char16_t* text) const {
    // The tag test must come first, as only a STRING has text for GetConstStr to give.
    return vt == ZE_VT_STRING && ze_strcmpW(*GetConstStr(), text) == 0 ? 1 : 0;
}

// CURRENCY and DATE are turned into integers before the test, while a DECIMAL keeps its fraction:
// 2.25 does not equal 2. A STRING never equals a number, whatever its text.
int Ze_Variant::operator==(int value) const {
    switch (vt) {
    case ZE_VT_INTEGER:
        return *IntSlot() == value ? 1 : 0;
    case ZE_VT_DECIMAL:
        return *DoubleSlot() == static_cast<double>(value) ? 1 : 0;
    case ZE_VT_CURRENCY:
        return GetConstCurrency()->ToInteger() == value ? 1 : 0;
    case ZE_VT_DATE:
        return GetConstDateTime()->ToInteger() == value ? 1 : 0;
    default:
        return 0;
    }
}

// All four types meet as doubles and must match exactly, with no tolerance. An INTEGER loses
// nothing on the way, since a double holds every 32-bit integer.
int Ze_Variant::operator==(double value) const {
    switch (vt) {
    case ZE_VT_INTEGER:
        return static_cast<double>(*IntSlot()) == value ? 1 : 0;
    case ZE_VT_DECIMAL:
        return *DoubleSlot() == value ? 1 : 0;
    case ZE_VT_CURRENCY:
        return GetConstCurrency()->ToDouble() == value ? 1 : 0;
    case ZE_VT_DATE:
        return GetConstDateTime()->ToDouble() == value ? 1 : 0;
    default:
        return 0;
    }
}

// The stored tag picks the type for the test: value is converted to an integer for INTEGER and to
// a double for DECIMAL and DATE, and only CURRENCY is compared as it stands.
int Ze_Variant::operator==(const Ze_Currency& value) const {
    switch (vt) {
    case ZE_VT_INTEGER:
        return *IntSlot() == value.ToInteger() ? 1 : 0;
    case ZE_VT_DECIMAL:
        return *DoubleSlot() == value.ToDouble() ? 1 : 0;
    case ZE_VT_CURRENCY:
        return *GetConstCurrency() == value;
    case ZE_VT_DATE:
        return GetConstDateTime()->ToDouble() == value.ToDouble() ? 1 : 0;
    default:
        return 0;
    }
}

int Ze_Variant::operator==(const Ze_DateTime& value) const {
    switch (vt) {
    case ZE_VT_INTEGER:
        return *IntSlot() == value.ToInteger() ? 1 : 0;
    case ZE_VT_DECIMAL:
        return *DoubleSlot() == value.ToDouble() ? 1 : 0;
    case ZE_VT_CURRENCY:
        // The amount is made into a date first, so this case follows the same date equality as a
        // stored DATE.
        return Ze_DateTime(GetConstCurrency()->ToDouble()) == value;
    case ZE_VT_DATE:
        return *GetConstDateTime() == value;
    default:
        return 0;
    }
}
