// ze_script_host: the outside contexts that the engine's tests and the script
// runner give expressions and scripts. FunctionContext offers one external
// function of its own; TraceContext's is trace(...), which joins its
// arguments with spaces into one line, and its lines and run-time errors are
// either kept for a test to inspect or printed for the runner. Not part of
// the engine library.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ze_exprcontext.h"

namespace ze_script_host {

// The text as a standard UTF-16 string; empty for an empty text.
std::u16string ToU16(const Ze_WString& text);

// A context with one external function of its own, named name (matched
// without regard to case; the text must outlive the context). Every other
// name is answered as Ze_ExprContext answers it; the remaining arguments
// are those of Ze_ExprContext's constructor.
class FunctionContext : public Ze_ExprContext {
public:
    template <class... ContextArgs>
    explicit FunctionContext(const char16_t* name, ContextArgs&&... contextArgs)
        : Ze_ExprContext(std::forward<ContextArgs>(contextArgs)...), m_name(name) {}

    int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) override;
    Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                              Ze_ExprContext* caller) override;

protected:
    // The function itself: its arguments (null: none) and its result.
    virtual Ze_Result CallFunction(const Ze_VariantList* args, Ze_Variant& ret) = 0;

private:
    const char16_t* m_name;
};

class TraceContext : public FunctionContext {
public:
    // Without out, trace lines are appended to log (each ended by a line
    // feed) and run-time error codes to errors. With out, both are printed
    // there instead as UTF-8 lines, the errors as "runtime error: 0x..."
    // followed by the message texts in the language of the process code page.
    explicit TraceContext(std::FILE* out = nullptr) : FunctionContext(u"trace"), m_out(out) {}

    void OnRunTimeError(const Ze_Result& result) override;

    // Prints the line to out, or appends it to log.
    void WriteLine(const Ze_WString& line);

    std::u16string log;
    std::vector<int> errors;

protected:
    Ze_Result CallFunction(const Ze_VariantList* args, Ze_Variant& ret) override;

private:
    std::FILE* m_out;
};

}  // namespace ze_script_host
