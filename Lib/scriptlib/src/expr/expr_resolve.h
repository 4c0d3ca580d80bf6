// What a bare name of an expression stands for, worked out once for both
// evaluators: the general pass resolves into its stack entry, the plain run
// straight into the operation's cache. One rule, so that both leave the
// same resolution behind.
#pragma once

#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"
#include "ze_exprop.h"

namespace ze_expr {

// Completes a context's answer (code and answer from GetExprVarType) into
// into: the answer itself when the context filled it, else the object the
// code names, asked of ctx. into is empty or the answer itself.
void TakeResolution(Ze_ExprContext* ctx, const Ze_WString& name, int code, const Ze_ExprObjInfo& answer,
                    Ze_ExprObjInfo& into);

// Asks ctx what name stands for and writes it into info (empty before).
void ResolveName(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ExprObjInfo& info);

}  // namespace ze_expr
