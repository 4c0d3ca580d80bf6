// Ze_Variant conversions to each type, ChangeType and the setters that
// read text.
#include <cstdint>
#include <cstdlib>

#include "value/value_cast.h"
#include "value/variant_object.h"
#include "ze_variant.h"

using ze_value::ObjectValue;
using ze_value::ReadObjectValue;

namespace {

// "[object:<id>]" for an object without value; empty for a null object or
// one that is gone.
Ze_WString ObjectText(const Ze_Variant& v) {
    // The caller must have checked that v holds an object; ToString, the one user, does so through
    // its switch.
    const Ze_VarObject& reference = *v.GetConstObject();
    Ze_WString text;
    if (reference.GetLiveObject() == nullptr)
        return text;
    text = u"[object:";
    text += reference.GetID();
    text += u"]";
    return text;
}

// "[a,b,c]": a null entry shows as an empty field.
Ze_WString ArrayText(const Ze_VariantList& list) {
    // Items are written with their own ToString, so a nested array keeps its brackets: the items 1
    // and [2,3] give "[1,[2,3]]".
    Ze_WString text(u"[");
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        if (const Ze_Variant* item = list.GetItem(i))
            text += item->ToString();
        // The comma depends on the position and not on the item, which keeps the field count equal
        // to the item count: 1, a null entry and 3 give "[1,,3]".
        if (i + 1 < count)
            text += u",";
    }
    text += u"]";
    return text;
}

// The object's value when it could be read; false otherwise.
bool ObjectValueOf(const Ze_Variant& v, Ze_Variant& value) {
    // Every result other than Read counts as having no value, and the callers then use their own
    // fallback: a zero, a default value or the object's text.
    return ReadObjectValue(v, value) == ObjectValue::Read;
}

// atol of a 32-bit C library: white space, a sign, digits; out of range
// clamps.
int DecimalInteger(const char* text) {
    // Reading into 64 bits lets a number beyond the int range arrive intact for the clamps below:
    // "3000000000" becomes 2147483647. Digits beyond even 64 bits stop at that type's limit and
    // clamp the same way. "12abc" gives 12 and "abc" gives 0.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int>(value);
}

}  // namespace

// ---- conversions

void Ze_Variant::ToString(Ze_WString& out) const {
    // Every tag sets or empties out, so no earlier text is left in it.
    switch (vt) {
    case ZE_VT_INTEGER: out.Set(*IntSlot()); return;
    case ZE_VT_DECIMAL: out.Set(*DoubleSlot()); return;
    case ZE_VT_CURRENCY: out = GetConstCurrency()->ToString(); return;
    case ZE_VT_DATE: out = GetConstDateTime()->ToString(nullptr); return;
    case ZE_VT_STRING: out = *GetConstStr(); return;
    case ZE_VT_BINARY: out = u"[binary]"; return;
    case ZE_VT_ARRAY: out = ArrayText(*GetConstArray()); return;
    case ZE_VT_OBJECT: {
        // The object's value is read into a separate variant, which is then converted by the rules
        // for its own type. The other conversions below treat objects in the same way.
        Ze_Variant value;
        if (ObjectValueOf(*this, value))
            value.ToString(out);
        else
            out = ObjectText(*this);
        return;
    }
    default: out.Empty(); return;
    }
}

Ze_WString Ze_Variant::ToString() const {
    Ze_WString text;
    ToString(text);
    return text;
}

void Ze_Variant::ToAString(Ze_AString& out, unsigned int /*codePage*/) const {
    const Ze_WString text = ToString();
    out.Set(static_cast<const char16_t*>(text), text.GetLength(), 0);
}

Ze_AString Ze_Variant::ToAString(unsigned int codePage) const {
    Ze_AString text;
    ToAString(text, codePage);
    return text;
}

// Empty, null, binary and array values read as 0, and so does an object whose value can't be read.
int Ze_Variant::ToInteger() const {
    switch (vt) {
    case ZE_VT_INTEGER: return *IntSlot();
    case ZE_VT_DECIMAL: return ze_value::TruncToInt(*DoubleSlot());
    case ZE_VT_CURRENCY: return GetConstCurrency()->ToInteger();
    case ZE_VT_DATE: return GetConstDateTime()->ToInteger();
    case ZE_VT_STRING:
        // "true" in any case is 1; "false" reads as 0 like any other word.
        return GetConstStr()->ToInteger();
    case ZE_VT_OBJECT: {
        Ze_Variant value;
        return ObjectValueOf(*this, value) ? value.ToInteger() : 0;
    }
    default: return 0;
    }
}

