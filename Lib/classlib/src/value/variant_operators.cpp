// The script language's binary operators over values.
//
// Number types promote INTEGER -> CURRENCY -> DECIMAL (any DECIMAL makes the
// result DECIMAL); 32-bit integer results wrap. A STRING never counts as a
// number here. Every operator computes its result before setting it, so the
// result may be one of the operands.
#include "value/value_cast.h"
#include "value/variant_array.h"
#include "value/variant_object.h"
#include "ze_text.h"
#include "ze_variant.h"

using ze_value::ObjectValue;

namespace {

// Both tags are treated alike by the operators below: they stand for a missing operand.
bool IsEmptyOrNull(const Ze_Variant& v) {
    return v.vt == ZE_VT_EMPTY || v.vt == ZE_VT_NULL;
}

bool IsNumber(const Ze_Variant& v) {
    return v.vt == ZE_VT_INTEGER || v.vt == ZE_VT_DECIMAL || v.vt == ZE_VT_CURRENCY;
}

bool IsDateOrNumber(const Ze_Variant& v) {
    return IsNumber(v) || v.vt == ZE_VT_DATE;
}

// Empty, null, STRING, or a date or number: a value that can join text.
bool IsPlain(const Ze_Variant& v) {
    return IsEmptyOrNull(v) || v.vt == ZE_VT_STRING || IsDateOrNumber(v);
}

// The common type of two numbers.
unsigned short Promoted(const Ze_Variant& a, const Ze_Variant& b) {
    if (a.vt == b.vt)
        return a.vt;
    if (a.vt == ZE_VT_DECIMAL || b.vt == ZE_VT_DECIMAL)
        return ZE_VT_DECIMAL;
    return ZE_VT_CURRENCY;
}

// An operand after an object has been replaced by its value. For a
// non-object, Get() is the operand itself.
class Operand {
public:
    // Keeps a pointer to v or to its own m_read, so v must outlive the operand, and an operand
    // must not be copied: the copy would point into the original.
    explicit Operand(const Ze_Variant& v) : m_value(&v) {
        if (v.vt == ZE_VT_OBJECT) {
            m_state = ze_value::ReadObjectValue(v, m_read);
            m_value = &m_read;  // empty when there was nothing to read
        }
    }

