// Ze_ScriptUtil: the engine's helpers as hosts call them.
#include "script/script_util.h"
#include "ze_scriptutil.h"

Ze_WString Ze_ScriptUtil::GetSyntexError(const Ze_WStrList& errors) {
    return ze_script::GetSyntexError(&errors);
}
