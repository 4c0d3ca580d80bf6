// Resolution of bare names: the context's answer, completed from its code
// when the context named a kind without filling the answer.
#include "expr_resolve.h"

void ze_expr::TakeResolution(Ze_ExprContext* ctx, const Ze_WString& name, int code, const Ze_ExprObjInfo& answer,
                             Ze_ExprObjInfo& into) {
    if (answer.GetKind() != ZE_OBJ_EMPTY) {
        into.Set(answer);
        return;
    }
    switch (code) {
    case ZE_OBJ_DATASET: into.SetDataset(ctx->GetDataset(name)); break;
    case ZE_OBJ_COMPONENT: into.SetComponent(ctx->GetComponent(name)); break;
    case ZE_OBJ_COMPOSITE: into.SetComposit(ctx->GetChildContext(name)); break;
    // The row is taken when the column is read, so a remembered column
    // follows the context's row.
    case ZE_OBJ_COLUMN: into.SetColumn(ctx->GetDefaultDataset(), name, -1); break;
    case ZE_OBJ_SELFPROP: {
        Ze_VarObjectBase* self = ctx->GetSelfComponent();
        Ze_VarObjectBase::PropertyGetter getter = nullptr;
        Ze_VarObjectBase::PropertySetter setter = nullptr;
        if (self != nullptr && self->GetPropertyInfo(name, getter, setter) == 0)
            getter = nullptr, setter = nullptr;
        into.SetObjProp(self, name, getter, setter);
        break;
    }
    case ZE_OBJ_RESERVED: into.SetRsvVar(ctx, name, nullptr); break;
    case ZE_OBJ_VARIABLE: into.SetVarType(ctx, name, nullptr); break;
    default: into.SetAutoVar(ctx, name); break;
    }
}

void ze_expr::ResolveName(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ExprObjInfo& info) {
    const int code = GetExprVarType(ctx, name, info);
    TakeResolution(ctx, name, code, info, info);
}
