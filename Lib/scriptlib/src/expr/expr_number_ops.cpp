// Binary operators on two numbers: two INTEGERs wrap modulo 2^32, anything
// with a DECIMAL is computed in doubles, a division always gives a DECIMAL,
// a division or remainder by zero gives an empty value, and comparisons
// give INTEGER 1 or 0.
#include "expr_number_ops.h"

#include <cstdint>

#include "ze_exprop.h"

namespace {

bool IsNumber(const Ze_Variant& v) {
    return v.vt == ZE_VT_INTEGER || v.vt == ZE_VT_DECIMAL;
}

int Wrap(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// -1, 0 or 1.
template <class T>
int Order(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool Compared(unsigned short cur, int order, Ze_Variant& out) {
    switch (cur) {
    case ZE_EXPR_EQ: out.Set(order == 0 ? 1 : 0); return true;
    case ZE_EXPR_NE: out.Set(order == 0 ? 0 : 1); return true;
    case ZE_EXPR_GT: out.Set(order > 0 ? 1 : 0); return true;
    case ZE_EXPR_GE: out.Set(order >= 0 ? 1 : 0); return true;
    case ZE_EXPR_LT: out.Set(order < 0 ? 1 : 0); return true;
    case ZE_EXPR_LE: out.Set(order <= 0 ? 1 : 0); return true;
    default: return false;
    }
}

bool Divided(double a, double divisor, Ze_Variant& out) {
    if (divisor > -1e-15 && divisor < 1e-15)
        out.Clear();
    else
        out.Set(a / divisor);
    return true;
}

bool CombineIntegers(unsigned short cur, int a, int b, Ze_Variant& out) {
    switch (cur) {
    case ZE_EXPR_ADD: out.Set(Wrap(std::int64_t{a} + b)); return true;
    case ZE_EXPR_SUB: out.Set(Wrap(std::int64_t{a} - b)); return true;
    case ZE_EXPR_MUL: out.Set(Wrap(std::int64_t{a} * b)); return true;
    case ZE_EXPR_DIV: return Divided(a, b, out);
    case ZE_EXPR_MOD:
        if (b == 0)
            out.Clear();
        else
            out.Set(b == -1 ? 0 : a % b);  // INT32_MIN % -1 would trap
        return true;
    default: return Compared(cur, Order(a, b), out);
    }
}

bool CombineDecimals(unsigned short cur, double a, double b, Ze_Variant& out) {
    switch (cur) {
    case ZE_EXPR_ADD: out.Set(a + b); return true;
    case ZE_EXPR_SUB: out.Set(a - b); return true;
    case ZE_EXPR_MUL: out.Set(a * b); return true;
    case ZE_EXPR_DIV: return Divided(a, b, out);
    case ZE_EXPR_MOD: return false;  // the operands' integer parts: the value operator's rule
    default: return Compared(cur, Order(a, b), out);
    }
}

}  // namespace

bool ze_expr::CombineNumbers(unsigned short cur, const Ze_Variant& left, const Ze_Variant& right, Ze_Variant& out) {
    if (!IsNumber(left) || !IsNumber(right))
        return false;
    if (left.vt == ZE_VT_INTEGER && right.vt == ZE_VT_INTEGER)
        return CombineIntegers(cur, left.ToInteger(), right.ToInteger(), out);
    return CombineDecimals(cur, left.ToDouble(), right.ToDouble(), out);
}
