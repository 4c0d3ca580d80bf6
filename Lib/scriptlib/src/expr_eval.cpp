// Ze_Expr: evaluation entry points, caches and array literals.
#include "expr_eval.h"
#include "ze_expr.h"
#include "ze_strlist.h"

// Runs an expression and delivers either a plain value or a stack entry. ExecExpr reads the entry
// that ExecExprObj leaves and empties out on failure. Both reach ExecNested, which parses on first
// use, decides whether the operations' caches still hold, and then hands over to the stack machine
// or to ExecArrayLiteral, which calls back into ExecNested for each item.
Ze_Result Ze_Expr::ExecExpr(Ze_ExprContext* ctx, Ze_Variant& out) {
    Ze_ExprStackObj entry;
    Ze_Result r = ExecExprObj(ctx, entry);
    if (r.GetLastCode() == 0) {
        if (entry.GetKind() == ZE_OBJ_EMPTY || entry.GetKind() == ZE_OBJ_VALUE)
            out.Set(entry.GetValue());
        else
            r.Set(entry.GetObjValue(out));
    }
    if (r.GetLastCode() != 0)
        out.Clear();
    return r;
}

Ze_Result Ze_Expr::ExecExprObj(Ze_ExprContext* ctx, Ze_ExprStackObj& result) { return ExecNested(ctx, result, 0); }

Ze_Result Ze_Expr::ExecNested(Ze_ExprContext* ctx, Ze_ExprStackObj& result, int depth) {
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
        // Only the run that parses reports the syntax error to the context; later runs return the
        // bare code.
        return Ze_Result(m_parseResult.GetLastCode());
    }

    const int serial = ctx != nullptr ? ctx->GetSerial() : -1;
    // Caches hold for one context serial. After a run under serial 7, a second run under 7 reads
    // them, while serial 8 drops them and writes new ones. Serial -1, used without a context,
    // never matches.
    const bool sameContext = m_contextSerial != -1 && m_contextSerial == serial;
    if (!sameContext) {
        for (int i = 0; i < m_ops.Count(); ++i) {
            if (Ze_ExprOp* op = m_ops.GetItem(i); op != nullptr)
                op->DropCache();
        }
        m_contextSerial = serial;
    }

    result.Clear();
    if (m_arrayLiteral)
        return ExecArrayLiteral(ctx, result, depth);
    if (m_ops.Count() == 0) {
        result.SetOperator(ZE_EXPR_END);
        return Ze_Result();
    }
    Ze_ExprMachine machine(m_ops, ctx, sameContext, !sameContext);
    return machine.Run(result);
}

Ze_Result Ze_Expr::ExecArrayLiteral(Ze_ExprContext* ctx, Ze_ExprStackObj& result, int depth) {
    // Each literal inside another adds one to depth, so this bounds the recursion.
    if (depth >= Ze_ExprUtil::kMaxNesting)
        return Ze_Result(Ze_ExprUtil::kTooDeep);
    Ze_WStrList items;
    items.Parse(m_text, u",", 0, 0, 1, 0, 1, 0);
    Ze_VariantList values;
    for (int k = 0; k < items.Count(); ++k) {
        Ze_Expr item(items.GetItemNN(k));
        Ze_ExprStackObj entry;
        Ze_Result r = item.ExecNested(ctx, entry, depth + 1);
        Ze_Variant v;
        if (r.GetLastCode() == 0) {
            if (entry.GetKind() == ZE_OBJ_EMPTY || entry.GetKind() == ZE_OBJ_VALUE)
                v.Set(entry.GetValue());
            else
                r.Set(entry.GetObjValue(v));
        }
        // One failing item abandons the whole array, and result stays cleared.
        if (r.GetLastCode() != 0)
            return r;
        values.Add(v);
    }
    result.SetValueType(ctx, Ze_Variant(values));
    result.SetOperator(ZE_EXPR_END);
    return Ze_Result();
}