double Ze_Variant::ToDouble() const {
    switch (vt) {
    case ZE_VT_INTEGER: return *IntSlot();
    case ZE_VT_DECIMAL: return *DoubleSlot();
    case ZE_VT_CURRENCY: return GetConstCurrency()->ToDouble();
    case ZE_VT_DATE: return GetConstDateTime()->ToDouble();
    case ZE_VT_STRING: return GetConstStr()->ToDouble();
    case ZE_VT_OBJECT: {
        Ze_Variant value;
        return ObjectValueOf(*this, value) ? value.ToDouble() : 0.0;
    }
    default: return 0.0;
    }
}

Ze_Currency Ze_Variant::ToCurrency() const {
    switch (vt) {
    case ZE_VT_INTEGER: return Ze_Currency(*IntSlot(), 0);
    case ZE_VT_DECIMAL: return Ze_Currency(*DoubleSlot());
    case ZE_VT_CURRENCY: return *GetConstCurrency();
    case ZE_VT_DATE: return Ze_Currency(GetConstDateTime()->ToDouble());
    // Text passes through a double here, whereas ChangeType to a currency parses the characters
    // directly, so the two routes are separate and a change to one does not reach the other.
    case ZE_VT_STRING: return Ze_Currency(GetConstStr()->ToDouble());
    case ZE_VT_OBJECT: {
        Ze_Variant value;
        return ObjectValueOf(*this, value) ? value.ToCurrency() : Ze_Currency();
    }
    default: return Ze_Currency();
    }
}

// Numbers are taken as linear day counts; only a text is parsed as a date.
Ze_DateTime Ze_Variant::ToDateTime() const {
    switch (vt) {
    case ZE_VT_INTEGER: return Ze_DateTime(static_cast<double>(*IntSlot()));
    case ZE_VT_DECIMAL: return Ze_DateTime(*DoubleSlot());
    case ZE_VT_CURRENCY: return Ze_DateTime(GetConstCurrency()->ToDouble());
    case ZE_VT_DATE: return *GetConstDateTime();
    case ZE_VT_STRING: {
        Ze_DateTime date;
        date.SetDateTime(*GetConstStr());
        return date;
    }
    case ZE_VT_OBJECT: {
        Ze_Variant value;
        return ObjectValueOf(*this, value) ? value.ToDateTime() : Ze_DateTime();
    }
    default: return Ze_DateTime();
    }
}

// ---- ChangeType

namespace {

// source converted to one of the number, date and text types.
Ze_Variant Converted(unsigned short type, const Ze_Variant& source) {
    // An empty text is kept apart so that it takes the plain zero results below without being
    // parsed.
    const bool hasText = source.vt == ZE_VT_STRING && !source.GetConstStr()->IsEmpty();
    switch (type) {
    case ZE_VT_INTEGER:
        // Objects are not in this list, nor in those of the decimal, currency and date cases, so
        // they convert to zero or a default value here even though ToInteger would read their
        // value. Only the text conversion at the end reads it.
        if (hasText || source.vt == ZE_VT_INTEGER || source.vt == ZE_VT_DECIMAL || source.vt == ZE_VT_CURRENCY ||
            source.vt == ZE_VT_DATE)
            return Ze_Variant(source.ToInteger());
        return Ze_Variant(0);
    case ZE_VT_DECIMAL:
        if (hasText || source.vt == ZE_VT_INTEGER || source.vt == ZE_VT_DECIMAL || source.vt == ZE_VT_CURRENCY ||
            source.vt == ZE_VT_DATE)
            return Ze_Variant(source.ToDouble());
        return Ze_Variant(0.0);
    case ZE_VT_CURRENCY:
        // Text goes through the decimal reading, not through a double.
        if (source.vt == ZE_VT_STRING)
            return Ze_Variant(Ze_Currency(static_cast<const char16_t*>(*source.GetConstStr())));
        if (source.vt == ZE_VT_INTEGER || source.vt == ZE_VT_DECIMAL || source.vt == ZE_VT_CURRENCY ||
            source.vt == ZE_VT_DATE)
            return Ze_Variant(source.ToCurrency());
        return Ze_Variant(Ze_Currency());
    case ZE_VT_DATE:
        if (source.vt == ZE_VT_STRING || source.vt == ZE_VT_INTEGER || source.vt == ZE_VT_DECIMAL ||
            source.vt == ZE_VT_CURRENCY || source.vt == ZE_VT_DATE)
            return Ze_Variant(source.ToDateTime());
        return Ze_Variant(Ze_DateTime());
    default:  // ZE_VT_STRING
        return Ze_Variant(source.ToString());
    }
}

}  // namespace

