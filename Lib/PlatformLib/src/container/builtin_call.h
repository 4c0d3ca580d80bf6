// The built-in functions of form scripts as a table: each row gives the
// name, the argument counts it accepts, the usage text of a wrong count and
// the function that runs it. A call reads its arguments through
// Ze_BuiltinCall, which turns a missing argument into the empty text, so
// that the rows stay one or two lines each. The rows are split by what they
// call: the context's own operations (builtins_context.cpp) and the
// program's window operations (builtins_window.cpp).
#pragma once

#include <span>

#include "ze_result.h"
#include "ze_string.h"
#include "ze_variant.h"

class Ze_ComponentWrapper;
class Ze_Container;

// One call: the container that runs it, the engine's arguments (possibly
// absent) and the return value the engine passed.
class Ze_BuiltinCall {
public:
    Ze_BuiltinCall(Ze_Container& container, const Ze_VariantList* args, Ze_Variant& ret) noexcept
        : m_container(container), m_args(args), m_ret(ret) {}

    Ze_Container& Container() const noexcept { return m_container; }
    Ze_Variant& Ret() const noexcept { return m_ret; }
    int Count() const { return m_args != nullptr ? m_args->Count() : 0; }
    bool Has(int index) const { return index < Count(); }
    // The argument unchanged; the empty value when missing.
    const Ze_Variant& Value(int index) const;
    // Its ToString; the empty text when missing.
    Ze_WString Text(int index) const;
    // Its ToInteger; missing when there is no such argument.
    int Integer(int index, int missing = 0) const;
    // The return value becomes a reference to the wrapper's component, with
    // the container as the object's context; empty without one.
    void ReturnComponent(const Ze_ComponentWrapper* wrapper) const;

private:
    Ze_Container& m_container;
    const Ze_VariantList* m_args;
    Ze_Variant& m_ret;
};

// The answer of the rows whose operation's failure ends the expression:
// a failure as it is, success (warnings included) as 0.
inline Ze_Result ZeFailureOnly(const Ze_Result& result) {
    return result.GetLastCode() < 0 ? result : Ze_Result();
}

using Ze_BuiltinFunction = Ze_Result (*)(const Ze_BuiltinCall& call);

// Argument counts of a row: at least minCount, at most maxCount (kAnyCount:
// no upper bound). A row without usage text accepts any count.
inline constexpr int kAnyCount = -1;

struct Ze_BuiltinEntry {
    const char16_t* name;
    int minCount;
    int maxCount;
    const char16_t* usage;
    Ze_BuiltinFunction run;
};

// The rows, by the operations they call.
std::span<const Ze_BuiltinEntry> ZeContextBuiltins();
std::span<const Ze_BuiltinEntry> ZeWindowBuiltins();
// The row of name (without regard to case), or null.
const Ze_BuiltinEntry* ZeFindBuiltin(const Ze_WString& name);
// Checks the count and runs the row: 0x83b01008 with the name as written
// and the usage text when the count does not fit ("Transaction" answers
// 0x83b03031 instead).
Ze_Result ZeRunBuiltin(const Ze_BuiltinEntry& entry, const Ze_WString& name, const Ze_BuiltinCall& call);
