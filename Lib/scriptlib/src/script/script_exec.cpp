// Execution of statement trees: function calls, global initialisers and the
// statement walk with its control codes.
#include <utility>
#include <vector>

#include "expr/eval_nesting.h"
#include "expr/expr_number_ops.h"
#include "expr/expr_runner.h"
#include "expr/value_limits.h"
#include "script_engine.h"
#include "script_ops.h"
#include "ze_exprobjinfo.h"

namespace {

bool IsStop(int code) {
    return code == ZE_SCRIPT_EXIT || code == ZE_SCRIPT_RETURN;
}
bool IsControl(int code) {
    return code == ZE_SCRIPT_EXIT || code == ZE_SCRIPT_RETURN || code == ZE_SCRIPT_BREAK || code == ZE_SCRIPT_CONTINUE;
}

// A failed evaluation is reported where it happened, so that every failing
// statement reaches the context once; the code stays for the walk. A syntax
// failure has reached the context already, from the expression whose parse
// failed (eval's included).
Ze_Result ReportedMessages(Ze_ScriptBodyCtx* scope, const Ze_Result& r) {
    if (r.Count() == 0 || IsControl(r.GetLastCode()))
        return r;
    const Ze_Message* last = r.GetMessageW(r.Count() - 1);
    if (last == nullptr || last->code != ZE_MSG_EXPR_SYNTAX)
        scope->OnRunTimeError(r);
    return Ze_Result(r.GetLastCode());
}

// The common outcome without messages passes without a call.
inline Ze_Result Reported(Ze_ScriptBodyCtx* scope, Ze_Result r) {
    if (r.GetMessageList() == nullptr)
        return r;
    return ReportedMessages(scope, r);
}

// r = next, without a call when neither carries messages (the common case:
// failures are reported where they happen and reach the walk as codes).
void TakeOutcome(Ze_Result& r, const Ze_Result& next) {
    if (r.GetMessageList() == nullptr && next.GetMessageList() == nullptr)
        r = next.GetLastCode();
    else
        r = next;
}

// report false leaves messages in the result for the caller.
Ze_Result Eval(Ze_Expr& expr, Ze_ScriptBodyCtx* scope, Ze_Variant& out, bool report = true) {
    out.Clear();
    if (expr.GetExpr().IsEmpty())
        return Ze_Result();
    Ze_Result r = Ze_ExprRunner::Exec(expr, scope, out);
    return report ? Reported(scope, std::move(r)) : r;
}

// The outcome of a value read without the evaluator's own entry: no value
// when it failed; reported unless the caller reports.
Ze_Result Settled(Ze_Result r, Ze_ScriptBodyCtx* scope, Ze_Variant& out, bool report) {
    if (r.GetLastCode() != 0)
        out.Clear();
    return report ? Reported(scope, std::move(r)) : r;
}

// An expression read through what was learnt about it when that holds
// (conditions, and values that are no call).
Ze_Result EvalOperand(Ze_Expr& expr, Ze_ScriptOperand& operand, Ze_ScriptBodyCtx* scope, Ze_Variant& out,
                      bool report = true) {
    out.Clear();
    if (expr.GetExpr().IsEmpty())
        return Ze_Result();
    return Settled(operand.Eval(expr, scope, out, true), scope, out, report);
}

// The value of a statement. A call of one of the script's functions runs
// through the statement's call site, and a lone literal or variable name is
// read as the evaluator last found it; null slot: always the evaluator.
Ze_Result EvalValue(Ze_Expr& expr, Ze_ScriptValueSlot* slot, Ze_ScriptBodyCtx* scope, Ze_Variant& out,
                    bool report = true) {
    if (slot == nullptr)
        return Eval(expr, scope, out, report);
    out.Clear();
    if (expr.GetExpr().IsEmpty())
        return Ze_Result();
    if (!slot->checked) {
        slot->checked = true;
        slot->site = Ze_ScriptCallSite::Build(expr.GetExpr());
    }
    if (slot->site != nullptr) {
        if (Ze_Result r; slot->site->Run(scope, expr.GetExpr(), out, r))
            return Settled(std::move(r), scope, out, report);
        // The evaluator resolves the call from now on and keeps what it
        // finds, as it does for every call that is not the script's own.
        slot->site.reset();
    }
    return EvalOperand(expr, slot->operand, scope, out, report);
}

// Gives a parameter its value: straight into the local it was bound to
// while the scope's list holds that variable at the same place, else
// through the scope by name (binding it for the next call).
void BindParam(Ze_ScriptBodyCtx& scope, Ze_ScriptOpVar& var, Ze_Variant&& value) {
    Ze_VariableList& locals = scope.GetLocals();
    Ze_Variable* local = var.localHint >= 0 ? locals.GetSafeItem(var.localHint) : nullptr;
    if (local != nullptr && local == var.boundLocal) {
        local->Var() = std::move(value);
        return;
    }
    scope.SetLocal(var.name, value, var.localHint);
    var.boundLocal = var.localHint >= 0 ? locals.GetSafeItem(var.localHint) : nullptr;
}

// Values of every local in a function's scopes, taken before a re-entrant
// call and put back after it, so that the outer invocation keeps its own.
class LocalsSnapshot {
public:
    void Take(Ze_ScriptBodyCtx& scope, const Ze_ScriptOpList& statements) {
        TakeScope(scope);
        TakeList(statements);
    }
    void Restore() {
        for (auto& [variable, value] : m_saved)
            variable->SetVar(value);
    }

private:
    void TakeScope(Ze_ScriptBodyCtx& scope) {
        Ze_VariableList& locals = scope.GetLocals();
        for (int i = 0; i < locals.Count(); ++i)
            if (Ze_Variable* variable = locals.GetSafeItem(i))
                m_saved.emplace_back(variable, variable->Var());
    }
    void TakeItems(const Ze_ScriptOpItemList& items) {
        for (int i = 0; i < items.Count(); ++i) {
            if (Ze_ScriptOpItem* item = items.GetItem(i)) {
                TakeScope(item->scope);
                TakeList(item->statements);
            }
        }
    }
    void TakeList(const Ze_ScriptOpList& ops) {
        for (int i = 0; i < ops.Count(); ++i) {
            const Ze_ScriptOp* op = ops.GetItem(i);
            if (op == nullptr)
                continue;
            if (Ze_ScriptOpList* block = op->GetBlock()) {
                TakeList(*block);
            } else if (Ze_ScriptOpFor* loop = op->GetFor()) {
                TakeScope(loop->scope);
                TakeList(loop->body);
            } else if (Ze_ScriptOpWhile* loop = op->GetWhile()) {
                TakeScope(loop->scope);
                TakeList(loop->body);
            } else if (Ze_ScriptOpIf* branch = op->GetIf()) {
                TakeItems(branch->items);
            } else if (Ze_ScriptOpSwitch* choice = op->GetSwitch()) {
                TakeItems(choice->items);
            }
        }
    }

