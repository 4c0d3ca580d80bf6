// Ze_Variant += : adds to a number or date, appends to a text, bytes or an
// array. Each argument type says how it is taken as an integer, a double, a
// currency amount and a text; only the form the value's tag needs is built.
#include "value/value_cast.h"
#include "value/variant_array.h"
#include "ze_variant.h"

namespace {

template <class AsInteger, class AsDouble, class AsCurrency, class AsText>
void AddByTag(Ze_Variant& v, AsInteger asInteger, AsDouble asDouble, AsCurrency asCurrency, AsText asText) {
    switch (v.vt) {
    // Both operands are read before Set clears the slot, so a value can be added to itself: 5
    // becomes 10.
    case ZE_VT_INTEGER: v.Set(ze_value::WrapAdd(v.ToInteger(), asInteger())); break;
    case ZE_VT_DECIMAL: v.Set(v.ToDouble() + asDouble()); break;
    case ZE_VT_CURRENCY: *v.GetCurrency() += asCurrency(); break;
    case ZE_VT_DATE: *v.GetDateTime() += Ze_DateTimeSpan(asDouble()); break;
    case ZE_VT_STRING: *v.GetStr() += asText(); break;
    // Bytes, arrays and objects are left unchanged here. Only the Ze_Variant overload extends the
    // first two, before it gets this far.
    default: break;
    }
}

// Each operator tests this first: a value holding nothing takes over the right operand together
// with its type, so null plus 5 becomes INTEGER 5.
bool IsEmptyOrNull(const Ze_Variant& v) {
    return v.vt == ZE_VT_EMPTY || v.vt == ZE_VT_NULL;
}

// Text arguments: whole numbers and doubles read from their 8-bit form.
void AddText(Ze_Variant& v, const char16_t* text) {
    // A callable rather than a ready string, so the 8-bit copy is made only when v is an integer,
    // a decimal or a date.
    const auto narrow = [&] {
        return Ze_AString(text, -1, 0);
    };
    AddByTag(
        v, [&] { return narrow().ToInteger(); }, [&] { return narrow().ToDouble(); }, [&] { return Ze_Currency(text); },
        [&] { return Ze_WString(text); });
}

}  // namespace

Ze_Variant& Ze_Variant::operator+=(const Ze_Variant& other) {
    if (IsEmptyOrNull(*this))
        return Set(other);
    switch (vt) {
    case ZE_VT_BINARY:
        // A right operand that is neither bytes nor text adds nothing.
        if (other.vt == ZE_VT_BINARY) {
            const Ze_Buffer bytes(*other.GetConstBinary());  // other may be this value
            GetBinary()->Append(bytes.GetPtr(0), bytes.GetLength());
        } else if (other.vt == ZE_VT_STRING) {
            // Every stored byte of the text: two per UTF-16 unit.
            const Ze_WString text(*other.GetConstStr());
            GetBinary()->Append(reinterpret_cast<const unsigned char*>(static_cast<const char16_t*>(text)),
                                static_cast<long>(text.GetLength()) * 2);
        }
        return *this;
    case ZE_VT_ARRAY:
        // An array on the right is merged item by item, so [1,2] plus [3] is [1,2,3]. Anything
        // else becomes one new item, added as a copy of its own.
        if (other.vt == ZE_VT_ARRAY)
            ze_value::AppendItems(*GetArray(), *other.GetConstArray());
        else
            GetArray()->Add(Ze_Variant(other));
        return *this;
    default:
        AddByTag(
            *this, [&] { return other.ToInteger(); }, [&] { return other.ToDouble(); },
            [&] { return other.ToCurrency(); }, [&] { return other.ToString(); });
        return *this;
    }
}

Ze_Variant& Ze_Variant::operator+=(const Ze_WString& text) {
    if (IsEmptyOrNull(*this))
        return Set(text);
    // The last callable returns a copy, so text may be the very string this value holds.
    AddByTag(
        *this, [&] { return text.ToInteger(); }, [&] { return text.ToDouble(); },
        [&] { return Ze_Currency(static_cast<const char16_t*>(text)); }, [&] { return text; });
    return *this;
}

Ze_Variant& Ze_Variant::operator+=(const char16_t* text) {
    if (IsEmptyOrNull(*this))
        return SetStr(text, -1);
    AddText(*this, text);
    return *this;
}

Ze_Variant& Ze_Variant::operator+=(int value) {
    if (IsEmptyOrNull(*this))
        return Set(value);
    // The integer becomes whole currency units with a zero fraction, without passing through a
    // double.
    AddByTag(
        *this, [&] { return value; }, [&] { return static_cast<double>(value); }, [&] { return Ze_Currency(value, 0); },
        [&] { return Ze_WString::FromInteger(value); });
    return *this;
}

Ze_Variant& Ze_Variant::operator+=(double value) {
    if (IsEmptyOrNull(*this))
        return Set(value);
    AddByTag(
        *this, [&] { return ze_value::TruncToInt(value); }, [&] { return value; }, [&] { return Ze_Currency(value); },
        [&] {
            Ze_WString text;
            text += value;
            return text;
        });
    return *this;
}

Ze_Variant& Ze_Variant::operator+=(const Ze_Currency& value) {
    if (IsEmptyOrNull(*this))
        return Set(value);
    AddByTag(
        *this, [&] { return value.ToInteger(); }, [&] { return value.ToDouble(); }, [&] { return value; },
        [&] { return value.ToString(); });
    return *this;
}

Ze_Variant& Ze_Variant::operator+=(const Ze_DateTime& value) {
    if (IsEmptyOrNull(*this))
        return Set(value);
    // A date counts as its day number here, and the currency form is made from that number as a
    // double. Added to another date, it moves that date on by as many days.
    AddByTag(
        *this, [&] { return value.ToInteger(); }, [&] { return value.ToDouble(); },
        [&] { return Ze_Currency(value.ToDouble()); }, [&] { return value.ToString(nullptr); });
    return *this;
}
