// Ze_Expr: evaluation entry points, caches and array literals.
#include <utility>

#include "eval_nesting.h"
#include "expr_eval.h"
#include "expr_plain.h"
#include "ze_expr.h"
#include "ze_strlist.h"

namespace {

// The value of a finished evaluation's entry; the entry may give its own
// value away.
Ze_Result TakeEntryValue(Ze_ExprStackObj& entry, Ze_Variant& out) {
    // An empty or plain value entry can be moved from, as nobody reads it again before it is
    // cleared. Other kinds refer to something that has to be read, which can fail.
    if (entry.GetKind() == ZE_OBJ_EMPTY || entry.GetKind() == ZE_OBJ_VALUE) {
        out = std::move(entry.GetValue());
        return Ze_Result();
    }
    return entry.GetObjValue(out);
}

// Takes the value while the evaluation's stack is still lent, so no entry has to be copied out
// first.
class ValueTaker final : public Ze_ExprEntryUser {
public:
    explicit ValueTaker(Ze_Variant& out) : m_out(out) {}
    Ze_Result Use(Ze_ExprStackObj& entry) override { return TakeEntryValue(entry, m_out); }

private:
    Ze_Variant& m_out;
};

// Carries the result over into an entry of the caller, because the evaluator's own is cleared when
// the lease ends.
class EntryCopier final : public Ze_ExprEntryUser {
public:
    explicit EntryCopier(Ze_ExprStackObj& result) : m_result(result) {}
    Ze_Result Use(Ze_ExprStackObj& entry) override {
        m_result.SetObject(&entry);
        m_result.SetOperator(ZE_EXPR_END);
        return Ze_Result();
    }

private:
    Ze_ExprStackObj& m_result;
};

}  // namespace

Ze_Result Ze_Expr::ExecExpr(Ze_ExprPass, Ze_ExprContext* ctx, Ze_Variant& out) {
    bool cachesApply = false;
    Ze_Result r = Prepare(ctx, cachesApply);
    // The plain form runs when it can: with the resolutions cached for ctx,
    // or resolving them itself; the general pass resumes where it stopped.
    bool ranPlain = false;
    // Counts the operations the plain run resolved before it stopped. It stays 0 when the caches
    // applied, as Run does not report any.
    int cached = 0;
    if (r.GetLastCode() == 0 && m_plain != nullptr) {
        ranPlain = cachesApply ? m_plain->Run(m_opRecords, ctx, m_text, out, r)
                               : m_plain->RunResolving(m_opRecords, ctx, m_text, out, r, cached);
    }
    if (r.GetLastCode() == 0 && !ranPlain) {
        ValueTaker taker(out);
        r.Set(UsePrepared(ctx, cachesApply, taker, cached));
    }
    // A failure at any stage leaves out empty, never half a result.
    if (r.GetLastCode() != 0)
        out.Clear();
    return r;
}

Ze_Result Ze_Expr::ExecExprObj(Ze_ExprPass, Ze_ExprContext* ctx, Ze_ExprStackObj& result) {
    return ExecNested(ctx, result, 0);
}

Ze_Result Ze_Expr::ExecExprWith(Ze_ExprPass, Ze_ExprContext* ctx, Ze_ExprEntryUser& user) {
    bool cachesApply = false;
    if (Ze_Result r = Prepare(ctx, cachesApply); r.GetLastCode() != 0)
        return r;
    return UsePrepared(ctx, cachesApply, user);
}

Ze_Result Ze_Expr::UsePrepared(Ze_ExprContext* ctx, bool cachesApply, Ze_ExprEntryUser& user, int cached) {
    // Array literals and empty operation lists have nothing for the machine to run, so they are
    // built in a local entry instead.
    if (!m_arrayLiteral && !m_opRecords.empty())
        return RunOps(ctx, cachesApply, user, cached);
    Ze_ExprStackObj entry;
    if (Ze_Result r = ExecPrepared(ctx, entry, 0, cachesApply); r.GetLastCode() != 0)
        return r;
    return user.Use(entry);
}

Ze_Result Ze_Expr::Prepare(Ze_ExprContext* ctx, bool& cachesApply) {
    // Parses on first use. The evaluation that finds the syntax error reports it to the context
    // with its messages; an expression already known to be bad answers with the code alone, so
    // repeated evaluations do not repeat the report.
    if (!m_parsed) {
        Ze_Result parsed = Parse(static_cast<const char16_t*>(nullptr));
        if (parsed.GetLastCode() != 0) {
            Ze_Result failure(parsed.GetLastCode());
            if (m_errorMessage.IsEmpty())
                failure.AddMsg(ZE_MSG_EXPR_SYNTAX);
            else
                failure.AddMsg(ZE_MSG_EXPR_SYNTAX, m_errorMessage, m_text);
            if (ctx != nullptr)
                ctx->OnRunTimeError(failure);
            return failure;
        }
    } else if (m_parseResult.GetLastCode() != 0) {
        return Ze_Result(m_parseResult.GetLastCode());
    }

    const int serial = ctx != nullptr ? ctx->GetSerial() : -1;
    // Caches hold for one context serial. If they were filled under 3, a context with serial 7
    // drops them and records 7, and the next evaluation with 7 can use them. No context gives -1,
    // which never matches, so such evaluations resolve afresh.
    cachesApply = m_contextSerial != -1 && m_contextSerial == serial;
    if (!cachesApply) {
        if (m_plain != nullptr)
            m_plain->DropSlots();
        // Set aside rather than dropped: the next resolution, often the
        // same, is written over what they held.
        for (Ze_ExprOp* op : m_opRecords) {
            if (op != nullptr && (op->PeekCache() != nullptr || op->skip != 0))
                op->SetCacheAside();
        }
        m_contextSerial = serial;
    }
    return Ze_Result();
}

