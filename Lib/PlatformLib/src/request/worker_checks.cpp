// A worker half needs a request and the request a protocol object.
#include "request/worker_checks.h"

int ZeCheckWorkerRequest(Ze_CommParam* request, Ze_Result& result) {
    if (request == nullptr) {
        result.AddMsg(ze_ErrNullObject, u"ZE_COMMPARAM");
        return 0;
    }
    if (request->protocolObject == nullptr) {
        result.AddMsg(ze_ErrNullObject, u"ZE_ProtocolObject");
        request->result = result;
        return 0;
    }
    return 1;
}
