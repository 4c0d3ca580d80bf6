// Binary operators on two numbers (INTEGER or DECIMAL), done in place the
// way the value operators do them: the operators the evaluator applies most
// often skip the general value code's operand and type handling. The rules
// work on numbers held inline (Ze_ExprNumber), so that a caller keeping its
// own numbers needs no value object; the Ze_Variant form reads and writes
// through them. The rules are inline: the plain run applies them to numbers
// it keeps in registers.
//
// Two INTEGERs wrap modulo 2^32, anything with a DECIMAL is computed in
// doubles, a division always gives a DECIMAL, a division or remainder by
// zero gives an empty value, and comparisons give INTEGER 1 or 0.
#pragma once

#include <cstdint>

#include "ze_exprop.h"
#include "ze_variant.h"

// A number held inline, or the empty value a division by zero gives: a
// kind and one 8-byte payload, written and read field by field.
struct Ze_ExprNumber {
    enum class Kind : unsigned char { Empty, Integer, Decimal };
    Kind kind;
    union {
        int integer;
        double decimal;
    };

    constexpr Ze_ExprNumber() noexcept : kind(Kind::Empty), decimal(0) {}
    static Ze_ExprNumber Of(int i) noexcept {
        Ze_ExprNumber n;
        n.kind = Kind::Integer;
        n.integer = i;
        return n;
    }
    static Ze_ExprNumber Of(double d) noexcept {
        Ze_ExprNumber n;
        n.kind = Kind::Decimal;
        n.decimal = d;
        return n;
    }
    bool IsNumber() const noexcept { return kind != Kind::Empty; }
    double AsDouble() const noexcept { return kind == Kind::Integer ? static_cast<double>(integer) : decimal; }
};

namespace ze_expr {

namespace number_rules {

inline int Wrap(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// -1, 0 or 1.
template <class T>
inline int Order(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

inline bool Compared(unsigned short cur, int order, Ze_ExprNumber& out) {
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

inline bool Divided(double a, double divisor, Ze_ExprNumber& out) {
    if (divisor > -1e-15 && divisor < 1e-15)
        out = Ze_ExprNumber();
    else
        out = Ze_ExprNumber::Of(a / divisor);
    return true;
}

inline bool CombineIntegers(unsigned short cur, int a, int b, Ze_ExprNumber& out) {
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

inline bool CombineDecimals(unsigned short cur, double a, double b, Ze_ExprNumber& out) {
    switch (cur) {
    case ZE_EXPR_ADD: out = Ze_ExprNumber::Of(a + b); return true;
    case ZE_EXPR_SUB: out = Ze_ExprNumber::Of(a - b); return true;
    case ZE_EXPR_MUL: out = Ze_ExprNumber::Of(a * b); return true;
    case ZE_EXPR_DIV: return Divided(a, b, out);
    case ZE_EXPR_MOD: return false;  // the operands' integer parts: the value operator's rule
    default: return Compared(cur, Order(a, b), out);
    }
}

// "&&" and "||" on two truths.
inline bool CombineTruths(unsigned short cur, bool x, bool y, Ze_ExprNumber& out) {
    switch (cur) {
    case ZE_EXPR_AND: out = Ze_ExprNumber::Of((x && y) ? 1 : 0); return true;
    case ZE_EXPR_OR: out = Ze_ExprNumber::Of((x || y) ? 1 : 0); return true;
    default: return false;
    }
}

}  // namespace number_rules

// The value of the operator cur on two numbers (neither empty) when cur is
// an arithmetic or comparison operator; false (out untouched) otherwise, and
// the general value operators apply.
inline bool CombineNumbers(unsigned short cur, const Ze_ExprNumber& left, const Ze_ExprNumber& right,
                           Ze_ExprNumber& out) {
    if (left.kind == Ze_ExprNumber::Kind::Integer && right.kind == Ze_ExprNumber::Kind::Integer)
        return number_rules::CombineIntegers(cur, left.integer, right.integer, out);
    return number_rules::CombineDecimals(cur, left.AsDouble(), right.AsDouble(), out);
}

// The number v holds; false when it is no INTEGER or DECIMAL.
inline bool ReadNumber(const Ze_Variant& v, Ze_ExprNumber& n) {
    if (v.vt == ZE_VT_INTEGER) {
        n = Ze_ExprNumber::Of(v.GetInteger());
        return true;
    }
    if (v.vt == ZE_VT_DECIMAL) {
        n = Ze_ExprNumber::Of(v.GetDecimal());
        return true;
    }
    return false;
}
void WriteNumber(const Ze_ExprNumber& n, Ze_Variant& out);

// The same on values: false (out untouched) for other operands and
// operators.
bool CombineNumbers(unsigned short cur, const Ze_Variant& left, const Ze_Variant& right, Ze_Variant& out);

}  // namespace ze_expr
