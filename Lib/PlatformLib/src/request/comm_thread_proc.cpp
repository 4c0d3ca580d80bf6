// The worker procedure of a request: busy on, the transfer, busy off, then
// each reply part handed to the user-interface thread, and finally the
// release. The worker never touches the user interface itself; every call
// on the window context is a message the user-interface thread handles.
#include "ze_cachemng.h"
#include "ze_context.h"

namespace {

int IsRegistered(Ze_Context* context) {
    return context != nullptr && Ze_VarObjectCtx::IsValid(context) ? 1 : 0;
}

int IsMorePartsState(int state) {
    return state == ZE_COMM_FIRST_OF_MANY || state == ZE_COMM_MIDDLE ? 1 : 0;
}

void NoteDatasetFile(Ze_CommParam& request) {
    request.hashName = 1;
    request.deviceDirectory = 0;
}

// Hands one part over unless the request was stopped meanwhile.
void Deliver(Ze_CommParam& request) {
    if (request.windowContext != nullptr && !request.IsStopped())
        request.windowContext->SetEventThreadParam(&request);
}

// The transfer itself and every part of its reply.
void Transfer(Ze_CommParam& request) {
    Ze_CacheMng& manager = *request.cacheMng;
    Ze_Context* window = request.windowContext;
    if (window != nullptr)
        window->SetCommBusy(&request, 1);
    if (request.dataset) {
        manager.GetDataset(&request);
        NoteDatasetFile(request);
    } else {
        manager.GetScript(&request);
        request.hashName = 0;
        request.deviceDirectory = 1;
    }
    if (IsRegistered(window))
        window->SetCommBusy(&request, 0);
    Deliver(request);
    if (!request.dataset || !IsRegistered(window))
        return;
    // Further parts; a failed part ends the loop, since its state may
    // never move on.
    while (IsMorePartsState(request.state) && !request.IsStopped() && request.result.GetLastCode() >= 0) {
        manager.GetNextData(&request);
        NoteDatasetFile(request);
        Deliver(request);
    }
}

}  // namespace

unsigned long CommThreadProc(void* parameter) {
    auto* request = static_cast<Ze_CommParam*>(parameter);
    if (request == nullptr)
        return 0;
    // A request stopped before it ran, or made without a manager, stays in
    // the list unrun until the manager is cleared.
    const int runs = !request->IsStopped() && request->cacheMng != nullptr;
    if (runs)
        Transfer(*request);
    Ze_Context* window = request->windowContext;
    Ze_CommBase* requester = request->requester;
    const int release =
        runs && request->threaded && IsRegistered(window) && request->result.GetLastCode() != ze_ErrStopToUser;
    // Once the release is posted the user-interface thread may free the
    // request: nothing of it is touched after this point.
    request->SetWorkerDone();
    if (release)
        window->SetEventThreadDeleteParam(requester, request);
    return 0;
}