// Without a source, or with the value itself as source, the conversion is done in place. Another
// source is only read, and its converted form replaces what this value held.
void Ze_Variant::ChangeType(unsigned short type, const Ze_Variant* source) {
    const bool inPlace = source == nullptr || source == this;
    // The shortcut holds only in place: a different source of the same type must still be copied
    // over.
    if (inPlace && vt == type)
        return;
    const Ze_Variant& from = inPlace ? *this : *source;

    switch (type) {
    case ZE_VT_INTEGER:
    case ZE_VT_DECIMAL:
    case ZE_VT_CURRENCY:
    case ZE_VT_DATE:
    case ZE_VT_STRING: {
        // The result is complete before Set clears this value, because from may be this value or
        // an item inside its array.
        const Ze_Variant result = Converted(type, from);
        Set(result);
        return;
    }
    default: break;
    }

    // The remaining types change only the value itself; another source
    // changes nothing.
    if (!inPlace)
        return;
    if (type == ZE_VT_BINARY && vt == ZE_VT_STRING) {
        // The text's UTF-16 units become the bytes, two per unit in memory
        // order.
        const Ze_WString text(*GetConstStr());
        // The pointer leads into the local copy, not into the payload that SetBinary replaces.
        // "ab" gives 4 bytes, without a terminator.
        SetBinary(reinterpret_cast<const unsigned char*>(static_cast<const char16_t*>(text)), text.GetLength() * 2);
        return;
    }
    // Any other payload is not reinterpreted: the value takes the new tag
    // with an empty payload (no bytes, an empty list, no object).
    Clear();
    // These three tags need a constructed payload, because ReleasePayload later runs its
    // destructor or frees it. Setting vt alone would make it destroy an object that was never
    // built. The tags that reach the last branch own nothing, so the number is enough.
    if (type == ZE_VT_BINARY)
        SetBinary(Ze_Buffer());
    else if (type == ZE_VT_ARRAY)
        Set(Ze_VariantList());
    else if (type == ZE_VT_OBJECT)
        Set(Ze_VarObject());
    else
        vt = type;
}

// ---- setters from text and numbers

Ze_Variant& Ze_Variant::SetInteger(const char16_t* text) {
    // A null or empty text sets 0 rather than leaving the old value or clearing the type.
    if (text == nullptr || text[0] == 0)
        return Set(0);
    const Ze_AString narrow(text, -1, 0);
    const char* chars = narrow;
    // Only digits count here: "true" gives 0, unlike in ToInteger on a STRING value. The fallback
    // to "" is there because strtoll must not be given a null pointer.
    return Set(DecimalInteger(chars != nullptr ? chars : ""));
}

Ze_Variant& Ze_Variant::SetDouble(const char16_t* text) {
    if (text == nullptr || text[0] == 0)
        return Set(0.0);
    return Set(Ze_WString(text).ToDouble());
}

Ze_Variant& Ze_Variant::SetCurrency(int units, int fraction) {
    return Set(Ze_Currency(units, fraction));
}

Ze_Variant& Ze_Variant::SetCurrency(double value) {
    return Set(Ze_Currency(value));
}

Ze_Variant& Ze_Variant::SetCurrency(const char16_t* text) {
    // Parsed directly from the characters, as in ChangeType, and without the null or empty check
    // that SetInteger and SetDouble make first.
    return Set(Ze_Currency(text));
}

Ze_Variant& Ze_Variant::SetDate(const Ze_WString& text) {
    // The text is parsed into a local date before Set clears this value, so text may be the string
    // held here.
    Ze_DateTime date;
    date.SetDateTime(text);
    return Set(date);
}
