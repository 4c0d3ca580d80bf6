// The plain form's run: the compiled program over a stack of plain values,
// numbers combined inline, other values through the value operators, and
// on a context's first run the operands' caches written as the program
// reaches them; see expr_plain.h for when it steps aside.
#include "expr_plain.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "eval_nesting.h"
#include "expr_eval.h"
#include "expr_resolve.h"
#include "value_limits.h"

namespace {

// "==" and "!=" on two texts: the value operators compare two STRINGs up to
// their terminators, unit by unit. False (out untouched) for other
// operators and operands.
bool CompareTexts(unsigned short cur, const Ze_Variant& left, const Ze_Variant& right, Ze_ExprNumber& out) {
    if ((cur != ZE_EXPR_EQ && cur != ZE_EXPR_NE) || left.vt != ZE_VT_STRING || right.vt != ZE_VT_STRING)
        return false;
    const char16_t* a = *left.GetConstStr();
    const char16_t* b = *right.GetConstStr();
    if (a == nullptr || b == nullptr)
        return false;
    while (*a != 0 && *a == *b)
        ++a, ++b;
    const bool equal = *a == *b;
    out = Ze_ExprNumber::Of((cur == ZE_EXPR_EQ) == equal ? 1 : 0);
    return true;
}

// The cell a column slot reads, as ZePeekColumnCell finds it. The column
// is found by its name again whenever the dataset's layout may have changed
// since the slot last found it; otherwise its index still holds.
const Ze_Variant* ReadCell(Ze_ExprPlainSlot& slot, bool remember) {
    const Ze_ExprDataset& ds = *slot.dataset;
    const Ze_Dataset* dataset = ds.GetDataset();
    if (dataset == nullptr)
        return nullptr;
    Ze_ExprObjColumn& column = *slot.column;
    const int row = ZeColumnRow(ds, column);
    int col = slot.layoutColumn;
    if (dataset != slot.layoutOf || dataset->GetLayoutSerial() != slot.layoutSerial) {
        col = ZeColumnIndex(*dataset, column);
        if (col < 0)
            return nullptr;
        if (remember) {
            slot.layoutOf = dataset;
            slot.layoutSerial = dataset->GetLayoutSerial();
            slot.layoutColumn = col;
        }
    }
    return &(ds.IsOriginalRow() ? dataset->OrgBuffCellNN(row, col) : dataset->CellNN(row, col));
}

}  // namespace

const Ze_Variant& Ze_ExprPlainValue::Variant(Ze_Variant& scratch) const {
    switch (m_kind) {
    case Kind::Integer: scratch.Set(static_cast<int>(m_payload.integer)); return scratch;
    case Kind::Decimal: scratch.Set(m_payload.decimal); return scratch;
    case Kind::Borrowed: return *m_payload.borrowed;
    case Kind::Owned: return m_owned;
    case Kind::None: break;
    }
    return Ze_Variant::_ZeNullVariant;
}

void Ze_ExprPlainValue::Own(Ze_Variant&& v) {
    Clear();
    switch (v.vt) {
    case ZE_VT_INTEGER: HoldInteger(v.GetInteger()); break;
    case ZE_VT_DECIMAL: HoldDecimal(v.GetDecimal()); break;
    default:
        m_owned = std::move(v);
        m_kind = Kind::Owned;
        break;
    }
}

void Ze_ExprPlainValue::TakeFrom(Ze_ExprPlainValue& other) {
    if (&other == this)
        return;
    Clear();
    m_kind = other.m_kind;
    m_payload = other.m_payload;
    if (other.m_kind == Kind::Owned)
        m_owned = std::move(other.m_owned);
    other.m_kind = Kind::None;
}

bool Ze_ExprPlainValue::Load(Ze_ExprPlainSlot& slot, bool remember) {
    using Source = Ze_ExprPlainSlot::Source;
    switch (slot.source) {
    case Source::Value: Refer(slot.value); return true;
    case Source::Variable: Refer(&slot.variable->Var()); return true;
    case Source::Column: {
        const Ze_Variant* cell = ReadCell(slot, remember);
        if (cell == nullptr)
            return false;
        Refer(cell);
        return true;
    }
    case Source::Reserved: {
        Ze_Variant v;
        if ((slot.context->*slot.accessor)(v) == 0)
            return false;
        Own(std::move(v));
        return true;
    }
    case Source::None: break;
    }
    return false;
}

