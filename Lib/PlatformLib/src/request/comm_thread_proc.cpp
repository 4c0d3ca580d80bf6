// The worker procedure of a request: busy on, the transfer, busy off, then
// each reply part handed to the user-interface thread, and finally the
// release. The worker never touches the user interface itself; every call
// on the window context is a message the user-interface thread handles.
//
// Busy on of a threaded request is shown by the starting thread before it
// lets the worker begin (see Ze_CommParam::StartThread). Every part but
// the last is sent: the worker waits, as it reuses the request's fields for
// the next part. What comes after the last part is fetched (busy off if
// still owed, the last delivery, the release) is the worker's last act:
// one task posted to the starting thread, which makes the same calls on
// the window context in the same order there. So a single-part request
// crosses threads twice (let go, and the finish) where it took four
// round trips and a post.
#include "osl/ui/thread_task.h"
#include "ze_cachemng.h"
#include "ze_context.h"

namespace {

int IsRegistered(Ze_Context* context) {
    return context != nullptr && Ze_VarObjectCtx::IsValid(context) ? 1 : 0;
}

// A further part follows the one just fetched; a failed part ends the
// parts, since its state may never move on.
int HasFurtherPart(const Ze_CommParam& request) {
    const int state = request.state;
    return (state == ZE_COMM_FIRST_OF_MANY || state == ZE_COMM_MIDDLE) && !request.IsStopped() &&
           request.result.GetLastCode() >= 0;
}

void NoteDatasetFile(Ze_CommParam& request) {
    request.hashName = 1;
    request.deviceDirectory = 0;
}

// Hands one part over unless the request was stopped meanwhile, or its
// window's form has ended: a form's requests are ended before it is freed
// (see Ze_CacheMng::EndRequestsOfWindow), so a window still registered here
// is still there when the hand-off reaches its loop.
void Deliver(Ze_CommParam& request) {
    if (IsRegistered(request.windowContext) && !request.IsStopped())
        request.windowContext->SetEventThreadParam(&request);
}

// What the transfer leaves to the finish.
struct Owed {
    bool busyOff = false;
    bool delivery = false;
};

// The transfer itself and every part of its reply but the last, whose
// delivery (and busy off, for a single part) is owed.
Owed Transfer(Ze_CommParam& request) {
    Ze_CacheMng& manager = *request.cacheMng;
    Ze_Context* window = request.windowContext;
    if (window != nullptr && request.GetStartDecision() < 0)
        window->SetCommBusy(&request, 1);
    if (request.dataset) {
        manager.GetDataset(&request);
        NoteDatasetFile(request);
    } else {
        manager.GetScript(&request);
        request.hashName = 0;
        request.deviceDirectory = 1;
    }
    if (!request.dataset || !IsRegistered(window) || !HasFurtherPart(request))
        return Owed{true, true};
    window->SetCommBusy(&request, 0);
    Deliver(request);
    if (!IsRegistered(window))
        return Owed{};
    for (;;) {
        manager.GetNextData(&request);
        NoteDatasetFile(request);
        if (!HasFurtherPart(request))
            return Owed{false, true};
        Deliver(request);
    }
}

// Busy off and the last delivery, then the release unless the receiver
// stopped the request for the user; true when a release is posted.
bool Finish(Ze_CommParam& request, Owed owed, int releasable) {
    Ze_Context* window = request.windowContext;
    if (owed.busyOff && IsRegistered(window))
        window->SetCommBusy(&request, 0);
    if (owed.delivery)
        Deliver(request);
    request.EndPendingWork();
    return releasable && IsRegistered(window) && request.result.GetLastCode() != ze_ErrStopToUser;
}

// The posted finish, on the starting thread. A request freed meanwhile
// (the manager cleared, or the request stopped, joined and deleted) is gone.
void FinishPosted(const std::weak_ptr<const int>& life, Ze_CommParam* request, Owed owed) {
    if (!life.expired() && Finish(*request, owed, 1))
        request->windowContext->SetEventThreadDeleteParam(request->requester, request);
}

// Posts the finish to the starting thread; false when that thread has no
// queue. Once posted, the worker only marks itself done: the request is
// freed after its worker has left it (see Join).
bool PostFinish(Ze_CommParam& request, Owed owed) {
    Ze_CommParam* target = &request;
    auto finish = [life = request.GetLifeToken(), target, owed] {
        FinishPosted(life, target, owed);
    };
    if (osl::PostThreadTask(request.GetStartingThread(), std::move(finish)) == 0)
        return false;
    request.SetWorkerDone();
    return true;
}

}  // namespace

unsigned long CommThreadProc(void* parameter) {
    auto* request = static_cast<Ze_CommParam*>(parameter);
    if (request == nullptr)
        return 0;
    // A request stopped before it ran, or made without a manager, stays in
    // the list unrun until the manager is cleared.
    const int decided = request->GetStartDecision();
    const int runs = decided >= 0 ? decided : !request->IsStopped() && request->cacheMng != nullptr;
    const Owed owed = runs ? Transfer(*request) : Owed{};
    const int releasable = runs && request->threaded;
    if (releasable && IsRegistered(request->windowContext) && PostFinish(*request, owed))
        return 0;
    Ze_Context* window = request->windowContext;
    Ze_CommBase* requester = request->requester;
    const bool release = Finish(*request, owed, releasable);
    // Once the release is posted the user-interface thread may free the
    // request: nothing of it is touched after this point.
    request->SetWorkerDone();
    if (release)
        window->SetEventThreadDeleteParam(requester, request);
    return 0;
}