    // After an object without a value, or one that is gone, this is an empty value, which the
    // operators then treat as a missing operand.
    const Ze_Variant& Get() const { return *m_value; }
    // An object without default property (or a null object).
    bool HasNoValue() const { return m_state == ObjectValue::None; }
    // Stand for the object itself when it has no value.
    void KeepObject(const Ze_Variant& original) {
        // Without this call the operand stays empty. After a failed read nothing changes, since
        // that state is Failed and not None.
        if (HasNoValue())
            m_value = &original;
    }

private:
    const Ze_Variant* m_value;
    Ze_Variant m_read;
    // Starts as Read so that HasNoValue is false for operands that are not objects.
    ObjectValue m_state = ObjectValue::Read;
};

// Both operands must be numbers. They are converted to the common type before the operation:
// INTEGER 2 and DECIMAL 0.5 go through doubleOp as 2.0 and 0.5, so adding them gives DECIMAL 2.5.
template <class IntOp, class DoubleOp, class CurrencyOp>
void NumberOp(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result, IntOp intOp, DoubleOp doubleOp,
              CurrencyOp currencyOp) {
    switch (Promoted(a, b)) {
    case ZE_VT_INTEGER: result.Set(intOp(a.ToInteger(), b.ToInteger())); break;
    case ZE_VT_DECIMAL: result.Set(doubleOp(a.ToDouble(), b.ToDouble())); break;
    default: result.Set(currencyOp(a.ToCurrency(), b.ToCurrency())); break;
    }
}

// The order of the branches carries the rules. A missing operand is dealt with first, so empty
// plus an array is that array, not a list with an empty item in front. What no earlier branch
// claims is joined as text, so STRING "5" plus INTEGER 1 gives "51".
void Add(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result) {
    if (IsEmptyOrNull(a) && IsEmptyOrNull(b)) {
        result.Clear();
    } else if (IsEmptyOrNull(a)) {
        result.Set(b);
    } else if (IsEmptyOrNull(b)) {
        result.Set(a);
    } else if (a.vt == ZE_VT_DATE && IsNumber(b)) {
        // The number is taken as a time span and the result stays a DATE, whichever side the date
        // is on.
        result.Set(a.ToDateTime() + Ze_DateTimeSpan(b.ToDouble()));
    } else if (IsNumber(a) && b.vt == ZE_VT_DATE) {
        result.Set(b.ToDateTime() + Ze_DateTimeSpan(a.ToDouble()));
    } else if (a.vt == ZE_VT_STRING && b.vt == ZE_VT_STRING) {
        Var_Cat(a, b, result);
    } else if (IsNumber(a) && IsNumber(b)) {
        NumberOp(
            a, b, result, ze_value::WrapAdd, [](double x, double y) { return x + y; },
            [](const Ze_Currency& x, const Ze_Currency& y) { return x + y; });
    } else if (a.vt == ZE_VT_ARRAY || b.vt == ZE_VT_ARRAY) {
        // a's items (or a) followed by b's items (or b); items are shared.
        Ze_VariantList items;
        if (a.vt == ZE_VT_ARRAY)
            items.Assign(a.GetConstArray());
        else
            items.Add(a);
        // The items are gathered in a local list and set last, because result may be a or b and
        // both arrays are still being read here.
        if (b.vt == ZE_VT_ARRAY)
            ze_value::AppendItems(items, *b.GetConstArray());
        else
            items.Add(b);
        result.Set(items);
    } else if (a.vt == ZE_VT_BINARY && b.vt == ZE_VT_BINARY) {
        Ze_Buffer bytes(*a.GetConstBinary());
        const Ze_Buffer& tail = *b.GetConstBinary();
        bytes.Append(tail.GetPtr(0), tail.GetLength());
        result.SetBinary(bytes);
    } else if (!IsPlain(a) && !IsPlain(b)) {
        // Two operands that cannot join text, such as BINARY with an object that has no value,
        // give empty. If only one of them is plain, the text branch below takes them.
        result.Clear();
    } else {
        // Text joining, also DATE with DATE.
        Var_Cat(a, b, result);
    }
}

// STRING operands give empty here, unlike in Add, as do arrays, binaries and objects. A missing a
// counts as zero, a missing b leaves a as it is.
void Sub(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result) {
    if (!IsPlain(a) || !IsPlain(b) || a.vt == ZE_VT_STRING || b.vt == ZE_VT_STRING ||
        (IsEmptyOrNull(a) && IsEmptyOrNull(b))) {
        result.Clear();
    } else if (IsEmptyOrNull(a)) {
        // The negation of b.
        switch (b.vt) {
        case ZE_VT_INTEGER: result.Set(ze_value::WrapNeg(b.ToInteger())); break;
        case ZE_VT_DECIMAL: result.Set(-b.ToDouble()); break;
        case ZE_VT_CURRENCY: result.Set(-*b.GetConstCurrency()); break;
        default:  // DATE
            // The negated date leaves the DATE type and becomes a CURRENCY.
            result.Set(-b.ToCurrency());
            break;
        }
    } else if (IsEmptyOrNull(b)) {
        result.Set(a);
    } else if (a.vt == ZE_VT_DATE) {
        // Also takes DATE minus DATE: b is then read as a span through its double, and the result
        // is again a DATE.
        result.Set(a.ToDateTime() - Ze_DateTimeSpan(b.ToDouble()));
    } else if (b.vt != ZE_VT_DATE) {
        NumberOp(
            a, b, result, ze_value::WrapSub, [](double x, double y) { return x - y; },
            [](const Ze_Currency& x, const Ze_Currency& y) { return x - y; });
    } else if (a.vt == ZE_VT_INTEGER) {
        // From here on b is a DATE and a is a number, and the result takes the type of a.
        result.Set(ze_value::WrapSub(a.ToInteger(), b.ToInteger()));
    } else if (a.vt == ZE_VT_DECIMAL) {
        result.Set(a.ToDouble() - b.ToDouble());
    } else {  // CURRENCY minus DATE
        result.Set(a.ToCurrency() - b.ToCurrency());
    }
}

// CURRENCY times CURRENCY: whole amounts multiply as integers, otherwise
// the product is a DECIMAL.
void MulCurrencies(const Ze_Currency& a, const Ze_Currency& b, Ze_Variant& result) {
    if (a.IsInt() && b.IsInt())
        result.Set(a > b ? a * b.ToInteger() : b * a.ToInteger());
    else if (b.IsInt())
        result.Set(a * b.ToInteger());
    else if (a.IsInt())
        result.Set(b * a.ToInteger());
    else
        result.Set(a.ToDouble() * b.ToDouble());
}

// A missing operand gives empty rather than counting as zero or one. Pairs with a DECIMAL or a
// DATE fall to the last branch and give a DECIMAL.
void Mul(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result) {
    if (!IsDateOrNumber(a) || !IsDateOrNumber(b)) {
        result.Clear();
    } else if (a.vt == ZE_VT_INTEGER && b.vt == ZE_VT_INTEGER) {
        result.Set(ze_value::WrapMul(a.ToInteger(), b.ToInteger()));
    } else if (a.vt == ZE_VT_CURRENCY && b.vt == ZE_VT_CURRENCY) {
        MulCurrencies(a.ToCurrency(), b.ToCurrency(), result);
    } else if (a.vt == ZE_VT_CURRENCY && b.vt == ZE_VT_INTEGER) {
        result.Set(a.ToCurrency() * b.ToInteger());
    } else if (a.vt == ZE_VT_INTEGER && b.vt == ZE_VT_CURRENCY) {
        result.Set(b.ToCurrency() * a.ToInteger());
    } else {
        result.Set(a.ToDouble() * b.ToDouble());
    }
}

// The quotient is a DECIMAL even for two integers: 7 by 2 gives 3.5.
void Div(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result) {
    if (!IsDateOrNumber(a) || !IsDateOrNumber(b)) {
        result.Clear();
        return;
    }
    const double divisor = b.ToDouble();
    // Divisors this close to zero count as zero, and the result is empty instead of an infinity or
    // a huge number.
    if (divisor > -1e-15 && divisor < 1e-15) {
        result.Clear();
        return;
    }
    result.Set(a.ToDouble() / divisor);
}

void Mod(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result) {
    if (!IsDateOrNumber(a) || !IsDateOrNumber(b)) {
        result.Clear();
        return;
    }
    // Both operands are reduced to integers first, so the zero test must look at the converted
    // divisor, not at the original value. The remainder takes the sign of a: -7 by 3 gives -1.
    const int divisor = b.ToInteger();
    if (divisor == 0) {
        result.Clear();
        return;
    }
    // The remainder by -1 is 0; computing it would trap for INT32_MIN.
    result.Set(divisor == -1 ? 0 : a.ToInteger() % divisor);
}

// The outcome of a comparison: -1, 0 or 1, or nothing to compare.
enum class Order { Less, Equal, Greater, None };

template <class T>
Order OrderOf(const T& difference) {
    return difference < 0 ? Order::Less : (difference > 0 ? Order::Greater : Order::Equal);
}

// The operands had different tags before objects were replaced by their values, so they may well
// have the same tag here, for example a STRING property against a STRING.
Order CompareDifferentTags(const Ze_Variant& a, const Ze_Variant& b) {
    if (IsEmptyOrNull(a) || IsEmptyOrNull(b))
        return IsEmptyOrNull(a) && IsEmptyOrNull(b) ? Order::Equal : Order::None;
    if (a.vt == ZE_VT_STRING && b.vt == ZE_VT_STRING)
        return OrderOf(ze_strcmpW(*a.GetConstStr(), *b.GetConstStr()));
    if (IsDateOrNumber(a) && IsDateOrNumber(b)) {
        const double x = a.ToDouble();
        const double y = b.ToDouble();
        return x < y ? Order::Less : (x > y ? Order::Greater : Order::Equal);
    }
    if (!IsPlain(a) || !IsPlain(b))
        return Order::None;
    // A number against a STRING is compared as text: INTEGER 10 against "9" is Less, because "1"
    // sorts before "9".
    return OrderOf(ze_strcmpW(a.ToString(), b.ToString()));
}

int Holds(Order order, short op) {
    switch (order) {
    case Order::Less: return op == ZE_OP_LT || op == ZE_OP_LE ? 1 : 0;
    case Order::Greater: return op == ZE_OP_GT || op == ZE_OP_GE ? 1 : 0;
    case Order::Equal: return op == ZE_OP_EQ || op == ZE_OP_GE || op == ZE_OP_LE ? 1 : 0;
    // With nothing to compare no operator holds, not even equality.
    default: return 0;
    }
}

// The only true text is "true", in any letter case; the STRING "1" is false, while the INTEGER 1
// is true.
bool IsTrue(const Ze_Variant& v) {
    if (v.vt == ZE_VT_STRING)
        return ze_stricmpW(*v.GetConstStr(), u"true") == 0;
    return v.ToInteger() != 0;
}

}  // namespace

