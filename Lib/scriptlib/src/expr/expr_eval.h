// The stack machine that runs one parsed expression (internal).
#pragma once

#include <span>

#include "expr_entry_stack.h"
#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"
#include "ze_exprop.h"

class Ze_ExprMachine {
public:
    // ops are the records of the operation list in order.
    Ze_ExprMachine(std::span<Ze_ExprOp* const> ops, Ze_ExprContext* ctx, bool useCache, bool writeCache,
                   Ze_ExprEntryStack& stack)
        : m_ops(ops), m_ctx(ctx), m_useCache(useCache), m_writeCache(writeCache), m_stack(stack) {}

    // One pass over the operations; on success the bottom entry holds the
    // result until the stack is cleared.
    Ze_Result Run();
    Ze_ExprStackObj& Bottom() { return *m_stack.At(0); }
    // Takes over from a plain run that stopped: the caches of the first
    // count operations were written in this evaluation, so each is applied
    // (an unknown name's too) instead of being resolved a second time.
    void ResumeAfter(int count) noexcept { m_resolvedBefore = count; }

private:
    // The internal steps answer false when the evaluation fails; the
    // failure is kept for Run to return.
    bool Fail(const Ze_Result& failure) {
        m_failure.Set(failure);
        return false;
    }
    bool Succeeded(const Ze_Result& result) { return result.GetLastCode() == 0 || Fail(result); }
    bool Pass();
    // The record at i, null outside the list.
    Ze_ExprOp* Op(int i) const { return i >= 0 && i < static_cast<int>(m_ops.size()) ? m_ops[i] : nullptr; }
    Ze_ExprStackObj* Top() { return m_stack.At(m_depth); }
    Ze_ExprStackObj* Below() { return m_depth > 0 ? m_stack.At(m_depth - 1) : nullptr; }
    // Drops the top entry; the one below becomes the top and starts after i.
    void Pop(int i);
    void Remember(int i);
    bool ApplyCache(const Ze_ExprObjInfo& cache);
    bool Step(int i, const Ze_ExprOp& op);
    bool ResolveName(const Ze_WString& name);
    bool ResolveCall(const Ze_WString& name);
    bool ResolveMember(int i, const Ze_ExprOp& op);
    bool CompositeMember(int i, const Ze_ExprOp& op);
    bool ValueMember(int i, const Ze_ExprOp& op);
    bool ScriptSearch(Ze_ExprContext* from, const Ze_WString& name);
    bool Postfix(const Ze_ExprOp& op);
    bool Reduce(int i, const Ze_ExprOp& op);
    bool Index(int i);
    bool Argument(int i, unsigned short c);
    bool Binary(unsigned short cur);
    // The value an operator takes from entry: the entry's own value when it
    // holds one, else the value read into scratch.
    bool OperandValue(Ze_ExprStackObj& entry, Ze_Variant& scratch, const Ze_Variant*& value);
    bool PrefixStep(int delta, bool writeArrays);
    // Reads top into a plain value or an object entry.
    bool MakeReadable(Ze_ExprStackObj& entry);

    std::span<Ze_ExprOp* const> m_ops;
    Ze_ExprContext* m_ctx;
    bool m_useCache;
    bool m_writeCache;
    Ze_ExprEntryStack& m_stack;
    int m_depth = 0;
    int m_resolvedBefore = 0;
    Ze_Result m_failure;
};

namespace ze_expr {

// The value of a binary operator on left and right (a copy of right for
// codes without an operation of their own: a single "&", an argument list
// reduced early); only adding can fail, at the script's value limit.
// The same for two numbers, computed in place: false (out untouched) for
// other operands and operators, and for an addition the script's value
// limit refuses. Each operand is read before out is written, so out may be
// one of them.
bool CombineNumbersIn(Ze_ExprContext* ctx, unsigned short cur, const Ze_Variant& left, const Ze_Variant& right,
                      Ze_Variant& out);
Ze_Result CombineValues(Ze_ExprContext* ctx, unsigned short cur, const Ze_Variant& left, const Ze_Variant& right,
                        Ze_Variant& out);

}  // namespace ze_expr

// Kinds of stack entry whose value is read before an operator applies.
inline bool IsReadKind(short kind) {
    switch (kind) {
    case ZE_OBJ_API:
    case ZE_OBJ_SCRIPTFUNC:
    case ZE_OBJ_INTFUNC:
    case ZE_OBJ_VARIABLE:
    case ZE_OBJ_RESERVED:
    case ZE_OBJ_VARELEMENT:
    case ZE_OBJ_AUTOVAR:
    case ZE_OBJ_COLUMN:
    case ZE_OBJ_PROPERTY:
    case ZE_OBJ_METHOD:
    case ZE_OBJ_ELEMENT: return true;
    default: return false;
    }
}
