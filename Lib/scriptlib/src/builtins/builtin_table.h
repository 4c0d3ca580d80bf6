// The built-in functions of expressions and scripts, looked up by name
// without regard to case.
#pragma once

#include "ze_exprobjinfo.h"

namespace ze_builtins {

// A row of the built-in table.
struct FuncRow {
    char16_t name[20];
    Ze_ExprIntFuncPtr function;
};

inline constexpr int kFuncCount = 81;

// The function of that name, or null.
Ze_ExprIntFuncPtr GetIntFunc(const char16_t* name);
// The sorted table itself.
const FuncRow* GetTable();

}  // namespace ze_builtins
