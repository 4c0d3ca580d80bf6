// The contract of the worker's optional extension plug-in: a frame service
// whose functions service scripts call by name. The plug-in is outside the
// system; the worker only needs to ask whether a name is one of its
// functions and to run one.
#pragma once

#include "ze_exprobjinfo.h"
#include "ze_service.h"
#include "ze_variable.h"

class Ze_QrexExtApi : public Ze_Service {
public:
    // Non-zero when the plug-in provides a function of that name.
    virtual int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) = 0;
    // Runs the function: out is the call's result, ret its value; answers
    // the result's code.
    virtual long CallExtAPI(Ze_Result& out, const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret) = 0;
};