    std::vector<std::pair<Ze_Variable*, Ze_Variant>> m_saved;
};

// A target as an assignment sees it: what the evaluator's entry stands for.
class EntryTarget {
public:
    explicit EntryTarget(Ze_ExprStackObj& entry) : m_entry(entry) {}
    Ze_Result Read(Ze_Variant& out) { return m_entry.GetObjValue(out); }
    Ze_Result Write(const Ze_Variant& value) { return m_entry.SetObjValue(value); }
    // A variable that its context refuses to write (-1) becomes a local of
    // the scope that assigns to it.
    Ze_Result Assign(const Ze_Variant& value, Ze_ScriptBodyCtx* scope) {
        Ze_Result r = m_entry.SetObjValue(value);
        if (r.GetLastCode() == -1 && m_entry.GetKind() == ZE_OBJ_VARIABLE) {
            scope->SetLocal(m_entry.GetObjVar().name, value);
            return Ze_Result();
        }
        return r;
    }

private:
    Ze_ExprStackObj& m_entry;
};

// A variable that a bare-name target resolved to, read and written as the
// evaluator's entry for it would be.
class VariableTarget {
public:
    explicit VariableTarget(Ze_Variable& variable) : m_variable(variable) {}
    Ze_Result Read(Ze_Variant& out) {
        out.Set(m_variable.Var());
        return Ze_Result();
    }
    Ze_Result Write(const Ze_Variant& value) {
        m_variable.SetVar(value);
        return Ze_Result();
    }
    Ze_Result Assign(const Ze_Variant& value, Ze_ScriptBodyCtx*) { return Write(value); }

private:
    Ze_Variable& m_variable;
};

// A name and nothing else, as the expression reader judges names, and not
// one of the constant words.
bool IsBareName(const Ze_WString& text) {
    const int len = text.GetLength();
    return ze_expr::ChkName(text, len) == 1 && ze_expr::IsConstant(text, len) == 0;
}

// An assignment done on the entry its target evaluates to, in place. A
// bare name that resolved to a variable is remembered in the slot.
class TargetAssignment final : public Ze_ExprEntryUser {
public:
    TargetAssignment(short code, const Ze_Variant& value, Ze_ScriptBodyCtx* scope, Ze_ScriptTargetSlot* slot)
        : m_code(code), m_value(value), m_scope(scope), m_slot(slot) {}
    Ze_Result Use(Ze_ExprStackObj& target) override;
    // Whether the target evaluated, and the assignment's result then.
    bool Reached() const noexcept { return m_reached; }
    const Ze_Result& Outcome() const noexcept { return m_outcome; }

private:
    short m_code;
    const Ze_Variant& m_value;
    Ze_ScriptBodyCtx* m_scope;
    Ze_ScriptTargetSlot* m_slot;  // null: the evaluator keeps no resolution to follow
    bool m_reached = false;
    Ze_Result m_outcome;
};

}  // namespace

