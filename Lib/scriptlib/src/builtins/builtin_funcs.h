// The built-in functions behind the table (internal). Each takes the context
// of the call, the evaluated arguments (null: none) and the result, which
// arrives empty; an empty result means no value.
#pragma once

#include "builtin_table.h"
#include "ze_exprcontext.h"

namespace ze_builtins {

#define ZE_BUILTIN(name) Ze_Result name(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret)

// Text.
ZE_BUILTIN(Asc);
ZE_BUILTIN(Chr);
ZE_BUILTIN(Space);
ZE_BUILTIN(CharAt);
ZE_BUILTIN(IndexOf);
ZE_BUILTIN(Left);
ZE_BUILTIN(Right);
ZE_BUILTIN(Mid);
ZE_BUILTIN(MidB);
ZE_BUILTIN(Length);
ZE_BUILTIN(LengthB);
ZE_BUILTIN(Lpad);
ZE_BUILTIN(Rpad);
ZE_BUILTIN(Ltrim);
ZE_BUILTIN(Rtrim);
ZE_BUILTIN(Trim);
ZE_BUILTIN(Replace);
ZE_BUILTIN(NToken);
ZE_BUILTIN(Split);
ZE_BUILTIN(ToUpper);
ZE_BUILTIN(ToLower);
ZE_BUILTIN(Quote);
ZE_BUILTIN(Unquote);
ZE_BUILTIN(BinToText);
ZE_BUILTIN(Half2Full);
ZE_BUILTIN(Full2Half);
// Numbers.
ZE_BUILTIN(Abs);
ZE_BUILTIN(Acos);
ZE_BUILTIN(Asin);
ZE_BUILTIN(Atan);
ZE_BUILTIN(Cos);
ZE_BUILTIN(Sin);
ZE_BUILTIN(Tan);
ZE_BUILTIN(Exp);
ZE_BUILTIN(Log);
ZE_BUILTIN(Sqrt);
ZE_BUILTIN(Ceil);
ZE_BUILTIN(Floor);
ZE_BUILTIN(Atan2);
ZE_BUILTIN(Pow);
ZE_BUILTIN(Round);
ZE_BUILTIN(Truncate);
ZE_BUILTIN(Random);
ZE_BUILTIN(Greatest);
ZE_BUILTIN(Least);
ZE_BUILTIN(ParseInt);
ZE_BUILTIN(ParseFloat);
ZE_BUILTIN(ParseCurrency);
ZE_BUILTIN(Currency);
ZE_BUILTIN(NumFormat);
ZE_BUILTIN(StripNum);
// Values.
ZE_BUILTIN(Type);
ZE_BUILTIN(IsValid);
ZE_BUILTIN(Array);
// Dates and the calendar.
ZE_BUILTIN(Today);
ZE_BUILTIN(GetDate);
ZE_BUILTIN(Time);
ZE_BUILTIN(GetDay);
ZE_BUILTIN(AddDate);
ZE_BUILTIN(AddMonth);
ZE_BUILTIN(WorkDate);
ZE_BUILTIN(Solar2Lunar);
ZE_BUILTIN(Lunar2Solar);
ZE_BUILTIN(DateTime);
ZE_BUILTIN(ParseDateTime);
// Addresses.
ZE_BUILTIN(UrlEncode);
ZE_BUILTIN(UrlDecode);
// Evaluation.
ZE_BUILTIN(Eval);
ZE_BUILTIN(Iif);
ZE_BUILTIN(Decode);
ZE_BUILTIN(Object);

#undef ZE_BUILTIN

// Largest text or array a built-in builds from a count argument (space,
// lpad, rpad, array): a count from a script must not exhaust memory.
inline constexpr int kMaxBuiltLength = 0x100000;

// Argument helpers.
inline int ArgCount(const Ze_VariantList* args) {
    return args != nullptr ? args->Count() : 0;
}
inline const Ze_Variant& Arg(const Ze_VariantList* args, int k) {
    return args != nullptr ? args->GetItemNN(k) : Ze_Variant::_ZeNullVariant;
}

}  // namespace ze_builtins
