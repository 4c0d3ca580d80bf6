// Appending a piece to an assignment target's text in place: learning the
// statement's shape from the evaluator's run, and the append itself under
// the rules the evaluator's join follows.
#include "script_append.h"

#include "expr/eval_nesting.h"
#include "expr/value_limits.h"
#include "ze_exprobjinfo.h"

namespace {

// The variable a name operation resolved to, as the evaluator keeps it.
const Ze_Variable* ResolvedVariable(const Ze_ExprOp& op) {
    const Ze_ExprObjInfo* cache = op.PeekCache();
    if (op.opcode != ZE_EXPR_NAME || cache == nullptr || cache->GetKind() != ZE_OBJ_VARIABLE)
        return nullptr;
    const Ze_ExprObjVar& var = cache->GetConstObjVar();
    return var.context != nullptr ? var.variable : nullptr;
}

}  // namespace

void Ze_ScriptAppend::Reset() noexcept {
    m_kind = Kind::Unknown;
    m_serial = -1;
    m_target = nullptr;
    m_pieceVariable = nullptr;
    m_pieceLiteral.Clear();
}

void Ze_ScriptAppend::Learn(const Ze_Expr& value, const Ze_ExprContext* ctx, const Ze_Variable* target) {
    if (m_kind == Kind::None || !value.IsParsed() || ctx == nullptr)
        return;
    const Ze_ExprOpList& ops = value.GetOpList();
    const Ze_ExprOp* first = ops.GetItem(0);
    const Ze_ExprOp* join = ops.GetItem(1);
    const Ze_ExprOp* piece = ops.GetItem(2);
    const Ze_ExprOp* end = ops.GetItem(3);
    if (value.IsArrayLiteral() || ops.Count() != 4 || first == nullptr || join == nullptr || piece == nullptr ||
        end == nullptr || first->opcode != ZE_EXPR_NAME || join->opcode != ZE_EXPR_ADD || end->opcode != ZE_EXPR_END ||
        (piece->opcode != ZE_EXPR_STRING && piece->opcode != ZE_EXPR_NAME)) {
        m_kind = Kind::None;
        return;
    }
    Reset();
    if (target == nullptr || ResolvedVariable(*first) != target)
        return;
    if (piece->opcode == ZE_EXPR_NAME) {
        const Ze_Variable* variable = ResolvedVariable(*piece);
        if (variable == nullptr || variable == target)
            return;
        m_pieceVariable = variable;
        m_kind = Kind::Variable;
    } else {
        // A text literal's value is its decoded text.
        m_pieceLiteral = Ze_Variant(piece->text);
        if (m_pieceLiteral.vt != ZE_VT_STRING)
            return;
        m_kind = Kind::Literal;
    }
    m_serial = ctx->GetSerial();
    m_target = target;
}

const Ze_Variant* Ze_ScriptAppend::Piece(const Ze_ExprContext* ctx) const {
    if (ctx == nullptr || ctx->GetSerial() != m_serial)
        return nullptr;
    switch (m_kind) {
    case Kind::Literal: return &m_pieceLiteral;
    case Kind::Variable: return &m_pieceVariable->Var();
    default: return nullptr;
    }
}

bool Ze_ScriptAppend::Run(const Ze_Expr& value, Ze_ScriptBodyCtx* scope, Ze_Variable& target, Ze_Result& r) const {
    if (&target != m_target)
        return false;
    const Ze_Variant* piece = Piece(scope);
    Ze_Variant& current = target.Var();
    if (piece == nullptr || current.vt != ZE_VT_STRING || piece->vt != ZE_VT_STRING)
        return false;
    const Ze_WString& tail = *piece->GetConstStr();
    Ze_WString& text = *current.GetStr();
    const int length = text.GetLength();
    const int added = tail.GetLength();
    // A piece that adds nothing, or whose first unit ends it (the join then
    // falls short and fails), and a join beyond the limit take the
    // evaluator's way.
    if (added == 0 || tail[0] == 0)
        return false;
    if (const long long limit = Ze_ValueLimit(scope); limit > 0 && static_cast<long long>(length) + added > limit)
        return false;
    const Ze_EvalNesting nesting(Ze_EvalNesting::Kind::Evaluation);
    if (r = nesting.Admit(scope, value.GetExpr()); r.GetLastCode() != 0)
        return true;
    text += tail;
    // A string that could not grow stays as it was; the evaluator's join
    // then fails the same way and reports it.
    return text.GetLength() == length + added;
}
