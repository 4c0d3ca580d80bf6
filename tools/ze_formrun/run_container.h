// The form runner's container: the program's container plus the script
// function trace(...), which prints its arguments as one line, a printed
// line for every error report before it is delivered, and timers that keep
// the run from ending as idle while they are set. Scripts may also call
// SetTimer, KillTimer, Alert and close, which reach the container's
// operations of those names while the container itself does not answer
// them as script functions.
#pragma once

#include <cstdio>
#include <set>

#include "ze_win32container.h"

namespace ze_formrun {

class RunContainer : public Ze_Win32Container {
public:
    RunContainer(const Ze_Win32Shell& shell, std::FILE* out) : Ze_Win32Container(shell), m_out(out) {}
    ~RunContainer() override;

    int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) override;
    Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                              Ze_ExprContext* caller) override;
    using Ze_Win32Container::FireOnError;
    void FireOnError(tag_ZE_ERRORMSG* report) override;
    int SetTimer(const Ze_Variant& id, const Ze_Variant& elapse) override;
    int KillTimer(const Ze_Variant& id) override;

    // Prints one line.
    void WriteLine(const Ze_WString& line);
    // Prints "error SOURCE:" and the code of every message of result.
    void PrintResult(const char* source, const Ze_Result& result);

private:
    // The runner's own script function of name, or null.
    using RunnerFunction = Ze_Result (*)(RunContainer&, const Ze_VariantList*, Ze_Variant&);
    RunnerFunction FindRunnerFunction(const Ze_WString& name);

    std::FILE* m_out;
    std::set<int> m_timers;
};

}  // namespace ze_formrun
