// The sorted table of built-in functions and its lookup.
#include "builtin_funcs.h"
#include "ze_text.h"

namespace {

using namespace ze_builtins;

// Sorted by name without regard to ASCII case; several names share a function.
constexpr ze_builtins::FuncRow kTable[] = {
    {u"abs", Abs},
    {u"acos", Acos},
    {u"addDate", AddDate},
    {u"addMonth", AddMonth},
    {u"array", Array},
    {u"asc", Asc},
    {u"asin", Asin},
    {u"atan", Atan},
    {u"atan2", Atan2},
    {u"binToText", BinToText},
    {u"bound", Length},
    {u"ceil", Ceil},
    {u"charat", CharAt},
    {u"chr", Chr},
    {u"cos", Cos},
    {u"currency", Currency},
    {u"datetime", DateTime},
    {u"decode", Decode},
    {u"eval", Eval},
    {u"exp", Exp},
    {u"floor", Floor},
    {u"full2half", Full2Half},
    {u"getDate", GetDate},
    {u"getDay", GetDay},
    {u"greatest", Greatest},
    {u"Half2Full", Half2Full},
    {u"iif", Iif},
    {u"indexOf", IndexOf},
    {u"isValid", IsValid},
    {u"isValidObject", IsValid},
    {u"least", Least},
    {u"left", Left},
    {u"length", Length},
    {u"lengthb", LengthB},
    {u"log", Log},
    {u"lpad", Lpad},
    {u"ltrim", Ltrim},
    {u"lunar2solar", Lunar2Solar},
    {u"mid", Mid},
    {u"midb", MidB},
    {u"NToken", NToken},
    {u"NumFormat", NumFormat},
    {u"object", Object},
    {u"parseCurrency", ParseCurrency},
    {u"parseDateTime", ParseDateTime},
    {u"parseFloat", ParseFloat},
    {u"parseInt", ParseInt},
    {u"pos", IndexOf},
    {u"pow", Pow},
    {u"quote", Quote},
    {u"random", Random},
    {u"replace", Replace},
    {u"right", Right},
    {u"round", Round},
    {u"rpad", Rpad},
    {u"rtrim", Rtrim},
    {u"sin", Sin},
    {u"solar2lunar", Solar2Lunar},
    {u"space", Space},
    {u"split", Split},
    {u"sqrt", Sqrt},
    {u"stripNum", StripNum},
    {u"substr", Mid},
    {u"tan", Tan},
    {u"time", Time},
    {u"timem", Time},
    {u"today", Today},
    {u"toFloat", ParseFloat},
    {u"toInteger", ParseInt},
    {u"toLower", ToLower},
    {u"toLowerCase", ToLower},
    {u"toNumber", ParseFloat},
    {u"toUpper", ToUpper},
    {u"toUpperCase", ToUpper},
    {u"trim", Trim},
    {u"truncate", Truncate},
    {u"type", Type},
    {u"unquote", Unquote},
    {u"urlDecode", UrlDecode},
    {u"urlEncode", UrlEncode},
    {u"WorkDate", WorkDate},
};
// A new row needs kFuncCount raised in the header, or this fails to compile. The order is not
// checked here: a row out of place compiles but may not be found by the search in GetIntFunc.
static_assert(sizeof(kTable) / sizeof(kTable[0]) == ze_builtins::kFuncCount, "one row per built-in name");

// Checks the one row that is left when the search has narrowed to it; a different name gives null.
Ze_ExprIntFuncPtr Match(const char16_t* name, int row) {
    return ze_stricmpW(name, kTable[row].name) == 0 ? kTable[row].function : nullptr;
}

}  // namespace

namespace ze_builtins {

// The pointer carries no length; callers go by kFuncCount.
const FuncRow* GetTable() {
    return kTable;
}

// Binary search that ignores case, as the order of the table does. A null or empty name is
// answered with null before any comparison.
Ze_ExprIntFuncPtr GetIntFunc(const char16_t* name) {
    if (name == nullptr || name[0] == 0)
        return nullptr;
    int lo = 0;
    int hi = kFuncCount - 1;
    // If the name is in the table, its row lies in lo..hi, both included. Looking up "abs" tries
    // rows 40, 19, 9, 4 and 1, which leaves row 0 for the Match after the loop.
    while (lo != hi) {
        const int mid = (lo + hi) / 2;
        // The division rounds down, so mid equals lo just when two rows are left. Both are settled
        // here, so in the wider ranges below mid lies strictly between lo and hi.
        if (mid == lo) {
            const int cmp = ze_stricmpW(name, kTable[lo].name);
            if (cmp == 0)
                return kTable[lo].function;
            if (cmp < 0)
                return nullptr;
            // The name sorts after row lo, so hi is the last candidate.
            return Match(name, hi);
        }
        const int cmp = ze_stricmpW(name, kTable[mid].name);
        if (cmp == 0)
            return kTable[mid].function;
        if (cmp < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
        if (lo > hi)
            return nullptr;
    }
    // One row remains and it has not been compared yet.
    return Match(name, lo);
}

}  // namespace ze_builtins
