// The evaluator's stack machine: one left-to-right pass over the operation
// records with a stack of entries; names resolve through the context chain
// and their resolutions are remembered in the records.
#include <climits>
#include <utility>

#include "builtins/builtin_table.h"
#include "eval_nesting.h"
#include "expr_eval.h"
#include "expr_resolve.h"

namespace {

bool IsKnownCode(unsigned short c) {
    switch (c) {
    case ZE_EXPR_CONSTANT:
    case ZE_EXPR_STRING:
    case ZE_EXPR_INTEGER:
    case ZE_EXPR_DECIMAL:
    case ZE_EXPR_NAME:
    case ZE_EXPR_CALL:
    case ZE_EXPR_MEMBER:
    case ZE_EXPR_METHOD:
    case ZE_EXPR_POSTINC:
    case ZE_EXPR_POSTDEC:
    case ZE_EXPR_GROUP:
    case ZE_EXPR_CLOSE_PAREN:
    case ZE_EXPR_CLOSE_INDEX:
    case ZE_EXPR_COMMA:
    case ZE_EXPR_END: return true;
    default: return ZeExprIsOperator(c);
    }
}

// A cached form (a sub-form, a popup) that has ended since the name was
// resolved: the cache holds a weak reference to it, asked here at each use.
bool NamesEndedForm(const Ze_ExprObjInfo& cache) {
    return cache.GetKind() == ZE_OBJ_COMPOSITE && cache.GetConstObject().IsValid() == 0;
}

bool IsCallable(short kind) {
    return kind == ZE_OBJ_API || kind == ZE_OBJ_SCRIPTFUNC || kind == ZE_OBJ_INTFUNC || kind == ZE_OBJ_METHOD;
}

}  // namespace

void Ze_ExprMachine::Pop(int i) {
    Top()->Clear();
    --m_depth;
    Top()->SetOpStartIdx(static_cast<short>(i + 1 <= SHRT_MAX ? i + 1 : -1));
}

void Ze_ExprMachine::Remember(int i) {
    if (!m_writeCache)
        return;
    Ze_ExprStackObj* top = Top();
    const int s = top->GetOpStartIdx();
    if (s < 0 || s >= i || i - s > SHRT_MAX)
        return;
    Ze_ExprOp* record = Op(s);
    if (record == nullptr || record->PeekCache() != nullptr)
        return;
    // An entry that begins at a member took its object from what stood
    // before it (an element, a call's answer, a bracket): kept, it would
    // hand later passes this pass's object. It is resolved anew each pass.
    if (record->opcode == ZE_EXPR_MEMBER || record->opcode == ZE_EXPR_METHOD)
        return;
    record->GetCache()->Set(*top);
    record->skip = static_cast<short>(i - s);
}

bool Ze_ExprMachine::MakeReadable(Ze_ExprStackObj& entry) {
    Ze_Variant v;
    if (!Succeeded(entry.GetObjValue(v)))
        return false;
    if (v.vt == ZE_VT_OBJECT)
        return Succeeded(entry.TakeObject(std::move(*v.GetObjectW())));
    entry.TakeValue(std::move(v));
    return true;
}

Ze_Result Ze_ExprMachine::Run() {
    if (Pass())
        return Ze_Result();
    return m_failure;
}

bool Ze_ExprMachine::Pass() {
    Ze_ExprStackObj* bottom = m_stack.At(0);
    if (bottom == nullptr)
        return Fail(Ze_Result(-1));
    bottom->Clear();
    bottom->SetOpStartIdx(0);
    m_depth = 0;
    const bool& unwinding = Ze_EvalNesting::UnwindingFlag();
    const int n = static_cast<int>(m_ops.size());
    for (int i = 0; i < n;) {
        const Ze_ExprOp* op = Op(i);
        if (op == nullptr)
            return Fail(Ze_Result(-1));
        const Ze_ExprObjInfo* cache = op->PeekCache();
        if (m_useCache && cache != nullptr && NamesEndedForm(*cache)) {
            // The name is looked up again: it may stand for another form now.
            Op(i)->DropCache();
            cache = nullptr;
        }
        if (m_useCache && cache != nullptr && (cache->GetKind() != ZE_OBJ_AUTOVAR || i < m_resolvedBefore)) {
            if (!ApplyCache(*cache))
                return false;
            i += op->skip > 1 ? op->skip : 1;
            if (i >= n)
                break;
            op = Op(i);
            if (op == nullptr)
                return Fail(Ze_Result(-1));
        }
        if (!IsKnownCode(op->opcode))
            break;  // an unknown record ends the pass
        if (!Step(i, *op))
            return false;
        // A reduction may have called a function that went too deep: the
        // rest of this evaluation does not run.
        if ((op->opcode & 0xF000) == 0x7000 && unwinding)
            return Fail(Ze_Result(ZE_MSG_SCRIPT_FAILED));
        if (op->opcode == ZE_EXPR_END)
            break;
        ++i;
    }
    // Every entry above the final top was cleared when it was popped.
    m_stack.ClearedAbove(m_depth);
    return true;
}

