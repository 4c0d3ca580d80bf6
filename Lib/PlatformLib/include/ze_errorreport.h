// tag_ZE_ERRORMSG: one error report on its way from a context to the form's
// OnError event or to the program's error box. The reporter builds it on its
// stack; the receivers only read it.
#pragma once

#include "ze_result.h"
#include "ze_string.h"

struct tag_ZE_ERRORMSG {
    Ze_WString source;   // a component id, "VelmoScript", "ScriptLoader" or "Aldervane"
    int code = 0;        // the first negative code of the result, or the server's code
    Ze_WString message;  // every message of the result, one line each
    Ze_Result result;    // the result reported
    // Traced and seen by the context's watchers already: a report kept for
    // a form still starting is delivered again once the form runs.
    bool announced = false;
};
