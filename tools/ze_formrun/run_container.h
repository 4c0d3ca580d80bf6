// The form runner's container: the program's container whose script
// function trace(...) prints its arguments as one line in place of the
// built-in's trace-mode message, a printed line for every error report
// before it is delivered, replay(LINE...), which plays replay-file lines
// as the user's input from script after any still to be played,
// replaying(), 1 until all of it is played, and timers that keep the run
// from ending as idle while they are set. The other built-in functions are the container's.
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
    std::FILE* m_out;
    std::set<int> m_timers;
};

}  // namespace ze_formrun
