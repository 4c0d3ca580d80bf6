// The plain form of an expression and its run. The run follows the general
// evaluator's pass step for step (caches applied with their skips, the same
// reductions, the right operand read before the left), so that both give
// the same values; see expr_plain.h for when it steps aside.
#include "expr_plain.h"

#include <algorithm>
#include <new>
#include <utility>

#include "eval_nesting.h"
#include "expr_eval.h"
#include "expr_resolve.h"

namespace {

// Operations the plain run handles: literals, names, the value operators
// and round brackets, grouping markers and the end.
bool IsPlainCode(unsigned short code) {
    switch (code) {
    case ZE_EXPR_CONSTANT:
    case ZE_EXPR_STRING:
    case ZE_EXPR_INTEGER:
    case ZE_EXPR_DECIMAL:
    case ZE_EXPR_NAME:
    case ZE_EXPR_GROUP:
    case ZE_EXPR_CLOSE_PAREN:
    case ZE_EXPR_END: return true;
    case ZE_EXPR_INDEX:
    case ZE_EXPR_ARGLIST:
    case ZE_EXPR_PREINC:
    case ZE_EXPR_PREDEC: return false;
    default: return ZeExprIsOperator(code);
    }
}

// The value of a literal operation.
Ze_Variant LiteralValue(const Ze_ExprOp& op) {
    switch (op.opcode) {
    case ZE_EXPR_STRING: return Ze_Variant(op.text);
    case ZE_EXPR_INTEGER: return Ze_Variant(op.number.integer);
    case ZE_EXPR_DECIMAL: return Ze_Variant(op.number.decimal);
    default: {
        Ze_Variant v;
        ze_expr::GetConstant(op.text, v);
        return v;
    }
    }
}

// The slot of a cache the general pass would apply; false when the plain
// run cannot read what the cache stands for.
bool SlotOf(Ze_ExprObjInfo& cache, Ze_ExprPlainSlot& slot) {
    using Source = Ze_ExprPlainSlot::Source;
    switch (cache.GetKind()) {
    case ZE_OBJ_VALUE:
        slot.source = Source::Value;
        slot.value = &cache.GetConstValue();
        return true;
    case ZE_OBJ_VARIABLE: {
        const Ze_ExprObjVar& var = cache.GetConstObjVar();
        slot.source = Source::Variable;
        slot.variable = var.variable;
        return var.variable != nullptr && var.context != nullptr;
    }
    case ZE_OBJ_COLUMN:
        slot.source = Source::Column;
        slot.dataset = dynamic_cast<Ze_ExprDataset*>(cache.GetVarObject()->GetComponent());
        slot.column = &cache.GetObjColumn();
        return slot.dataset != nullptr;
    case ZE_OBJ_RESERVED: {
        const Ze_ExprObjRsvVar& rsv = cache.GetConstObjRsvVar();
        slot.source = Source::Reserved;
        slot.context = rsv.context;
        slot.accessor = rsv.accessor;
        return rsv.context != nullptr && rsv.accessor != nullptr;
    }
    default: return false;
    }
}

}  // namespace

const Ze_Variant& Ze_ExprPlainValue::Get() const {
    if (ownsValue)
        return owned;
    return borrowed != nullptr ? *borrowed : Ze_Variant::_ZeNullVariant;
}

bool Ze_ExprPlainValue::Load(const Ze_ExprPlainSlot& slot) {
    using Source = Ze_ExprPlainSlot::Source;
    switch (slot.source) {
    case Source::Value: Borrow(slot.value); return true;
    case Source::Variable: Borrow(&slot.variable->Var()); return true;
    case Source::Column: {
        const Ze_Variant* cell = ZePeekColumnCell(*slot.dataset, *slot.column);
        if (cell == nullptr)
            return false;
        Borrow(cell);
        return true;
    }
    case Source::Reserved: {
        Ze_Variant v;
        if ((slot.context->*slot.accessor)(v) == 0)
            return false;
        Clear();
        Own(std::move(v));
        return true;
    }
    default: return false;
    }
}

