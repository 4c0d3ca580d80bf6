// The worker halves of the request engine: they run on a request's worker
// thread (or in the caller for synchronous adapters) and fill the request
// with the reply, its variables and the cache validators.
#include "request/worker_checks.h"
#include "ze_cachemng.h"

Ze_Result Ze_CacheMng::GetScript(Ze_CommParam* request) {
    Ze_Result result;
    ZeCheckWorkerRequest(request, result);
    return result;
}

Ze_Result Ze_CacheMng::GetDataset(Ze_CommParam* request) {
    Ze_Result result;
    ZeCheckWorkerRequest(request, result);
    return result;
}

Ze_Result Ze_CacheMng::GetNextData(Ze_CommParam* request) {
    Ze_Result result;
    ZeCheckWorkerRequest(request, result);
    return result;
}
