// ZE_SENDMSG: one event on its way from a component (or a dataset
// component) to the context that runs the handling script function. It
// lives on the sender's stack for the duration of the call.
#pragma once

#include "ze_string.h"
#include "ze_variant.h"

struct ZE_SENDMSG {
    Ze_Variant sender;               // the sending component as an object
    Ze_WString contextPath;          // path of the sending context, empty when unknown
    int eventId = -1;                // id of the event row
    Ze_WString eventName;            // name of the event row
    Ze_WString functionName;         // the script function, empty when none handles it
    Ze_VariantList* args = nullptr;  // not owned; the receiver puts the sender first
    Ze_Variant returnValue;          // what the function returned
};