std::unique_ptr<Ze_ExprPlainForm> Ze_ExprPlainForm::Build(std::span<Ze_ExprOp* const> ops) {
    auto form = std::make_unique<Ze_ExprPlainForm>();
    form->m_steps.resize(ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Ze_ExprOp* op = ops[i];
        if (op == nullptr || !IsPlainCode(op->opcode))
            return nullptr;
        Ze_ExprPlainStep& step = form->m_steps[i];
        step.code = op->opcode;
        step.count = op->count;
        if (i + 1 < ops.size() && ops[i + 1] != nullptr)
            step.nextPrecedence = static_cast<short>(ZeExprOpPrecedence(ops[i + 1]->opcode));
        // An operand right after another replaces it in the general pass,
        // whose cache then covers both: the plain run leaves that to it.
        if (ZeExprIsOperand(op->opcode) && i > 0 && ZeExprIsOperand(ops[i - 1]->opcode))
            form->m_resolvable = false;
        if (ZeExprIsOperand(op->opcode) && op->opcode != ZE_EXPR_NAME) {
            step.literal = static_cast<int>(form->m_literals.size());
            form->m_literals.emplace_back().TakeValue(LiteralValue(*op));
        }
    }
    form->m_slots.resize(ops.size());
    return form;
}

bool Ze_ExprPlainForm::TakeSlots(std::span<Ze_ExprOp* const> ops) {
    for (std::size_t i = 0; i < ops.size(); ++i) {
        Ze_ExprPlainSlot& slot = m_slots[i];
        slot = Ze_ExprPlainSlot();
        Ze_ExprObjInfo* cache = ops[i]->PeekCache();
        if (cache == nullptr || cache->GetKind() == ZE_OBJ_AUTOVAR) {
            // A name the general pass resolves again each time.
            if (m_steps[i].code == ZE_EXPR_NAME)
                return false;
            continue;
        }
        if (!SlotOf(*cache, slot))
            return false;
        slot.skip = ops[i]->skip > 1 ? ops[i]->skip : 1;
    }
    return true;
}

bool Ze_ExprPlainForm::Run(std::span<Ze_ExprOp* const> ops, Ze_ExprContext* ctx, const Ze_WString& text,
                           Ze_Variant& out, Ze_Result& r) {
    if (m_running || ops.size() != m_steps.size())
        return false;
    if (m_slotState == SlotState::Unknown)
        m_slotState = TakeSlots(ops) ? SlotState::Usable : SlotState::Unusable;
    if (m_slotState != SlotState::Usable)
        return false;
    return RunPass(ctx, text, out, r);
}

bool Ze_ExprPlainForm::RunResolving(std::span<Ze_ExprOp* const> ops, Ze_ExprContext* ctx, const Ze_WString& text,
                                    Ze_Variant& out, Ze_Result& r, int& cached) {
    cached = 0;
    if (!m_resolvable || m_running || ops.size() != m_steps.size())
        return false;
    std::fill(m_slots.begin(), m_slots.end(), Ze_ExprPlainSlot());
    m_slotState = SlotState::Resolving;
    m_resolveOps = ops;
    m_cached = 0;
    const bool finished = RunPass(ctx, text, out, r);
    m_resolveOps = {};
    if (m_slotState != SlotState::Resolving)
        return false;  // dropped under the run: the general pass starts afresh
    m_slotState = finished ? SlotState::Usable : SlotState::Unknown;
    if (!finished)
        cached = m_cached;
    return finished;
}

bool Ze_ExprPlainForm::RunPass(Ze_ExprContext* ctx, const Ze_WString& text, Ze_Variant& out, Ze_Result& r) {
    const Ze_EvalNesting nesting(Ze_EvalNesting::Kind::Evaluation);
    if (r = nesting.Admit(ctx, text); r.GetLastCode() != 0)
        return true;
    m_running = true;
    const bool finished = Pass(ctx);
    if (finished) {
        const Ze_ExprPlainValue& bottom = m_stack.front();
        if (bottom.ownsValue)
            out = std::move(m_stack.front().owned);
        else
            out.Set(bottom.Get());
    }
    ClearStack();
    m_running = false;
    return finished;
}

bool Ze_ExprPlainForm::CacheOperand(int i, Ze_ExprContext* ctx) {
    const Ze_ExprPlainStep& step = m_steps[static_cast<std::size_t>(i)];
    if (!ZeExprIsOperand(step.code))
        return true;
    Ze_ExprOp& op = *m_resolveOps[static_cast<std::size_t>(i)];
    Ze_ExprObjInfo& cache = *op.GetCache();
    op.skip = 1;
    if (step.code != ZE_EXPR_NAME) {
        cache.Set(m_literals[static_cast<std::size_t>(step.literal)]);
        m_cached = i + 1;
        return true;
    }
    ze_expr::ResolveName(ctx, op.text, cache);
    if (m_slotState != SlotState::Resolving)
        return false;
    m_cached = i + 1;
    // A name the general pass resolves again each time stops the run here.
    Ze_ExprPlainSlot& slot = m_slots[static_cast<std::size_t>(i)];
    if (cache.GetKind() == ZE_OBJ_AUTOVAR || !SlotOf(cache, slot)) {
        slot = Ze_ExprPlainSlot();
        return false;
    }
    return true;
}

