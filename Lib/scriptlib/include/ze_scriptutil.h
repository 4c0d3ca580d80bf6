// Ze_ScriptUtil: helpers for hosts of the script engine.
#pragma once

#include "ze_string.h"
#include "ze_strlist.h"

class Ze_ScriptUtil {
public:
    // The syntax-error lines a parse left in errors, joined with CR LF;
    // empty when there are none.
    static Ze_WString GetSyntexError(const Ze_WStrList& errors);
};
