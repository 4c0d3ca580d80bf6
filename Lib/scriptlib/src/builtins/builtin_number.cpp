// Built-in number functions.
#include <climits>
#include <cmath>

#include "builtin_funcs.h"
#include "ze_text.h"
#include "ze_util.h"

namespace ze_builtins {

namespace {

// Reads argument k as a double. A null list is fine, since Arg then supplies the shared null
// variant.
double X(const Ze_VariantList* args, int k = 0) {
    return Arg(args, k).ToDouble();
}

// Without an argument fn is not called and the result is 0.0, so cos() gives 0 and not the cosine
// of 0. What fn returns is stored as it comes, including NaN for a value outside its domain, such
// as sqrt(-1).
Ze_Result Unary(const Ze_VariantList* args, Ze_Variant& ret, double (*fn)(double)) {
    ret.Set(ArgCount(args) < 1 ? 0.0 : fn(X(args)));
    return Ze_Result();
}

Ze_Result BinaryFn(const Ze_VariantList* args, Ze_Variant& ret, double (*fn)(double, double)) {
    // Both arguments are required: pow(2) gives 0.0 without calling fn.
    ret.Set(ArgCount(args) < 2 ? 0.0 : fn(X(args, 0), X(args, 1)));
    return Ze_Result();
}

// Cuts x after d decimals of its text; round first moves it half a unit
// away from zero.
Ze_Result Cut(const Ze_VariantList* args, Ze_Variant& ret, bool round) {
    double x = X(args);
    int d = Arg(args, 1).ToInteger();
    // Negative decimals count as 0; there is no rounding to tens or hundreds.
    if (d < 0)
        d = 0;
    if (round) {
        // h becomes half a unit of the last kept decimal: for d = 2 it goes 0.5, 0.05, 0.005.
        // Rounding 1.237 then gives 1.242, which the cut below turns into 1.24.
        double h = 0.5;
        for (int k = 0; k < d; ++k)
            h *= 0.1;
        // The half moves away from zero on either side, so -1.237 becomes -1.242 and ends as
        // -1.24, mirroring the positive case.
        x = x < 0 ? x - h : x + h;
    }
    // The cut works on decimal digits, not by scaling, so it depends on how many decimals ToString
    // writes.
    Ze_WString t = Ze_Variant(x).ToString();
    const int p = t.Find(u'.');
    // Cuts only when the text has a point and more than d decimals. The sum is made in long long
    // because a huge d from a script would overflow int.
    if (p >= 1 && static_cast<long long>(p) + d + 1 < t.GetLength()) {
        // Keeps the p units before the point, the point and d decimals: 4 units for "1.242" with p
        // = 1 and d = 2.
        t = t.Left(d == 0 ? p + 1 : p + d + 1);
        ret.Set(t.IsEmpty() ? 0.0 : t.ToDouble());
    } else {
        ret.Set(x);
    }
    return Ze_Result();
}

// Common body of Greatest and Least. The current best is the left operand, so ZE_OP_LT replaces it
// when it is less than the next argument and finds the greatest; ZE_OP_GT finds the least.
Ze_Result Extreme(const Ze_VariantList* args, Ze_Variant& ret, short replaceWhen) {
    const int n = ArgCount(args);
    if (n < 1)
        return Ze_Result();
    int best = 0;
    for (int k = 1; k < n; ++k) {
        // Both operators used are strict, so the first of equal arguments stays: for greatest(3,
        // 7, 7) best goes from 0 to 1 and remains there.
        if (Var_Cmp(Arg(args, best), Arg(args, k), replaceWhen))
            best = k;
    }
    // The winner is returned as it was passed, with its own type.
    ret.Set(Arg(args, best));
    return Ze_Result();
}

}  // namespace

Ze_Result Abs(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const Ze_Variant& x = Arg(args, 0);
    // Integers stay integers; everything else becomes a double.
    if (x.vt == ZE_VT_INTEGER) {
        const int v = x.ToInteger();
        // INT_MIN has no positive counterpart in int and negating it is undefined, so it is
        // returned unchanged and still negative.
        ret.Set(v == INT_MIN ? v : (v < 0 ? -v : v));
    } else {
        ret.Set(std::fabs(x.ToDouble()));
    }
    return Ze_Result();
}

Ze_Result Acos(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return Unary(a, r, std::acos);
}
Ze_Result Asin(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return Unary(a, r, std::asin);
}
Ze_Result Atan(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return Unary(a, r, std::atan);
}
Ze_Result Cos(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return Unary(a, r, std::cos);
}
Ze_Result Sin(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return Unary(a, r, std::sin);
}
Ze_Result Tan(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return Unary(a, r, std::tan);
}
Ze_Result Exp(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return Unary(a, r, std::exp);
}
Ze_Result Log(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return Unary(a, r, std::log);
}
Ze_Result Sqrt(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return Unary(a, r, std::sqrt);
}
Ze_Result Ceil(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return Unary(a, r, std::ceil);
}
Ze_Result Floor(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return Unary(a, r, std::floor);
}
Ze_Result Atan2(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return BinaryFn(a, r, std::atan2);
}
Ze_Result Pow(Ze_ExprContext*, const Ze_VariantList* a, Ze_Variant& r) {
    return BinaryFn(a, r, std::pow);
}

Ze_Result Round(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return Cut(args, ret, true);
}

Ze_Result Truncate(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return Cut(args, ret, false);
}

// The upper bound of random() called without one.
constexpr int kRandomDefaultHigh = 65536;

Ze_Result Random(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const int n = ArgCount(args);
    // A single argument sets the lower bound, not the upper: random(10) passes 10 and 65536.
    const int lo = n >= 1 ? Arg(args, 0).ToInteger() : 0;
    const int hi = n >= 2 ? Arg(args, 1).ToInteger() : kRandomDefaultHigh;
    ret.Set(ze_random(lo, hi));
    return Ze_Result();
}

Ze_Result Greatest(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return Extreme(args, ret, ZE_OP_LT);
}

Ze_Result Least(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return Extreme(args, ret, ZE_OP_GT);
}

Ze_Result ParseInt(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    // There is no count check, so a number is set even for a call without arguments.
    ret.Set(Arg(args, 0).ToInteger());
    return Ze_Result();
}

Ze_Result ParseFloat(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    ret.Set(X(args));
    return Ze_Result();
}

Ze_Result ParseCurrency(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        ret.Set(0.0);
    else
        ret.Set(Arg(args, 0).ToCurrency());
    return Ze_Result();
}

Ze_Result Currency(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const Ze_Variant& x = Arg(args, 0);
    Ze_Currency value;
    switch (x.vt) {
    // A currency is copied directly, with no detour through double or text that could change its
    // digits.
    case ZE_VT_CURRENCY: value = *x.GetConstCurrency(); break;
    case ZE_VT_INTEGER: value = x.ToInteger(); break;
    case ZE_VT_DECIMAL: value = x.ToDouble(); break;
    case ZE_VT_EMPTY:
        // An empty variant can mean two things here: with no argument at all value keeps its
        // default, while an empty argument that was passed is read through its text like other
        // types.
        if (ArgCount(args) < 1)
            break;
        [[fallthrough]];
    default: value.SetCurrency(static_cast<const char16_t*>(x.ToString())); break;
    }
    ret.Set(value);
    return Ze_Result();
}

Ze_Result NumFormat(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1) {
        // The result is text here too, as with a formatted number.
        ret.Set(u"0", -1);
        return Ze_Result();
    }
    Ze_WString text;
    text.NumFormat(X(args), 1, Arg(args, 1).ToInteger());
    ret.Set(text);
    return Ze_Result();
}

