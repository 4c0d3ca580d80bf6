// What a script may build: the largest array a declaration makes, and the
// out-of-memory failure of a value that cannot be made whole. Kept apart so
// that the evaluator and the statements report such failures alike.
#pragma once

#include "builtins/builtin_funcs.h"
#include "ze_exprcontext.h"
#include "ze_result.h"
#include "ze_variant.h"

// The class library's code for memory that could not be had.
inline constexpr int ZE_MSG_NO_MEMORY = static_cast<int>(0x81000112);

// Elements of the largest declared array: as many as the built-ins array
// and space build at most.
inline constexpr int ZE_MAX_DECLARED_ELEMENTS = ze_builtins::kMaxBuiltLength;

// The out-of-memory failure.
Ze_Result Ze_NoMemory();

// sum is Var_Add(a, b). When it is a text shorter than the texts joined (a
// string keeps its old text when it cannot grow), the out-of-memory failure;
// otherwise success.
Ze_Result Ze_CheckJoined(const Ze_Variant& a, const Ze_Variant& b, const Ze_Variant& sum);

// The longest join ctx's script allows; 0 or less: no limit.
long long Ze_ValueLimit(Ze_ExprContext* ctx);

// Whether two numbers added in ctx take the number rule: the general join
// counts them as two units, which a limit below that refuses.
bool Ze_AddsNumbers(Ze_ExprContext* ctx);

// Var_Add(a, b) into sum, failing with the out-of-memory error when the
// join cannot be made whole, or when it would be longer (units of a text,
// items of an array, bytes) than the run budget of ctx's script allows; in
// that case nothing is built.
Ze_Result Ze_AddValues(Ze_ExprContext* ctx, const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& sum);
