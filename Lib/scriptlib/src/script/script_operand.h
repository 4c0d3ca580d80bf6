// What a statement learns about one of its expressions from the evaluator,
// so that a later pass can skip the evaluation: a lone literal's value, the
// variable a lone name resolved to, or a short chain of numbers and such
// variables (script_operand_chain.h). The variables are the ones the
// evaluator itself keeps in the expression's cache for the context it last
// ran in, and are used under the same rule: only while that same context
// (its serial) evaluates the expression again. Anything else, and every
// first evaluation in a context, runs through the evaluator.
#pragma once

#include "script_operand_chain.h"
#include "ze_expr.h"
#include "ze_exprcontext.h"
#include "ze_variable.h"

class Ze_ScriptOperand {
public:
    Ze_ScriptOperand() noexcept = default;
    // A copy learns afresh.
    Ze_ScriptOperand(const Ze_ScriptOperand&) noexcept {}
    Ze_ScriptOperand& operator=(const Ze_ScriptOperand&) noexcept {
        Reset();
        return *this;
    }
    void Reset() noexcept;

    // The value without evaluating expr, when what was learnt still holds
    // in ctx; false otherwise (out untouched). The caller admits the
    // evaluation's nesting as the evaluator would.
    bool Read(Ze_ExprContext* ctx, Ze_Variant& out) const {
        if (m_kind == Kind::Literal) {
            out.Set(m_literal);
            return true;
        }
        if (ctx == nullptr || ctx->GetSerial() != m_serial)
            return false;
        if (m_kind == Kind::Variable) {
            out.Set(m_variable->Var());
            return true;
        }
        return m_kind == Kind::Chain && m_chain.Read(ctx, out);
    }
    // Learns from an evaluation of expr in ctx that gave value.
    void Learn(const Ze_Expr& expr, const Ze_ExprContext* ctx, const Ze_Variant& value, const Ze_Result& r);

    // Evaluates expr in ctx, by what was learnt when it holds, else by the
    // evaluator (learning from it). admit: whether a read without the
    // evaluator admits the nesting itself (false when the caller has just
    // admitted at this depth).
    Ze_Result Eval(Ze_Expr& expr, Ze_ExprContext* ctx, Ze_Variant& out, bool admit);

private:
    void LearnChain(const Ze_ExprOpList& ops, const Ze_ExprContext* ctx);

    enum class Kind : unsigned char { Unknown, Literal, Variable, Chain, None };
    Kind m_kind = Kind::Unknown;
    int m_serial = -1;
    const Ze_Variable* m_variable = nullptr;
    Ze_Variant m_literal;
    Ze_ScriptChain m_chain;
};
