// Statement operands: learning a lone literal or a lone variable name from
// the evaluator's run, and reading it again without the evaluator.
#include "script_operand.h"

#include "expr/eval_nesting.h"
#include "expr/expr_runner.h"
#include "ze_exprobjinfo.h"

namespace {

bool IsLiteral(unsigned short code) {
    return code == ZE_EXPR_CONSTANT || code == ZE_EXPR_STRING || code == ZE_EXPR_INTEGER || code == ZE_EXPR_DECIMAL;
}

}  // namespace

void Ze_ScriptOperand::Reset() noexcept {
    m_kind = Kind::Unknown;
    m_serial = -1;
    m_variable = nullptr;
    m_literal.Clear();
}

void Ze_ScriptOperand::Learn(const Ze_Expr& expr, const Ze_ExprContext* ctx, const Ze_Variant& value,
                             const Ze_Result& r) {
    if (m_kind == Kind::Literal || m_kind == Kind::None || !expr.IsParsed())
        return;
    if (r.GetLastCode() != 0 || r.GetMessageList() != nullptr || expr.IsArrayLiteral()) {
        // Learnt from a clean run only; an array literal never.
        if (expr.IsArrayLiteral())
            m_kind = Kind::None;
        return;
    }
    const Ze_ExprOpList& ops = expr.GetOpList();
    const Ze_ExprOp* first = ops.GetItem(0);
    const Ze_ExprOp* end = ops.GetItem(1);
    if (ops.Count() != 2 || first == nullptr || end == nullptr || end->opcode != ZE_EXPR_END ||
        (!IsLiteral(first->opcode) && first->opcode != ZE_EXPR_NAME)) {
        LearnChain(ops, ctx);
        return;
    }
    if (IsLiteral(first->opcode)) {
        m_literal = value;
        m_kind = Kind::Literal;
        return;
    }
    // The name's resolution, as the evaluator keeps it for ctx.
    const Ze_ExprObjInfo* cache = first->PeekCache();
    m_kind = Kind::Unknown;
    if (ctx == nullptr || cache == nullptr || cache->GetKind() != ZE_OBJ_VARIABLE)
        return;
    const Ze_ExprObjVar& var = cache->GetConstObjVar();
    if (var.variable == nullptr || var.context == nullptr)
        return;
    m_kind = Kind::Variable;
    m_serial = ctx->GetSerial();
    m_variable = var.variable;
}

void Ze_ScriptOperand::LearnChain(const Ze_ExprOpList& ops, const Ze_ExprContext* ctx) {
    switch (m_chain.Learn(ops)) {
    case Ze_ScriptChain::Shape::Chain:
        m_kind = ctx != nullptr ? Kind::Chain : Kind::Unknown;
        m_serial = ctx != nullptr ? ctx->GetSerial() : -1;
        break;
    case Ze_ScriptChain::Shape::Unresolved: m_kind = Kind::Unknown; break;
    case Ze_ScriptChain::Shape::Other: m_kind = Kind::None; break;
    }
}

Ze_Result Ze_ScriptOperand::Eval(Ze_Expr& expr, Ze_ExprContext* ctx, Ze_Variant& out, bool admit) {
    // Reading has no effect of its own, so the value may be read before the
    // nesting is admitted; a refused admission clears it again.
    if (m_kind != Kind::Unknown && m_kind != Kind::None && Read(ctx, out)) {
        if (!admit)
            return Ze_Result();
        const Ze_EvalNesting nesting(Ze_EvalNesting::Kind::Evaluation);
        if (Ze_Result r = nesting.Admit(ctx, expr.GetExpr()); r.GetLastCode() != 0) {
            out.Clear();
            return r;
        }
        return Ze_Result();
    }
    Ze_Result r = Ze_ExprRunner::Exec(expr, ctx, out);
    Learn(expr, ctx, out, r);
    return r;
}