void Ze_ExprPlainValue::MoveTo(Ze_Variant& out) {
    switch (m_kind) {
    case Kind::Integer: out.Set(static_cast<int>(m_payload.integer)); break;
    case Kind::Decimal: out.Set(m_payload.decimal); break;
    case Kind::Borrowed: out.Set(*m_payload.borrowed); break;
    case Kind::Owned: out = std::move(m_owned); break;
    case Kind::None: out.Clear(); break;
    }
    m_kind = Kind::None;
}

bool Ze_ExprPlainForm::Run(std::span<Ze_ExprOp* const> ops, Ze_ExprContext* ctx, const Ze_WString& text,
                           Ze_Variant& out, Ze_Result& r) {
    if (m_running || ops.size() != m_opCount)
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
    if (m_running || ops.size() != m_opCount)
        return false;
    // Each name's slot is taken afresh when the run resolves the name.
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
    if (Ze_Result admitted = nesting.Admit(ctx, text); admitted.GetLastCode() != 0) {
        r = admitted;
        return true;
    }
    m_running = true;
    // Adding numbers as numbers depends on the script's value limit (a
    // plain read), asked once per run.
    m_adding = Adding::Unknown;
    if (m_adds)
        AddsNumbers(ctx);
    const bool finished = Pass(ctx, nesting.ThreadUnwindingFlag());
    if (finished)
        m_stack.front().MoveTo(out);
    ClearStack();
    m_running = false;
    return finished;
}

void Ze_ExprPlainForm::ClearStack() {
    for (Ze_ExprPlainValue& value : m_stack)
        value.Clear();
}

namespace {

// The slot of a cache a first run has just written. The slot's column id
// is left empty: the first read compares the name once, as the cache's
// column index is only a hint.
bool TakeResolvedSlot(Ze_ExprObjInfo& cache, Ze_ExprPlainSlot& slot) {
    slot = Ze_ExprPlainSlot();
    return ZePlainSlotOf(cache, slot);
}

// Whether cache holds literal's very value already (set aside with it):
// the same type and the same number, or the same text block.
bool HoldsLiteral(const Ze_ExprObjInfo& cache, const Ze_Variant& literal) {
    if (cache.GetKind() != ZE_OBJ_VALUE)
        return false;
    const Ze_Variant& held = cache.GetConstValue();
    if (held.vt != literal.vt)
        return false;
    switch (literal.vt) {
    case ZE_VT_EMPTY:
    case ZE_VT_NULL: return true;
    case ZE_VT_INTEGER: return held.ToInteger() == literal.ToInteger();
    case ZE_VT_DECIMAL:
        return std::bit_cast<std::uint64_t>(held.ToDouble()) == std::bit_cast<std::uint64_t>(literal.ToDouble());
    case ZE_VT_STRING:
        return static_cast<const char16_t*>(*held.GetConstStr()) ==
               static_cast<const char16_t*>(*literal.GetConstStr());
    default: return false;
    }
}

}  // namespace

bool Ze_ExprPlainForm::CacheOperand(const Ze_ExprPlainInstr& instr, Ze_ExprContext* ctx) {
    Ze_ExprOp& op = *m_resolveOps[static_cast<std::size_t>(instr.op)];
    op.skip = 1;
    if (instr.kind != Ze_ExprPlainInstr::Kind::Name) {
        const Ze_ExprStackObj& literal = m_literals[static_cast<std::size_t>(instr.literal)];
        if (Ze_ExprObjInfo& cache = *op.TakeUpCache(); !HoldsLiteral(cache, literal.GetConstValue()))
            cache.Set(literal);
        m_cached = instr.op + 1;
        return true;
    }
    Ze_ExprObjInfo& cache = *op.GetCache();
    ze_expr::ResolveName(ctx, op.text, cache);
    if (m_slotState != SlotState::Resolving)
        return false;
    m_cached = instr.op + 1;
    // A name the general pass resolves again each time stops the run here.
    Ze_ExprPlainSlot& slot = m_slots[static_cast<std::size_t>(instr.op)];
    if (cache.GetKind() == ZE_OBJ_AUTOVAR || !TakeResolvedSlot(cache, slot)) {
        slot = Ze_ExprPlainSlot();
        return false;
    }
    return true;
}

