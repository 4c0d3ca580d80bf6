// The out-of-memory failure of values that could not be made whole.
#include "value_limits.h"

#include "script_engine.h"

namespace {

// The fewest units a's text adds to a join: a text its length, a number or
// a date at least one unit, anything else (empty, objects) nothing.
long long JoinedUnits(const Ze_Variant& a) {
    switch (a.vt) {
    case ZE_VT_STRING: return a.GetConstStr() != nullptr ? a.GetConstStr()->GetLength() : 0;
    case ZE_VT_INTEGER:
    case ZE_VT_DECIMAL:
    case ZE_VT_CURRENCY:
    case ZE_VT_DATE: return 1;
    default: return 0;
    }
}

// The length a join adds: units of a text, items of an array, bytes.
long long JoinedLength(const Ze_Variant& a) {
    switch (a.vt) {
    case ZE_VT_ARRAY: return a.GetConstArray() != nullptr ? a.GetConstArray()->Count() : 0;
    case ZE_VT_BINARY: return a.GetConstBinary() != nullptr ? a.GetConstBinary()->GetLength() : 0;
    default: return JoinedUnits(a);
    }
}

}  // namespace

Ze_Result Ze_NoMemory() {
    Ze_Result failure;
    failure.AddMsg(ZE_MSG_NO_MEMORY);
    return failure;
}

Ze_Result Ze_CheckJoined(const Ze_Variant& a, const Ze_Variant& b, const Ze_Variant& sum) {
    if (sum.vt != ZE_VT_STRING || (a.vt != ZE_VT_STRING && b.vt != ZE_VT_STRING))
        return Ze_Result();
    const long long made = sum.GetConstStr() != nullptr ? sum.GetConstStr()->GetLength() : 0;
    if (made < JoinedUnits(a) + JoinedUnits(b))
        return Ze_NoMemory();
    return Ze_Result();
}

long long Ze_ValueLimit(Ze_ExprContext* ctx) {
    const Ze_Script* script = ctx != nullptr ? ctx->GetScript() : nullptr;
    return script != nullptr ? script->GetValueLimit() : 0;
}

bool Ze_AddsNumbers(Ze_ExprContext* ctx) {
    constexpr long long kNumbersJoined = 2;
    const long long limit = Ze_ValueLimit(ctx);
    return limit <= 0 || limit >= kNumbersJoined;
}

Ze_Result Ze_AddValues(Ze_ExprContext* ctx, const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& sum) {
    const long long limit = Ze_ValueLimit(ctx);
    if (limit > 0 && JoinedLength(a) + JoinedLength(b) > limit) {
        sum.Clear();
        return Ze_NoMemory();
    }
    Var_Add(a, b, sum);
    return Ze_CheckJoined(a, b, sum);
}