// The statement kinds; friends of Ze_ScriptFunc so that nested bodies run
// through its ExecBody.
class Ze_ScriptExecutor {
public:
    // Codes that need a record have one (a node whose record could not be
    // allocated is skipped).
    static bool HasRecord(const Ze_ScriptOp& op) {
        switch (op.GetOpCode()) {
        case ZE_SOP_VAR:
        case ZE_SOP_ARRAY: return op.GetVar() != nullptr;
        case ZE_SOP_BLOCK: return op.GetBlock() != nullptr;
        case ZE_SOP_FOR: return op.GetFor() != nullptr;
        case ZE_SOP_WHILE: return op.GetWhile() != nullptr;
        case ZE_SOP_IF: return op.GetIf() != nullptr;
        case ZE_SOP_SWITCH: return op.GetSwitch() != nullptr;
        case ZE_SOP_CONTINUE:
        case ZE_SOP_BREAK:
        case ZE_SOP_NONE: return true;
        default: return op.GetSet() != nullptr || op.GetOpCode() < ZE_SOP_EXPR || op.GetOpCode() > ZE_SOP_RETURN;
        }
    }

    // Global initialisers (report false) run on the script itself, whose
    // resolution a host may change: they always take the evaluator.
    static Ze_Result DeclareVar(Ze_ScriptOpVar& var, Ze_ScriptBodyCtx* scope, bool report = true) {
        Ze_Variant value;
        Ze_Result r = EvalValue(var.expression, report ? &var.call : nullptr, scope, value, report);
        if (IsStop(r.GetLastCode()))
            return r;
        scope->SetLocal(var.name, value, var.localHint);
        return r;
    }

    static Ze_Result DeclareArray(Ze_ScriptOpVar& var, Ze_ScriptBodyCtx* scope, bool report = true) {
        Ze_Variant size;
        Ze_Result r = Eval(var.expression, scope, size, report);
        if (IsStop(r.GetLastCode()))
            return r;
        Ze_Variant value;
        const int n = size.ToInteger();
        if (n > ZE_MAX_DECLARED_ELEMENTS) {
            scope->SetLocal(var.name, value);
            return report ? Reported(scope, Ze_NoMemory()) : Ze_NoMemory();
        }
        if (n >= 1) {
            Ze_VariantList elements;
            for (int i = 0; i < n; ++i)
                elements.Add(Ze_Variant());
            value = elements;
        }
        scope->SetLocal(var.name, value);
        return r;
    }

