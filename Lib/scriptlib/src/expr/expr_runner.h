// Ze_ExprRunner: the script library's own direct runs of an expression (its
// builtins, statements and dataset methods, and its test programs). They run
// inside a frame their caller already took; a form's own entry into its
// script is its context's Evaluate.
#pragma once

#include "ze_expr.h"

class Ze_ExprRunner {
public:
    static Ze_Result Exec(Ze_Expr& expr, Ze_ExprContext* ctx, Ze_Variant& out) {
        return expr.ExecExpr(Ze_ExprPass(), ctx, out);
    }
    static Ze_Result ExecObj(Ze_Expr& expr, Ze_ExprContext* ctx, Ze_ExprStackObj& result) {
        return expr.ExecExprObj(Ze_ExprPass(), ctx, result);
    }
    static Ze_Result ExecWith(Ze_Expr& expr, Ze_ExprContext* ctx, Ze_ExprEntryUser& user) {
        return expr.ExecExprWith(Ze_ExprPass(), ctx, user);
    }
};
