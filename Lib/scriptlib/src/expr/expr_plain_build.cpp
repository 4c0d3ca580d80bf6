// Making the plain form: which operations it takes, the compiled program
// (the general pass's loads, reductions and pops followed step by step over
// the operation codes, which alone decide them), and the slots taken from
// the caches a context wrote.
#include <algorithm>
#include <typeinfo>

#include "expr_eval.h"
#include "expr_plain.h"

namespace {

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

// The component as a dataset wrapper: a plain wrapper is known by its type
// alone, without a search through the class tree.
Ze_ExprDataset* AsExprDataset(Ze_VarObjectBase* component) {
    if (component != nullptr && typeid(*component) == typeid(Ze_ExprDataset))
        return static_cast<Ze_ExprDataset*>(component);
    return dynamic_cast<Ze_ExprDataset*>(component);
}

int NextPrecedence(std::span<Ze_ExprOp* const> ops, std::size_t i) {
    if (i + 1 < ops.size() && ops[i + 1] != nullptr)
        return ZeExprOpPrecedence(ops[i + 1]->opcode);
    return -1;
}

}  // namespace

bool ZePlainSlotOf(Ze_ExprObjInfo& cache, Ze_ExprPlainSlot& slot) {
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
    case ZE_OBJ_COLUMN: {
        // A dataset gone since the cache was written gives no slot.
        const Ze_VarObject& held = cache.GetObjColumn().object;
        slot.source = Source::Column;
        slot.dataset = held.IsValid() != 0 ? AsExprDataset(held.GetComponent()) : nullptr;
        slot.column = &cache.GetObjColumn();
        return slot.dataset != nullptr;
    }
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

std::unique_ptr<Ze_ExprPlainForm> Ze_ExprPlainForm::Build(std::span<Ze_ExprOp* const> ops) {
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i] == nullptr || !ZeExprIsValueCode(ops[i]->opcode))
            return nullptr;
        // An operand right after another replaces it in the general pass,
        // whose cache then covers both: left to the general pass.
        if (i > 0 && ZeExprIsOperand(ops[i]->opcode) && ZeExprIsOperand(ops[i - 1]->opcode))
            return nullptr;
    }
    auto form = std::make_unique<Ze_ExprPlainForm>();
    form->m_opCount = ops.size();
    form->m_slots.resize(ops.size());
    if (!form->Compile(ops))
        return nullptr;
    return form;
}

bool Ze_ExprPlainForm::Compile(std::span<Ze_ExprOp* const> ops) {
    using Kind = Ze_ExprPlainInstr::Kind;
    // The operator each stack place was pushed with; place 0 has none.
    std::vector<unsigned short> pushed(1, 0);
    int depth = 0;
    int deepest = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Ze_ExprOp& op = *ops[i];
        const unsigned short c = op.opcode;
        Ze_ExprPlainInstr instr;
        instr.depth = depth;
        instr.op = static_cast<int>(i);
        if (c == ZE_EXPR_NAME) {
            m_program.push_back(instr);
            continue;
        }
        if (ZeExprIsOperand(c)) {
            instr.kind = Kind::Literal;
            instr.literal = static_cast<int>(m_literals.size());
            m_literals.emplace_back().TakeValue(LiteralValue(op));
            ze_expr::ReadNumber(m_literals.back().GetConstValue(), instr.number);
            m_program.push_back(instr);
            continue;
        }
        if (c != ZE_EXPR_GROUP && c != ZE_EXPR_CLOSE_PAREN && c != ZE_EXPR_END) {
            pushed.push_back(c);
            deepest = std::max(deepest, ++depth);
            continue;
        }
        // A reduction: a group applies up to count pending operators while
        // they bind at least as tightly as the next operation; a closing
        // bracket or the end applies all down to the nearest bracket.
        const int n = c == ZE_EXPR_GROUP ? std::min<int>(op.count, depth) : depth;
        const int next = NextPrecedence(ops, i);
        for (int k = 0; k < n && depth > 0; ++k) {
            const unsigned short cur = pushed.back();
            if (c == ZE_EXPR_GROUP && next > ZeExprOpPrecedence(cur))
                break;
            if (cur == ZE_EXPR_PAREN) {
                if (c == ZE_EXPR_CLOSE_PAREN) {
                    m_program.push_back({Kind::Move, false, 0, depth, 0, 0, {}});
                    pushed.pop_back();
                    --depth;
                }
                break;
            }
            m_program.push_back({Kind::Binary, false, cur, depth, 0, 0, {}});
            pushed.pop_back();
            --depth;
        }
        m_program.push_back({Kind::Check, true, 0, depth, 0, 0, {}});
        if (c == ZE_EXPR_END)
            break;
    }
    m_stack.resize(static_cast<std::size_t>(deepest) + 1);
    Fuse();
    return true;
}

void Ze_ExprPlainForm::Fuse() {
    using Kind = Ze_ExprPlainInstr::Kind;
    std::vector<Ze_ExprPlainInstr> fused;
    fused.reserve(m_program.size());
    for (std::size_t i = 0; i < m_program.size(); ++i) {
        const Ze_ExprPlainInstr& instr = m_program[i];
        // A look for unwinding right after a step: nothing runs between.
        if (instr.kind == Kind::Check && !fused.empty()) {
            fused.back().check = true;
            continue;
        }
        // A number literal that an operator takes at once.
        if (instr.kind == Kind::Literal && instr.number.IsNumber() && i + 1 < m_program.size() &&
            m_program[i + 1].kind == Kind::Binary && m_program[i + 1].depth == instr.depth) {
            Ze_ExprPlainInstr step = instr;
            step.kind = Kind::BinaryNumber;
            step.code = m_program[i + 1].code;
            fused.push_back(step);
            ++i;
            continue;
        }
        fused.push_back(instr);
    }
    m_program = std::move(fused);
    m_adds = std::any_of(m_program.begin(), m_program.end(), [](const Ze_ExprPlainInstr& instr) {
        return (instr.kind == Kind::Binary || instr.kind == Kind::BinaryNumber) && instr.code == ZE_EXPR_ADD;
    });
}

bool Ze_ExprPlainForm::TakeSlots(std::span<Ze_ExprOp* const> ops) {
    for (std::size_t i = 0; i < ops.size(); ++i) {
        Ze_ExprPlainSlot& slot = m_slots[i];
        slot = Ze_ExprPlainSlot();
        Ze_ExprObjInfo* cache = ops[i]->PeekCache();
        const unsigned short code = ops[i]->opcode;
        if (cache == nullptr || cache->GetKind() == ZE_OBJ_AUTOVAR) {
            // A name the general pass resolves again each time.
            if (code == ZE_EXPR_NAME)
                return false;
            continue;
        }
        // The program loads each operand on its own: a cache covering more
        // than its operation is the general pass's to apply.
        if (!ZeExprIsOperand(code) || ops[i]->skip > 1 || !ZePlainSlotOf(*cache, slot))
            return false;
    }
    return true;
}
