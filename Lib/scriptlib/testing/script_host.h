// ze_script_host: the outside context that the engine's tests and the script
// runner give scripts. trace(...) joins its arguments with spaces into one
// line; lines and run-time errors are either kept for a test to inspect or
// printed for the runner. Not part of the engine library.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "ze_exprcontext.h"

namespace ze_script_host {

// The text as a standard UTF-16 string; empty for an empty text.
std::u16string ToU16(const Ze_WString& text);

class TraceContext : public Ze_ExprContext {
public:
    // Without out, trace lines are appended to log (each ended by a line
    // feed) and run-time error codes to errors. With out, both are printed
    // there instead as UTF-8 lines, the errors as "runtime error: 0x...":
    // codes only, since message texts depend on the process code page.
    explicit TraceContext(std::FILE* out = nullptr) noexcept : m_out(out) {}

    int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) override;
    Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                              Ze_ExprContext* caller) override;
    void OnRunTimeError(const Ze_Result& result) override;

    // Prints the line to out, or appends it to log.
    void WriteLine(const Ze_WString& line);

    std::u16string log;
    std::vector<int> errors;

private:
    std::FILE* m_out;
};

}  // namespace ze_script_host
