// A short chain of numbers and variables joined by arithmetic and
// comparison operators that the evaluator applies left to right, such as
// "i < n", "i * 2 % 7" or "i % 64 == 0": each operator binds no tighter
// than the one before it, so the value is the first term combined with each
// following term in turn. The terms are taken from the evaluator's run of
// the expression (its literals and the variables its names resolved to), and
// the value is computed with the evaluator's own rules for two numbers.
// Whenever a term does not hold a number, or an operator has no number
// rule for what it meets, the chain gives no value and the evaluator runs.
#pragma once

#include <array>

#include "expr/expr_number_ops.h"
#include "ze_exprcontext.h"
#include "ze_exprop.h"
#include "ze_variable.h"

class Ze_ScriptChain {
public:
    // Longest chain read without the evaluator.
    static constexpr int kMaxTerms = 4;

    enum class Shape : unsigned char { Chain, Unresolved, Other };
    // Takes the terms from the operations of an expression that has just
    // run cleanly: Chain when they form such a chain, Unresolved when they
    // would but a name did not resolve to a variable, Other when they never
    // will.
    Shape Learn(const Ze_ExprOpList& ops);

    // The chain's value in ctx; false (out untouched) when a term or an
    // operator leaves it to the evaluator.
    bool Read(Ze_ExprContext* ctx, Ze_Variant& out) const;

private:
    struct Term {
        const Ze_Variable* variable = nullptr;  // null: the number
        Ze_ExprNumber number;
    };
    // Takes a term's number or variable; false when op is no term.
    static bool LearnTerm(const Ze_ExprOp& op, Term& term, Shape& shape);
    bool ReadTerm(int i, Ze_ExprNumber& n) const;

    std::array<Term, kMaxTerms> m_terms;
    std::array<unsigned short, kMaxTerms - 1> m_operators{};
    int m_count = 0;
    bool m_adds = false;  // some operator is "+"
};
