// The one entry into a form's script from outside its events: expressions
// that properties, colours, cells, menu commands and the program evaluate.
// It counts as an entry into the form's script, so that an end the
// expression asks for waits for the loop and names resolve as from the
// form's own events.
#include "ze_context.h"

Ze_Result Ze_Context::Evaluate(Ze_Expr& expr, Ze_Variant& out, Ze_ExprContext* scope) {
    const ScriptEntry entry(*this);
    return expr.ExecExpr(Ze_ExprPass(), scope != nullptr ? scope : this, out);
}

Ze_Result Ze_Context::Evaluate(const Ze_WString& text, Ze_Variant& out) {
    Ze_Expr expr;
    expr.SetExpr(text);
    return Evaluate(expr, out);
}

// Without a form no form function can be called, so nothing can end.
Ze_Result Ze_Context::EvaluateWithin(Ze_Context* form, Ze_ExprContext& scope, Ze_Expr& expr, Ze_Variant& out) {
    if (form != nullptr)
        return form->Evaluate(expr, out, &scope);
    return expr.ExecExpr(Ze_ExprPass(), &scope, out);
}
