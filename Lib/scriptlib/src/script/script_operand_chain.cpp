// Chains of numbers and variables: recognising them in a parsed expression
// and computing them by the evaluator's number rules.
#include "script_operand_chain.h"

#include "expr/value_limits.h"
#include "ze_exprobjinfo.h"

namespace {

// The operators with a rule for two numbers (the logical ones left out).
bool IsChainOperator(unsigned short code) {
    switch (code) {
    case ZE_EXPR_ADD:
    case ZE_EXPR_SUB:
    case ZE_EXPR_MUL:
    case ZE_EXPR_DIV:
    case ZE_EXPR_MOD:
    case ZE_EXPR_EQ:
    case ZE_EXPR_NE:
    case ZE_EXPR_LT:
    case ZE_EXPR_LE:
    case ZE_EXPR_GT:
    case ZE_EXPR_GE: return true;
    default: return false;
    }
}

}  // namespace

Ze_ScriptChain::Shape Ze_ScriptChain::Learn(const Ze_ExprOpList& ops) {
    m_count = 0;
    m_adds = false;
    // A term, then for each further term a grouping of the one pending
    // operator (when the reader marks it), the operator and the term; then
    // the end.
    const int size = ops.Count();
    Shape shape = Shape::Chain;
    int terms = 0;
    int precedence = 0xF;
    for (int at = 0; at < size; ++at) {
        const Ze_ExprOp* op = ops.GetItem(at);
        if (op == nullptr)
            return Shape::Other;
        if (terms > 0) {
            if (op->opcode == ZE_EXPR_END && at == size - 1)
                break;
            if (op->opcode == ZE_EXPR_GROUP && op->count == 1 && at + 1 < size)
                op = ops.GetItem(++at);
            if (op == nullptr || at + 1 >= size || terms == kMaxTerms || !IsChainOperator(op->opcode) ||
                ZeExprOpPrecedence(op->opcode) > precedence)
                return Shape::Other;
            precedence = ZeExprOpPrecedence(op->opcode);
            m_operators[static_cast<std::size_t>(terms - 1)] = op->opcode;
            m_adds = m_adds || op->opcode == ZE_EXPR_ADD;
            op = ops.GetItem(++at);
        }
        if (op == nullptr || !LearnTerm(*op, m_terms[static_cast<std::size_t>(terms)], shape))
            return Shape::Other;
        ++terms;
    }
    if (terms < 2 || ops.GetItem(size - 1) == nullptr || ops.GetItem(size - 1)->opcode != ZE_EXPR_END)
        return Shape::Other;
    if (shape == Shape::Chain)
        m_count = terms;
    return shape;
}

bool Ze_ScriptChain::LearnTerm(const Ze_ExprOp& op, Term& term, Shape& shape) {
    // A literal's number as the evaluator reads it; the variable a name
    // resolved to, as the evaluator keeps it.
    term = Term();
    switch (op.opcode) {
    case ZE_EXPR_INTEGER: term.number = Ze_ExprNumber::Of(op.number.integer); return true;
    case ZE_EXPR_DECIMAL: term.number = Ze_ExprNumber::Of(op.number.decimal); return true;
    case ZE_EXPR_NAME: break;
    default: return false;
    }
    const Ze_ExprObjInfo* cache = op.PeekCache();
    if (cache != nullptr && cache->GetKind() == ZE_OBJ_VARIABLE && cache->GetConstObjVar().context != nullptr &&
        cache->GetConstObjVar().variable != nullptr)
        term.variable = cache->GetConstObjVar().variable;
    else
        shape = Shape::Unresolved;
    return true;
}

bool Ze_ScriptChain::ReadTerm(int i, Ze_ExprNumber& n) const {
    const Term& term = m_terms[static_cast<std::size_t>(i)];
    if (term.variable == nullptr) {
        n = term.number;
        return true;
    }
    return ze_expr::ReadNumber(term.variable->Var(), n);
}

bool Ze_ScriptChain::Read(Ze_ExprContext* ctx, Ze_Variant& out) const {
    Ze_ExprNumber value;
    if (m_count == 0 || !ReadTerm(0, value))
        return false;
    if (m_adds && !Ze_AddsNumbers(ctx))
        return false;
    for (int k = 1; k < m_count; ++k) {
        Ze_ExprNumber next;
        Ze_ExprNumber combined;
        // A division by zero leaves no number for the next operator.
        if (!value.IsNumber() || !ReadTerm(k, next) ||
            !ze_expr::CombineNumbers(m_operators[static_cast<std::size_t>(k - 1)], value, next, combined))
            return false;
        value = combined;
    }
    if (value.IsNumber())
        ze_expr::WriteNumber(value, out);
    else
        out.Clear();
    return true;
}
