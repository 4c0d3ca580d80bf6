// The commands of service scripts: connection and transaction control,
// cursors and statements, environment and variables, datasets, output
// lists, result, trace, and calls of other services.
#pragma once

#include "ze_result.h"
#include "ze_variable.h"

class Ze_ExprContext;
class Ze_QrexService;

namespace ze_qrex_commands {

// True for one of the command names (any letter case).
bool IsCommand(const Ze_WString& name);
// Runs the command name with args; ret receives its value.
Ze_Result Run(Ze_QrexService& service, const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
              Ze_ExprContext* caller);

}  // namespace ze_qrex_commands