    static Ze_Result Assign(short code, Ze_ScriptOpSet& set, Ze_ScriptBodyCtx* scope) {
        Ze_ScriptTargetSlot& slot = set.targetSlot;
        // A plain assignment to a resolved variable may append in place.
        auto appendable = [&]() {
            return code == ZE_SOP_SET && slot.serial == scope->GetSerial() && slot.variable != nullptr;
        };
        Ze_Variant v;
        Ze_Result r;
        if (!appendable() || !set.append.Run(set.value, scope, *slot.variable, r)) {
            r = EvalValue(set.value, &set.call, scope, v);
            if (r.GetLastCode() == 0 && v.vt == ZE_VT_STRING && appendable())
                set.append.Learn(set.value, scope, slot.variable);
        } else if (r.GetLastCode() == 0) {
            return r;  // appended where the text lies
        }
        if (IsStop(r.GetLastCode()) || Ze_EvalNesting::Unwinding())
            return r;
        // The value may have run code that gave the scope a new serial.
        const int serial = scope->GetSerial();
        if (slot.serial == serial && slot.variable != nullptr) {
            if (v.vt != ZE_VT_OBJECT && slot.variable->Var().vt != ZE_VT_OBJECT)
                return AssignInPlace(code, *slot.variable, std::move(v), scope);
            VariableTarget variable(*slot.variable);
            return AssignTo(code, variable, v, scope);
        }
        // The evaluator resolves names afresh (and keeps them) when the
        // context changes; only such a pass may fill the slot.
        Ze_ScriptTargetSlot* fill = nullptr;
        if (slot.serial != serial) {
            if (slot.bareName < 0)
                slot.bareName = IsBareName(set.target.GetExpr()) ? 1 : 0;
            slot.serial = serial;
            slot.variable = nullptr;
            if (slot.bareName == 1)
                fill = &slot;
        }
        TargetAssignment assignment(code, v, scope, fill);
        TakeOutcome(r, Reported(scope, Ze_ExprRunner::ExecWith(set.target, scope, assignment)));
        if (assignment.Reached())
            return assignment.Outcome();
        if (IsStop(r.GetLastCode()) || Ze_EvalNesting::Unwinding())
            return r;
        // A target that failed to evaluate stands for nothing.
        Ze_ExprStackObj nothing;
        EntryTarget entry(nothing);
        return AssignTo(code, entry, v, scope);
    }

    // The value of a compound assignment's operator; failures are reported.
    static Ze_Result Combine(short code, const Ze_Variant& current, const Ze_Variant& v, Ze_Variant& result,
                             Ze_ScriptBodyCtx* scope) {
        if (CombineNumbers(code, current, v, result, scope))
            return Ze_Result();
        switch (code) {
        case ZE_SOP_ADDSET:
            if (Ze_Result joined = Ze_AddValues(scope, current, v, result); joined.GetLastCode() != 0)
                return Reported(scope, joined);
            break;
        case ZE_SOP_SUBSET: Var_Sub(current, v, result); break;
        case ZE_SOP_MULSET: Var_Mul(current, v, result); break;
        case ZE_SOP_DIVSET: Var_Div(current, v, result); break;
        default: Var_Mod(current, v, result); break;
        }
        return Ze_Result();
    }

    // Combine for two numbers, by the number rules the value operators
    // share with the evaluator; false (result untouched) for other values
    // and for an addition the value limit leaves to the general join.
    static bool CombineNumbers(short code, const Ze_Variant& current, const Ze_Variant& v, Ze_Variant& result,
                               Ze_ScriptBodyCtx* scope) {
        unsigned short op = ZE_EXPR_MOD;
        switch (code) {
        case ZE_SOP_ADDSET:
            if (!Ze_AddsNumbers(scope))
                return false;
            op = ZE_EXPR_ADD;
            break;
        case ZE_SOP_SUBSET: op = ZE_EXPR_SUB; break;
        case ZE_SOP_MULSET: op = ZE_EXPR_MUL; break;
        case ZE_SOP_DIVSET: op = ZE_EXPR_DIV; break;
        default: break;
        }
        return ze_expr::CombineNumbers(op, current, v, result);
    }