bool Ze_ExprMachine::ApplyCache(const Ze_ExprObjInfo& cache) {
    Ze_ExprStackObj* top = Top();
    if (cache.GetKind() != ZE_OBJ_INTFUNC || top->GetKind() == ZE_OBJ_EMPTY) {
        top->Set(cache);
        return true;
    }
    // A built-in taken as a method of the value before it.
    if (IsReadKind(top->GetKind())) {
        if (!MakeReadable(*top))
            return false;
    }
    if (top->GetKind() == ZE_OBJ_COMPOSITE) {
        top->Set(cache);
    } else if (top->GetKind() == ZE_OBJ_VALUE) {
        Ze_Variant first;
        top->GetStaticValue(first);
        top->ClearValue();
        top->Set(cache);
        top->args.Add(first);
    }
    return true;
}

bool Ze_ExprMachine::Step(int i, const Ze_ExprOp& op) {
    Ze_ExprStackObj* top = Top();
    const unsigned short c = op.opcode;
    switch (c) {
    case ZE_EXPR_CONSTANT: {
        Ze_Variant v;
        ze_expr::GetConstant(op.text, v);
        top->TakeValue(std::move(v));
        return true;
    }
    case ZE_EXPR_STRING: top->TakeValue(Ze_Variant(op.text)); return true;
    case ZE_EXPR_INTEGER: top->TakeValue(Ze_Variant(op.number.integer)); return true;
    case ZE_EXPR_DECIMAL: top->TakeValue(Ze_Variant(op.number.decimal)); return true;
    case ZE_EXPR_NAME: return ResolveName(op.text);
    case ZE_EXPR_CALL: return ResolveCall(op.text);
    case ZE_EXPR_MEMBER:
    case ZE_EXPR_METHOD: return ResolveMember(i, op);
    case ZE_EXPR_POSTINC:
    case ZE_EXPR_POSTDEC: Remember(i); return Postfix(op);
    default: break;
    }
    if (ZeExprIsOperator(c)) {
        Remember(i);
        const short belowKind = top->GetKind();
        ++m_depth;
        Ze_ExprStackObj* pushed = Top();
        if (pushed == nullptr)
            return Fail(Ze_Result(-1));
        pushed->Clear();
        pushed->SetOpStartIdx(static_cast<short>(i + 1 <= SHRT_MAX ? i + 1 : -1));
        pushed->SetOperator(c == ZE_EXPR_PAREN && IsCallable(belowKind) ? static_cast<unsigned short>(ZE_EXPR_ARGLIST)
                                                                        : c);
        return true;
    }
    Remember(i);
    return Reduce(i, op);
}

bool Ze_ExprMachine::ResolveName(const Ze_WString& name) {
    Ze_ExprStackObj* top = Top();
    Ze_ExprObjInfo& t = m_stack.Answer();
    const int code = ze_expr::GetExprVarType(m_ctx, name, t);
    top->ClearValue();
    ze_expr::TakeResolution(m_ctx, name, code, t, *top);
    return true;
}

bool Ze_ExprMachine::ScriptSearch(Ze_ExprContext* from, const Ze_WString& name) {
    for (Ze_ExprContext* c = from; c != nullptr; c = c->GetParentCtx()) {
        if (c->GetScript() == nullptr)
            continue;
        if (Ze_ScriptFunc* function = ZeScriptGetFunc(c->GetScript(), name); function != nullptr) {
            Top()->SetScriptFunc(c, name, function);
            return true;
        }
    }
    return true;
}

bool Ze_ExprMachine::ResolveCall(const Ze_WString& name) {
    Ze_ExprStackObj* top = Top();
    if (top->GetKind() != ZE_OBJ_EMPTY)
        return Fail(Ze_Result(-1));
    Ze_ExprObjInfo& t = m_stack.Answer();
    const int code = m_ctx != nullptr ? m_ctx->GetMethodType(name, t) : 0;
    if (t.GetKind() != ZE_OBJ_EMPTY) {
        top->Set(t);
        return true;
    }
    // A context answers ZE_OBJ_VALUE for a method of its own component.
    switch (code) {
    case ZE_OBJ_VALUE: {
        Ze_VarObjectBase* self = m_ctx->GetSelfComponent();
        Ze_VarObjectBase::MethodEntry method = nullptr;
        if (self != nullptr && self->GetMethodInfo(name, method) == 0)
            method = nullptr;
        top->SetObjMethod(self, name, method);
        return true;
    }
    case ZE_OBJ_API: top->SetApiFunc(m_ctx, name, nullptr); return true;
    case ZE_OBJ_SCRIPTFUNC: return ScriptSearch(m_ctx, name);
    default: break;
    }
    Ze_ExprIntFuncPtr function = ze_builtins::GetIntFunc(name);
    if (function == nullptr)
        return Fail(Ze_Result(-1));
    top->SetIntFunc(m_ctx, name, function);
    return true;
}