void Ze_ExprPlainForm::ClearStack() {
    const int used = std::min(m_depth + 1, static_cast<int>(m_stack.size()));
    for (int d = 0; d < used; ++d) {
        m_stack[static_cast<std::size_t>(d)].Clear();
        m_stack[static_cast<std::size_t>(d)].op = 0;
    }
    m_depth = 0;
}

bool Ze_ExprPlainForm::Push(unsigned short code) {
    ++m_depth;
    if (m_depth >= static_cast<int>(m_stack.size())) {
        try {
            m_stack.resize(static_cast<std::size_t>(m_depth) + 1);
        } catch (const std::bad_alloc&) {
            --m_depth;
            return false;
        }
    }
    Top().Clear();
    Top().op = code;
    return true;
}

void Ze_ExprPlainForm::Pop() {
    Top().Clear();
    Top().op = 0;
    --m_depth;
}

bool Ze_ExprPlainForm::Pass(Ze_ExprContext* ctx) {
    m_depth = 0;
    if (m_stack.empty()) {
        try {
            m_stack.resize(4);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    Top().Clear();
    Top().op = 0;
    const bool& unwinding = Ze_EvalNesting::UnwindingFlag();
    const int n = static_cast<int>(m_steps.size());
    const bool resolving = !m_resolveOps.empty();
    for (int i = 0; i < n;) {
        if (resolving && !CacheOperand(i, ctx))
            return false;
        if (const Ze_ExprPlainSlot& slot = m_slots[static_cast<std::size_t>(i)];
            slot.source != Ze_ExprPlainSlot::Source::None) {
            if (!Top().Load(slot))
                return false;
            i += slot.skip;
            if (i >= n)
                break;
        }
        const Ze_ExprPlainStep& step = m_steps[static_cast<std::size_t>(i)];
        switch (step.code) {
        case ZE_EXPR_CONSTANT:
        case ZE_EXPR_STRING:
        case ZE_EXPR_INTEGER:
        case ZE_EXPR_DECIMAL: Top().Borrow(&m_literals[static_cast<std::size_t>(step.literal)].GetConstValue()); break;
        case ZE_EXPR_NAME: return false;  // not resolved for this context
        case ZE_EXPR_GROUP:
        case ZE_EXPR_CLOSE_PAREN:
        case ZE_EXPR_END:
            if (!Reduce(step, ctx) || unwinding)
                return false;
            if (step.code == ZE_EXPR_END)
                return true;
            break;
        default:
            if (!Push(step.code))
                return false;
            break;
        }
        ++i;
    }
    return true;
}

bool Ze_ExprPlainForm::Reduce(const Ze_ExprPlainStep& step, Ze_ExprContext* ctx) {
    const unsigned short c = step.code;
    const int n = c == ZE_EXPR_GROUP ? std::min<int>(step.count, m_depth) : m_depth;
    for (int k = 0; k < n && m_depth > 0; ++k) {
        const unsigned short cur = Top().op;
        if (c == ZE_EXPR_GROUP && step.nextPrecedence > ZeExprOpPrecedence(cur))
            return true;
        if (cur == ZE_EXPR_PAREN) {
            if (c == ZE_EXPR_CLOSE_PAREN) {
                Ze_ExprPlainValue& top = Top();
                Ze_ExprPlainValue& below = Below();
                if (top.ownsValue) {
                    below.Clear();
                    below.Own(std::move(top.owned));
                } else {
                    below.Borrow(top.borrowed);
                }
                Pop();
            }
            return true;
        }
        if (ZeExprIsOperator(cur) && !Binary(cur, ctx))
            return false;
        Pop();
    }
    return true;
}

bool Ze_ExprPlainForm::Binary(unsigned short cur, Ze_ExprContext* ctx) {
    Ze_ExprPlainValue& below = Below();
    const Ze_Variant& left = below.Get();
    const Ze_Variant& right = Top().Get();
    // An object stands for its default property, which reading may run:
    // the general pass does that, so that it runs once.
    if (left.vt == ZE_VT_OBJECT || right.vt == ZE_VT_OBJECT)
        return false;
    // Numbers: straight into the entry below, whose own value may be left.
    if (ze_expr::CombineNumbersIn(ctx, cur, left, right, below.owned)) {
        below.borrowed = nullptr;
        below.ownsValue = true;
        return true;
    }
    Ze_Variant value;
    if (ze_expr::CombineValues(ctx, cur, left, right, value).GetLastCode() != 0)
        return false;
    below.Clear();
    below.Own(std::move(value));
    return true;
}
