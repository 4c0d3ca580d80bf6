// Operators on two numbers done in place must give exactly what the value
// operators give, for every operator over a table of edge values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "expr/expr_number_ops.h"
#include "ze_exprop.h"

namespace {

// What the value operators give for cur, as the evaluator applies them.
Ze_Variant ByValueOperators(unsigned short cur, const Ze_Variant& a, const Ze_Variant& b) {
    // Stays empty for an operator the switch does not list.
    Ze_Variant out;
    switch (cur) {
    case ZE_EXPR_ADD: Var_Add(a, b, out); break;
    case ZE_EXPR_SUB: Var_Sub(a, b, out); break;
    case ZE_EXPR_MUL: Var_Mul(a, b, out); break;
    case ZE_EXPR_DIV: Var_Div(a, b, out); break;
    case ZE_EXPR_MOD: Var_Mod(a, b, out); break;
    case ZE_EXPR_EQ: out.Set(Var_Cmp(a, b, ZE_OP_EQ)); break;
    case ZE_EXPR_GT: out.Set(Var_Cmp(a, b, ZE_OP_GT)); break;
    case ZE_EXPR_GE: out.Set(Var_Cmp(a, b, ZE_OP_GE)); break;
    case ZE_EXPR_LT: out.Set(Var_Cmp(a, b, ZE_OP_LT)); break;
    case ZE_EXPR_LE: out.Set(Var_Cmp(a, b, ZE_OP_LE)); break;
    // Not-equal is the negated result of the equality comparison, so the two cannot disagree,
    // whatever the operands are.
    case ZE_EXPR_NE: out.Set(Var_Cmp(a, b, ZE_OP_EQ) == 0 ? 1 : 0); break;
    default: break;
    }
    return out;
}

// The type has to match before the value counts: INTEGER 7 and DECIMAL 7.0 are different results
// here. Two NaN results count as the same, which == alone would deny.
bool Same(const Ze_Variant& x, const Ze_Variant& y) {
    if (x.vt != y.vt)
        return false;
    if (x.vt == ZE_VT_DECIMAL) {
        const double a = x.ToDouble();
        const double b = y.ToDouble();
        return (std::isnan(a) && std::isnan(b)) || a == b;
    }
    // Types other than INTEGER and DECIMAL are equal by type alone, so two empty results match.
    return x.vt != ZE_VT_INTEGER || x.ToInteger() == y.ToInteger();
}

TEST(ExprNumberOps, EveryOperatorMatchesTheValueOperators) {
    // Both integer limits push sums and products out of int range, the zeros reach division and
    // modulo, and NaN reaches the comparisons. Eleven operators over 15 by 15 values make 2475
    // combinations.
    const Ze_Variant values[] = {
        Ze_Variant(0),    Ze_Variant(1),       Ze_Variant(-1),      Ze_Variant(7),     Ze_Variant(-7),
        Ze_Variant(3),    Ze_Variant(INT_MAX), Ze_Variant(INT_MIN), Ze_Variant(0.0),   Ze_Variant(2.5),
        Ze_Variant(-0.5), Ze_Variant(1e-16),   Ze_Variant(7.0),     Ze_Variant(1e300), Ze_Variant(std::nan("")),
    };
    const unsigned short operators[] = {ZE_EXPR_ADD, ZE_EXPR_SUB, ZE_EXPR_MUL, ZE_EXPR_DIV, ZE_EXPR_MOD, ZE_EXPR_EQ,
                                        ZE_EXPR_GT,  ZE_EXPR_GE,  ZE_EXPR_LT,  ZE_EXPR_LE,  ZE_EXPR_NE};
    for (unsigned short cur : operators) {
        for (const Ze_Variant& a : values) {
            for (const Ze_Variant& b : values) {
                // A string is something no operation on two numbers should leave behind, so a
                // refused call that wrote to its output is noticed.
                Ze_Variant got(u"untouched");
                // Refusing is allowed for any combination in this table; only results actually
                // delivered are compared. The test below pins down some refusals.
                if (!ze_expr::CombineNumbers(cur, a, b, got)) {
                    EXPECT_EQ(ZE_VT_STRING, got.vt) << "a refused operation leaves the value";
                    continue;
                }
                const Ze_Variant want = ByValueOperators(cur, a, b);
                EXPECT_TRUE(Same(want, got)) << std::hex << cur << std::dec << " on " << a.ToDouble() << ", "
                                             << b.ToDouble() << ": " << want.ToDouble() << " vs " << got.ToDouble();
            }
        }
    }
}

TEST(ExprNumberOps, OtherOperandsAndOperatorsAreLeftToTheValueOperators) {
    Ze_Variant out;
    // Text that looks like a number is refused too, not converted.
    EXPECT_FALSE(ze_expr::CombineNumbers(ZE_EXPR_ADD, Ze_Variant(u"1"), Ze_Variant(1), out));
    EXPECT_FALSE(ze_expr::CombineNumbers(ZE_EXPR_ADD, Ze_Variant(), Ze_Variant(1), out));
    EXPECT_FALSE(ze_expr::CombineNumbers(ZE_EXPR_AND, Ze_Variant(1), Ze_Variant(1), out));
    // Modulo with a fractional operand is refused although both operands are numbers.
    EXPECT_FALSE(ze_expr::CombineNumbers(ZE_EXPR_MOD, Ze_Variant(7.5), Ze_Variant(2), out));
}

}  // namespace