// Numbers pass through unchanged and text is stripped and converted. Other types, currency among
// them, leave ret empty.
Ze_Result StripNum(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const Ze_Variant& x = Arg(args, 0);
    if (x.vt == ZE_VT_INTEGER || x.vt == ZE_VT_DECIMAL) {
        ret.Set(x);
    } else if (x.vt == ZE_VT_STRING) {
        Ze_WString s = *x.GetConstStr();
        // An empty text stays an empty text; one that becomes empty through the packing below
        // gives 0.0 instead.
        if (s.IsEmpty()) {
            ret.Set(u"", 0);
            return Ze_Result();
        }
        // ze_packstrW works inside the string's own buffer, so FreeExtra has to take its return
        // value before s is read again.
        if (char16_t* buffer = s.GetSafeBuffer(-1); buffer != nullptr)
            s.FreeExtra(ze_packstrW(buffer, u",$\\"));
        ret.Set(s.IsEmpty() ? 0.0 : s.ToDouble());
    }
    return Ze_Result();
}

Ze_Result Type(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    ret.Set(Arg(args, 0).GetTypeString(), -1);
    return Ze_Result();
}

Ze_Result IsValid(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const Ze_Variant& x = Arg(args, 0);
    // Anything that is not an object answers 0 and is not an error.
    ret.Set(x.vt == ZE_VT_OBJECT ? x.GetConstObject()->IsValid() : 0);
    return Ze_Result();
}

Ze_Result Array(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (args == nullptr)
        return Ze_Result();
    Ze_VariantList items;
    const int n = Arg(args, 0).ToInteger();
    // A count of 0 or less gives an array without items. Larger ones are capped at 0x100000, so
    // asking for 2000000 yields 1048576 items.
    if (n > 0)
        items.AllocItems(n < kMaxBuiltLength ? n : kMaxBuiltLength);
    ret.Set(items);
    return Ze_Result();
}

}  // namespace ze_builtins
