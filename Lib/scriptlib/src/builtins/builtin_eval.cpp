// Built-in functions that evaluate: eval, the choices iif and decode, and
// object, which finds a component, dataset or form by a dotted path.
#include "builtin_funcs.h"
#include "expr/expr_runner.h"
#include "ze_expr.h"
#include "ze_strlist.h"

namespace ze_builtins {

// The text runs in the caller's own context, so it sees the same names as the expression that
// called eval. A failure inside it comes back as the result of this call.
Ze_Result Eval(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    Ze_Expr expr(Arg(args, 0).ToString());
    return Ze_ExprRunner::Exec(expr, ctx, ret);
}

// The arguments arrive evaluated, so both choices have been computed by now and this just picks
// one; it can't be used to keep the other from running.
Ze_Result Iif(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const int n = ArgCount(args);
    if (n < 2)
        return Ze_Result();
    const Ze_Variant& c = Arg(args, 0);
    // An integer is tested directly. Other types are combined with 1 by the AND operator, so they
    // count as true by the same rule as in expressions.
    const bool truth = c.vt == ZE_VT_INTEGER ? c.ToInteger() != 0 : Var_AndOr(c, Ze_Variant(1), ZE_OP_AND) != 0;
    // A false condition with two arguments leaves ret empty.
    if (truth)
        ret.Set(Arg(args, 1));
    else if (n >= 3)
        ret.Set(Arg(args, 2));
    return Ze_Result();
}

// Arguments are x, then pairs of a value to compare and its result, then an optional default. The
// first equal value wins.
Ze_Result Decode(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const int n = ArgCount(args);
    if (n < 2)
        return Ze_Result();
    const Ze_Variant& x = Arg(args, 0);
    const int last = n - 1;
    // Stopping before last keeps k + 1 in range. With 6 arguments last is 5 and k takes 1 and 3,
    // leaving argument 5 as the default.
    for (int k = 1; k < last; k += 2) {
        if (Var_Cmp(x, Arg(args, k), ZE_OP_EQ)) {
            ret.Set(Arg(args, k + 1));
            return Ze_Result();
        }
    }
    // An even count means the last argument has no partner and is the default. With an odd count
    // and no match ret stays empty.
    if (n % 2 == 0)
        ret.Set(Arg(args, last));
    return Ze_Result();
}

namespace {

Ze_Result NotAnObject(const Ze_WString& name) {
    Ze_Result r;
    r.AddMsg(ZE_MSG_INVALID_OBJECT, name);
    return r;
}

}  // namespace

Ze_Result Object(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret) {
    ret.Clear();
    const Ze_WString path = ArgCount(args) >= 1 ? Arg(args, 0).ToString() : Ze_WString();
    if (path.IsEmpty())
        return Ze_Result();
    Ze_WString name = path;
    // A dot in first place does not make a path; such a text is looked up whole, as a single name.
    if (path.Find(u'.') >= 1) {
        Ze_WStrList parts;
        parts.Parse(path, u".", ZE_PARSE_NO_ESCAPE, ZE_PARSE_EACH_DELIM, ZE_PARSE_NO_QUOTES, ZE_PARSE_KEEP_QUOTES,
                    ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS);
        // Every part but the last must name a child context: "a.b.c" enters a, then b, and leaves
        // c to be looked up there.
        for (int k = 0; k + 1 < parts.Count(); ++k) {
            Ze_ExprContext* child = ctx != nullptr ? ctx->GetChildContext(parts.GetItemNN(k)) : nullptr;
            if (child == nullptr)
                return NotAnObject(parts.GetItemNN(k));
            ctx = child;
        }
        name = parts.GetItemNN(parts.Count() - 1);
    }
    Ze_ExprObjInfo info;
    // From here on ctx is the context the path led to, not necessarily the caller's.
    const int code = ze_expr::GetExprVarType(ctx, name, info);
    Ze_VarObject object;
    switch (code) {
    case ZE_OBJ_DATASET:
    case ZE_OBJ_COMPONENT: {
        Ze_VarObjectBase* obj = code == ZE_OBJ_DATASET ? ctx->GetDataset(name) : ctx->GetComponent(name);
        if (obj == nullptr)
            return NotAnObject(name);
        object.Set(obj->GetContainedContext(), obj, nullptr);
        break;
    }
    case ZE_OBJ_COMPOSITE: {
        Ze_ExprContext* child = ctx->GetChildContext(name);
        if (child == nullptr)
            return NotAnObject(name);
        // A composite is represented by its child context together with that context's own
        // component.
        object.Set(child, child->GetSelfComponent(), nullptr);
        break;
    }
    default: return NotAnObject(name);
    }
    ret.Set(object);
    return Ze_Result();
}

}  // namespace ze_builtins
