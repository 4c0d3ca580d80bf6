// Default calls into scripts for a library built without the script
// classes: no function and no global is ever found. The script classes
// provide the real definitions, which take precedence over these.
#include "ze_exprcontext.h"

__attribute__((weak)) Ze_ScriptFunc* ZeScriptGetFunc(Ze_Script* /*script*/, const Ze_WString& /*name*/) {
    return nullptr;
}

__attribute__((weak)) Ze_Result ZeScriptExecFunc(Ze_ScriptFunc* /*function*/, const Ze_VariantList* /*args*/,
                                                 Ze_Variant& /*ret*/) {
    return Ze_Result(-1);
}

__attribute__((weak)) int ZeScriptSetGlobal(Ze_Script* /*script*/, const Ze_WString& /*name*/,
                                            const Ze_Variant& /*value*/) {
    return -1;
}

__attribute__((weak)) Ze_VariableList* ZeScriptGlobals(Ze_Script* /*script*/) { return nullptr; }
