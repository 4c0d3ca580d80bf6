// Ze_ExtAPI: the service an optional extension plug-in ("EXTAPIMODULE")
// derives from to add functions to form scripts. The application loads such
// services from the component directory; the container asks each, in
// loading order, whether it provides a name and has the first that does
// run it. The two operations follow those of Ze_Service.
#pragma once

#include "ze_exprobjinfo.h"
#include "ze_service.h"

class Ze_ExtAPI : public Ze_Service {
public:
    ~Ze_ExtAPI() override;

    // 1 when the service provides a function of that name; any other answer
    // means it does not. info is scratch: the container ignores it.
    virtual int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) = 0;
    // Runs the function: out is the call's result, ret its value.
    virtual void CallExtAPI(Ze_Result& out, const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret) = 0;
};

// The extension operations of a service made for the type "EXTAPIMODULE"
// (the plug-in's contract), else null. The type name decides, not the
// run-time type, which a plug-in built apart need not share.
Ze_ExtAPI* ZeAsExtAPI(Ze_Service* service);