    // AssignTo on a variable when neither value is an object (so that no
    // default property runs meanwhile): the variable's value is combined
    // where it lies and the new value moved in.
    static Ze_Result AssignInPlace(short code, Ze_Variable& variable, Ze_Variant&& v, Ze_ScriptBodyCtx* scope) {
        Ze_Variant& current = variable.Var();
        if (code == ZE_SOP_SET) {
            current = std::move(v);
            return Ze_Result();
        }
        Ze_Variant result;
        if (Ze_Result r = Combine(code, current, v, result, scope); r.GetLastCode() != 0)
            return r;
        current = std::move(result);
        return Ze_Result();
    }

    // Gives target the value (code ZE_SOP_SET) or combines it with the
    // target's value; failures are reported.
    template <class Target>
    static Ze_Result AssignTo(short code, Target& target, const Ze_Variant& v, Ze_ScriptBodyCtx* scope) {
        if (code == ZE_SOP_SET)
            return Reported(scope, target.Assign(v, scope));
        Ze_Variant current;
        Ze_Result r = Reported(scope, target.Read(current));
        if (IsStop(r.GetLastCode()))
            return r;
        Ze_Variant result;
        if (Ze_Result combined = Combine(code, current, v, result, scope); combined.GetLastCode() != 0)
            return combined;
        return Reported(scope, target.Write(result));
    }

    static Ze_Result If(Ze_ScriptFunc& fn, Ze_ScriptOpIf& branch, Ze_ScriptBodyCtx* scope, Ze_Variant& ret) {
        Ze_Result r;
        const int count = branch.items.Count();
        for (int i = 0; i < count; ++i) {
            Ze_ScriptOpItem* item = branch.items.GetItem(i);
            if (item == nullptr)
                continue;
            if (item->kind == ZE_SITEM_CONDITIONAL) {
                Ze_Variant condition;
                TakeOutcome(r, EvalOperand(item->condition, item->conditionOperand, scope, condition));
                if (IsStop(r.GetLastCode()))
                    return r;
                if (condition.ToInteger() == 0)
                    continue;
            }
            return fn.ExecBody(item->statements, &item->scope, ret);
        }
        return r;
    }

    static Ze_Result While(Ze_ScriptFunc& fn, Ze_ScriptOpWhile& loop, Ze_ScriptBodyCtx* scope, Ze_Variant& ret) {
        Ze_Variant condition;
        Ze_Result r = EvalOperand(loop.condition, loop.conditionOperand, scope, condition);
        if (r.GetLastCode() == ZE_SCRIPT_EXIT)
            return r;
        while (condition.ToInteger() != 0) {
            TakeOutcome(r, fn.ExecBody(loop.body, &loop.scope, ret));
            if (IsStop(r.GetLastCode()))
                return r;
            if (r.GetLastCode() == ZE_SCRIPT_BREAK)
                return Ze_Result();
            TakeOutcome(r, EvalOperand(loop.condition, loop.conditionOperand, scope, condition));
            if (IsStop(r.GetLastCode()))
                return r;
        }
        return r;
    }

    static Ze_Result For(Ze_ScriptFunc& fn, Ze_ScriptOpFor& loop, Ze_ScriptBodyCtx* scope, Ze_Variant& ret) {
        Ze_Variant scratch;
        Ze_Result r = fn.ExecBody(loop.init, scope, scratch);
        if (IsStop(r.GetLastCode()))
            return r;
        for (;;) {
            Ze_Variant condition;
            TakeOutcome(r, EvalOperand(loop.condition, loop.conditionOperand, scope, condition));
            if (IsStop(r.GetLastCode()) || condition.ToInteger() == 0)
                return r;
            TakeOutcome(r, fn.ExecBody(loop.body, &loop.scope, ret));
            if (IsStop(r.GetLastCode()))
                return r;
            if (r.GetLastCode() == ZE_SCRIPT_BREAK)
                return Ze_Result();
            TakeOutcome(r, fn.ExecBody(loop.step, scope, ret));
            if (IsStop(r.GetLastCode()))
                return r;
        }
    }