bool Ze_ExprPlainForm::Pass(Ze_ExprContext* ctx, const bool& unwinding) {
    using Kind = Ze_ExprPlainInstr::Kind;
    const bool resolving = !m_resolveOps.empty();
    for (const Ze_ExprPlainInstr& instr : m_program) {
        Ze_ExprPlainValue& at = m_stack[static_cast<std::size_t>(instr.depth)];
        switch (instr.kind) {
        case Kind::Name: {
            if (resolving && !CacheOperand(instr, ctx))
                return false;
            Ze_ExprPlainSlot& slot = m_slots[static_cast<std::size_t>(instr.op)];
            if (slot.source == Ze_ExprPlainSlot::Source::Variable)
                at.Refer(&slot.variable->Var());
            // A first run reads each column once: nothing to remember.
            else if (!at.Load(slot, !resolving))
                return false;
            break;
        }
        case Kind::Literal:
            if (resolving)
                CacheOperand(instr, ctx);
            if (instr.number.IsNumber())
                at.SetNumber(instr.number);
            else
                at.Refer(&m_literals[static_cast<std::size_t>(instr.literal)].GetConstValue());
            break;
        case Kind::Binary:
            if ((instr.code != ZE_EXPR_ADD || m_adding == Adding::Numbers) &&
                m_stack[static_cast<std::size_t>(instr.depth - 1)].CombineNumbers(instr.code, at))
                break;
            if (!Binary(instr, ctx))
                return false;
            break;
        case Kind::BinaryNumber:
            if (resolving)
                CacheOperand(instr, ctx);
            if ((instr.code != ZE_EXPR_ADD || m_adding == Adding::Numbers) &&
                m_stack[static_cast<std::size_t>(instr.depth - 1)].CombineWithNumber(instr.code, instr.number))
                break;
            // The literal where the unfused program loads it.
            at.SetNumber(instr.number);
            if (!Binary(instr, ctx))
                return false;
            break;
        case Kind::Move: m_stack[static_cast<std::size_t>(instr.depth - 1)].TakeFrom(at); break;
        case Kind::Check: break;
        }
        if (instr.check && unwinding)
            return false;
    }
    return true;
}

bool Ze_ExprPlainForm::AddsNumbers(Ze_ExprContext* ctx) {
    if (m_adding == Adding::Unknown)
        m_adding = Ze_AddsNumbers(ctx) ? Adding::Numbers : Adding::General;
    return m_adding == Adding::Numbers;
}

bool Ze_ExprPlainForm::Binary(const Ze_ExprPlainInstr& instr, Ze_ExprContext* ctx) {
    Ze_ExprPlainValue& right = m_stack[static_cast<std::size_t>(instr.depth)];
    Ze_ExprPlainValue& left = m_stack[static_cast<std::size_t>(instr.depth - 1)];
    const unsigned short cur = instr.code;
    if (left.IsNumber() && right.IsNumber() && (cur != ZE_EXPR_ADD || AddsNumbers(ctx)) &&
        left.CombineNumbers(cur, right))
        return true;
    Ze_Variant leftScratch;
    Ze_Variant rightScratch;
    const Ze_Variant& l = left.Variant(leftScratch);
    const Ze_Variant& r = right.Variant(rightScratch);
    // An object stands for its default property, which reading may run:
    // the general pass does that, so that it runs once.
    if (l.vt == ZE_VT_OBJECT || r.vt == ZE_VT_OBJECT)
        return false;
    if (Ze_ExprNumber truth; CompareTexts(cur, l, r, truth)) {
        left.SetNumber(truth);
        right.Clear();
        return true;
    }
    Ze_Variant value;
    if (ze_expr::CombineValues(ctx, cur, l, r, value).GetLastCode() != 0)
        return false;
    left.Own(std::move(value));
    right.Clear();
    return true;
}