void Var_Add(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result) {
    Operand x(a);
    Operand y(b);
    // Objects without a value stay objects in an addition, so that they can become items of an
    // array; in the other arithmetic operators they count as empty.
    x.KeepObject(a);
    y.KeepObject(b);
    Add(x.Get(), y.Get(), result);
}

void Var_Sub(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result) {
    Operand x(a);
    Operand y(b);
    // Subtracting an object without a value returns a untouched, whatever its type. Passed on to
    // Sub, a STRING a would be cleared instead.
    if (a.vt != ZE_VT_OBJECT && y.HasNoValue() && b.vt == ZE_VT_OBJECT) {
        result.Set(a);
        return;
    }
    Sub(x.Get(), y.Get(), result);
}

void Var_Mul(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result) {
    const Operand x(a);
    const Operand y(b);
    Mul(x.Get(), y.Get(), result);
}

void Var_Div(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result) {
    const Operand x(a);
    const Operand y(b);
    Div(x.Get(), y.Get(), result);
}

void Var_Mod(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result) {
    const Operand x(a);
    const Operand y(b);
    Mod(x.Get(), y.Get(), result);
}

// The text is complete before result is set, so result may be a or b. Objects go straight to
// ToString here, not through Operand.
void Var_Cat(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result) {
    Ze_WString text = a.ToString();
    text += b.ToString();
    result.Set(text);
}

int Var_Cmp(const Ze_Variant& a, const Ze_Variant& b, short op) {
    if (IsEmptyOrNull(a) && IsEmptyOrNull(b))
        return Holds(Order::Equal, op);
    // One missing side makes every operator answer 0; an object on the other side is not read.
    if (IsEmptyOrNull(a) || IsEmptyOrNull(b))
        return 0;
    // Two objects are compared as objects here, without reading their default properties. Past
    // this line at most one operand is an object.
    if (a.vt == b.vt)
        return Holds(OrderOf(a.Compare(b)), op);
    const Operand x(a);
    const Operand y(b);
    return Holds(CompareDifferentTags(x.Get(), y.Get()), op);
}

int Var_AndOr(const Ze_Variant& a, const Ze_Variant& b, short op) {
    const bool x = IsTrue(a);
    const bool y = IsTrue(b);
    // Any op other than ZE_OP_AND is taken as OR.
    return (op == ZE_OP_AND ? x && y : x || y) ? 1 : 0;
}