    static Ze_Result Switch(Ze_ScriptFunc& fn, Ze_ScriptOpSwitch& choice, Ze_ScriptBodyCtx* scope, Ze_Variant& ret) {
        Ze_Variant s;
        Ze_Result r = Eval(choice.value, scope, s);
        if (r.GetLastCode() == ZE_SCRIPT_EXIT)
            return r;
        bool matched = false;
        const int count = choice.items.Count();
        for (int i = 0; i < count; ++i) {
            Ze_ScriptOpItem* item = choice.items.GetItem(i);
            if (item == nullptr)
                continue;
            if (!matched && item->kind == ZE_SITEM_CONDITIONAL) {
                Ze_Variant label;
                TakeOutcome(r, Eval(item->condition, scope, label));
                if (IsStop(r.GetLastCode()))
                    return r;
                matched = Var_Cmp(s, label, 31) == 1;
            } else if (!matched) {
                matched = true;
            }
            if (!matched)
                continue;
            TakeOutcome(r, fn.ExecBody(item->statements, &item->scope, ret));
            const int code = r.GetLastCode();
            if (IsStop(code) || code == ZE_SCRIPT_CONTINUE)
                return r;
            if (code == ZE_SCRIPT_BREAK)
                return Ze_Result();
        }
        return r;
    }

    static Ze_Result Statement(Ze_ScriptFunc& fn, const Ze_ScriptOp& op, Ze_ScriptBodyCtx* scope, Ze_Variant& ret) {
        const short code = op.GetOpCode();
        if (!HasRecord(op))
            return Ze_Result();
        switch (code) {
        case ZE_SOP_VAR: return DeclareVar(*op.GetVar(), scope);
        case ZE_SOP_ARRAY: return DeclareArray(*op.GetVar(), scope);
        case ZE_SOP_EXPR: {
            Ze_Variant dropped;
            return EvalValue(op.GetSet()->value, &op.GetSet()->call, scope, dropped);
        }
        case ZE_SOP_SET:
        case ZE_SOP_ADDSET:
        case ZE_SOP_SUBSET:
        case ZE_SOP_MULSET:
        case ZE_SOP_DIVSET:
        case ZE_SOP_MODSET: return Assign(code, *op.GetSet(), scope);
        case ZE_SOP_BLOCK: return fn.ExecBody(*op.GetBlock(), scope, ret);
        case ZE_SOP_FOR: return For(fn, *op.GetFor(), scope, ret);
        case ZE_SOP_WHILE: return While(fn, *op.GetWhile(), scope, ret);
        case ZE_SOP_CONTINUE:
        case ZE_SOP_BREAK: return Ze_Result(code);
        case ZE_SOP_IF: return If(fn, *op.GetIf(), scope, ret);
        case ZE_SOP_SWITCH: return Switch(fn, *op.GetSwitch(), scope, ret);
        case ZE_SOP_RETURN: {
            Ze_Result r = EvalValue(op.GetSet()->value, &op.GetSet()->call, scope, ret);
            if (r.GetLastCode() != ZE_SCRIPT_EXIT)
                r = ZE_SCRIPT_RETURN;
            return r;
        }
        default: return Ze_Result();
        }
    }
};

Ze_Result TargetAssignment::Use(Ze_ExprStackObj& target) {
    m_reached = true;
    if (m_slot != nullptr && target.GetKind() == ZE_OBJ_VARIABLE && target.GetContext() != nullptr)
        m_slot->variable = target.GetObjVar().variable;
    EntryTarget entry(target);
    m_outcome.Set(Ze_ScriptExecutor::AssignTo(m_code, entry, m_value, m_scope));
    return Ze_Result();
}

