// Binary operators on two numbers: two INTEGERs wrap modulo 2^32, anything
// with a DECIMAL is computed in doubles, a division always gives a DECIMAL,
// a division or remainder by zero gives an empty value, and comparisons
// give INTEGER 1 or 0.
#include "expr_number_ops.h"

#include <cstdint>

#include "ze_exprop.h"

namespace {

using Kind = Ze_ExprNumber::Kind;

int Wrap(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// -1, 0 or 1.
template <class T>
int Order(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool Compared(unsigned short cur, int order, Ze_ExprNumber& out) {
    int truth = 0;
    switch (cur) {
    case ZE_EXPR_EQ: truth = order == 0; break;
    case ZE_EXPR_NE: truth = order != 0; break;
    case ZE_EXPR_GT: truth = order > 0; break;
    case ZE_EXPR_GE: truth = order >= 0; break;
    case ZE_EXPR_LT: truth = order < 0; break;
    case ZE_EXPR_LE: truth = order <= 0; break;
    default: return false;
    }
    out = Ze_ExprNumber::Of(truth);
    return true;
}

bool Divided(double a, double divisor, Ze_ExprNumber& out) {
    if (divisor > -1e-15 && divisor < 1e-15)
        out = Ze_ExprNumber();
    else
        out = Ze_ExprNumber::Of(a / divisor);
    return true;
}

bool CombineIntegers(unsigned short cur, int a, int b, Ze_ExprNumber& out) {
    switch (cur) {
    case ZE_EXPR_ADD: out = Ze_ExprNumber::Of(Wrap(std::int64_t{a} + b)); return true;
    case ZE_EXPR_SUB: out = Ze_ExprNumber::Of(Wrap(std::int64_t{a} - b)); return true;
    case ZE_EXPR_MUL: out = Ze_ExprNumber::Of(Wrap(std::int64_t{a} * b)); return true;
    case ZE_EXPR_DIV: return Divided(a, b, out);
    case ZE_EXPR_MOD:
        if (b == 0)
            out = Ze_ExprNumber();
        else
            out = Ze_ExprNumber::Of(b == -1 ? 0 : a % b);  // INT32_MIN % -1 would trap
        return true;
    default: return Compared(cur, Order(a, b), out);
    }
}

bool CombineDecimals(unsigned short cur, double a, double b, Ze_ExprNumber& out) {
    switch (cur) {
    case ZE_EXPR_ADD: out = Ze_ExprNumber::Of(a + b); return true;
    case ZE_EXPR_SUB: out = Ze_ExprNumber::Of(a - b); return true;
    case ZE_EXPR_MUL: out = Ze_ExprNumber::Of(a * b); return true;
    case ZE_EXPR_DIV: return Divided(a, b, out);
    case ZE_EXPR_MOD: return false;  // the operands' integer parts: the value operator's rule
    default: return Compared(cur, Order(a, b), out);
    }
}

}  // namespace

bool ze_expr::CombineNumbers(unsigned short cur, const Ze_ExprNumber& left, const Ze_ExprNumber& right,
                             Ze_ExprNumber& out) {
    if (left.kind == Kind::Integer && right.kind == Kind::Integer)
        return CombineIntegers(cur, left.integer, right.integer, out);
    return CombineDecimals(cur, left.AsDouble(), right.AsDouble(), out);
}

bool ze_expr::CombineIntegerTruths(unsigned short cur, const Ze_ExprNumber& left, const Ze_ExprNumber& right,
                                   Ze_ExprNumber& out) {
    if (left.kind != Kind::Integer || right.kind != Kind::Integer)
        return false;
    const bool x = left.integer != 0;
    const bool y = right.integer != 0;
    switch (cur) {
    case ZE_EXPR_AND: out = Ze_ExprNumber::Of((x && y) ? 1 : 0); return true;
    case ZE_EXPR_OR: out = Ze_ExprNumber::Of((x || y) ? 1 : 0); return true;
    default: return false;
    }
}

bool ze_expr::ReadNumber(const Ze_Variant& v, Ze_ExprNumber& n) {
    if (v.vt == ZE_VT_INTEGER) {
        n = Ze_ExprNumber::Of(v.ToInteger());
        return true;
    }
    if (v.vt == ZE_VT_DECIMAL) {
        n = Ze_ExprNumber::Of(v.ToDouble());
        return true;
    }
    return false;
}

void ze_expr::WriteNumber(const Ze_ExprNumber& n, Ze_Variant& out) {
    switch (n.kind) {
    case Kind::Integer: out.Set(n.integer); break;
    case Kind::Decimal: out.Set(n.decimal); break;
    case Kind::Empty: out.Clear(); break;
    }
}

bool ze_expr::CombineNumbers(unsigned short cur, const Ze_Variant& left, const Ze_Variant& right, Ze_Variant& out) {
    Ze_ExprNumber a;
    Ze_ExprNumber b;
    if (!ReadNumber(left, a) || !ReadNumber(right, b))
        return false;
    Ze_ExprNumber result;
    if (!CombineNumbers(cur, a, b, result))
        return false;
    WriteNumber(result, out);
    return true;
}