// Passes depth on so that array literals inside array literals share one limit.
Ze_Result Ze_Expr::ExecNested(Ze_ExprContext* ctx, Ze_ExprStackObj& result, int depth) {
    bool cachesApply = false;
    if (Ze_Result r = Prepare(ctx, cachesApply); r.GetLastCode() != 0)
        return r;
    return ExecPrepared(ctx, result, depth, cachesApply);
}

Ze_Result Ze_Expr::ExecPrepared(Ze_ExprContext* ctx, Ze_ExprStackObj& result, int depth, bool cachesApply) {
    result.Clear();
    if (m_arrayLiteral)
        return ExecArrayLiteral(ctx, result, depth);
    // An expression without operations succeeds with an empty entry.
    if (m_opRecords.empty()) {
        result.SetOperator(ZE_EXPR_END);
        return Ze_Result();
    }
    EntryCopier copier(result);
    return RunOps(ctx, cachesApply, copier);
}

Ze_Result Ze_Expr::RunOps(Ze_ExprContext* ctx, bool cachesApply, Ze_ExprEntryUser& user, int cached) {
    // Declared first and so destroyed last: the evaluation stays counted until the user has taken
    // the result and the stack has been returned.
    const Ze_EvalNesting nesting(Ze_EvalNesting::Kind::Evaluation);
    if (Ze_Result r = nesting.Admit(ctx, m_text); r.GetLastCode() != 0)
        return r;
    // Made on the first run that needs a stack, so an expression never run this way carries no
    // keeper.
    if (m_keptEntries == nullptr)
        m_keptEntries = Ze_ExprEntryKeeper::Make();
    if (m_keptEntries == nullptr)
        return Ze_Result(-1);
    Ze_ExprEntryLease lease(*m_keptEntries);
    if (lease.Get() == nullptr)
        return Ze_Result(-1);
    // After a plain run that resolved 3 operations for a new context, the machine both reads and
    // writes caches: it applies those 3 and resolves and stores the rest. When the caches applied
    // from the start it writes none.
    Ze_ExprMachine machine(m_opRecords, ctx, cachesApply || cached > 0, !cachesApply, *lease.Get());
    machine.ResumeAfter(cached);
    if (Ze_Result r = machine.Run(); r.GetLastCode() != 0)
        return r;
    // Must run before the lease ends, since that clears the bottom entry. Only locals are touched
    // after Run: a called function may have destroyed this expression, and the lease then owns the
    // stack by itself.
    return user.Use(machine.Bottom());
}

Ze_Result Ze_Expr::ExecArrayLiteral(Ze_ExprContext* ctx, Ze_ExprStackObj& result, int depth) {
    // Limits literals within literals separately from the thread's count of evaluations.
    if (depth >= ze_expr::kMaxNesting)
        return Ze_Result(ze_expr::kTooDeep);
    // Reading an item may call a function: the items nest as one evaluation.
    const Ze_EvalNesting nesting(Ze_EvalNesting::Kind::Evaluation);
    // The literal holds its own place in the count while its items run: if it is evaluation 1, an
    // item with operations runs as 2.
    if (Ze_Result r = nesting.Admit(ctx, m_text); r.GetLastCode() != 0)
        return r;
    Ze_WStrList items;
    // The flags ask for quoted commas not to split and for the quotes to stay, because each piece
    // is parsed again as an expression: 1,"a,b" gives the two items 1 and "a,b".
    items.Parse(m_text, u",", ZE_PARSE_NO_ESCAPE, ZE_PARSE_EACH_DELIM, ZE_PARSE_QUOTES, ZE_PARSE_KEEP_QUOTES,
                ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS);
    Ze_VariantList values;
    for (int k = 0; k < items.Count(); ++k) {
        // Each item is a temporary expression, parsed anew at every evaluation of the literal, so
        // its caches and stack are not kept.
        Ze_Expr item(items.GetItemNN(k));
        Ze_ExprStackObj entry;
        Ze_Result r = item.ExecNested(ctx, entry, depth + 1);
        Ze_Variant v;
        if (r.GetLastCode() == 0)
            r.Set(TakeEntryValue(entry, v));
        // The first item to fail ends the literal. The values gathered so far are dropped and
        // result stays as cleared by ExecPrepared.
        if (r.GetLastCode() != 0)
            return r;
        values.Add(v);
    }
    result.SetValueType(ctx, Ze_Variant(values));
    result.SetOperator(ZE_EXPR_END);
    return Ze_Result();
}