Ze_Result Ze_ScriptFunc::ExecBody(const Ze_ScriptOpList& ops, Ze_ScriptBodyCtx* scope, Ze_Variant& ret) {
    ret.Clear();
    Ze_Result r;
    Ze_Script* script = m_scope.GetScript();
    // Statements cannot change the list they belong to.
    const int count = ops.Count();
    // An empty body counts as one statement, so that an empty loop spends
    // the run budget too.
    if (count == 0 && script != nullptr && !script->TakeStep())
        return Ze_Result(ZE_SCRIPT_EXIT);
    const bool& unwinding = Ze_EvalNesting::UnwindingFlag();
    for (int i = 0; i < count; ++i) {
        const Ze_ScriptOp* op = ops.GetItem(i);
        if (op == nullptr)
            continue;
        if (script != nullptr && !script->TakeStep())
            return Ze_Result(ZE_SCRIPT_EXIT);
        TakeOutcome(r, Ze_ScriptExecutor::Statement(*this, *op, scope, ret));
        if (unwinding)
            return Ze_Result(ZE_SCRIPT_EXIT);
        if (IsControl(r.GetLastCode()))
            return r;
    }
    return r;
}

template <class Binder>
Ze_Result Ze_ScriptFunc::Invoke(Binder bind, Ze_Variant& ret) {
    ret.Clear();
    const Ze_EvalNesting nesting(Ze_EvalNesting::Kind::ScriptCall);
    if (Ze_EvalNesting::Unwinding())
        return Ze_Result();
    LocalsSnapshot outer;
    if (m_active > 0)
        outer.Take(m_scope, m_statements);
    ++m_active;

    const int paramCount = m_params.Count();
    for (int i = 0; i < paramCount; ++i) {
        const Ze_ScriptOp* param = m_params.GetItem(i);
        if (param != nullptr && param->GetVar() != nullptr)
            bind(i, *param->GetVar());
    }
    Ze_Result r = ExecBody(m_statements, &m_scope, ret);
    if (r.GetMessageList() != nullptr && r.Count() > 0)
        m_scope.OnRunTimeError(r);

    --m_active;
    if (m_active > 0)
        outer.Restore();
    return Ze_Result();
}

Ze_Result Ze_ScriptFunc::ExecFunc(const Ze_VariantList* args, Ze_Variant& ret) {
    return Invoke(
        [&](int i, Ze_ScriptOpVar& var) {
            const Ze_Variant* arg = args != nullptr ? args->GetItem(i) : nullptr;
            BindParam(m_scope, var, arg != nullptr ? Ze_Variant(*arg) : Ze_Variant());
        },
        ret);
}

Ze_Result Ze_ScriptFunc::ExecFuncWith(std::span<Ze_Variant> args, Ze_Variant& ret) {
    return Invoke(
        [&](int i, Ze_ScriptOpVar& var) {
            BindParam(m_scope, var, static_cast<std::size_t>(i) < args.size() ? std::move(args[i]) : Ze_Variant());
        },
        ret);
}

Ze_Result Ze_Script::ExecGlobal() {
    if (m_executed)
        return Ze_Result();
    m_executed = 1;
    if (Ze_ExprContext* external = Ze_ExprContext::GetParentCtx()) {
        if (Ze_ExprContext* above = external->GetParentCtx()) {
            Ze_Script* parentScript = above->GetScript();
            if (parentScript != nullptr && parentScript != this && !parentScript->IsExecuted())
                parentScript->ExecGlobal();
        }
    }
    Ze_Result r;
    for (int i = 0; i < m_initialisers.Count(); ++i) {
        const Ze_ScriptOp* op = m_initialisers.GetItem(i);
        if (op == nullptr || op->GetVar() == nullptr)
            continue;
        if (op->GetOpCode() == ZE_SOP_ARRAY)
            r = Ze_ScriptExecutor::DeclareArray(*op->GetVar(), this, false);
        else
            r = Ze_ScriptExecutor::DeclareVar(*op->GetVar(), this, false);
    }
    return r;
}
