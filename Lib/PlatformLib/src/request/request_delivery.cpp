// The user-interface halves of a request: delivery of each reply part with
// its cache write, the release of a finished request, and stopping and
// clearing the requests of a context or of the whole manager.
#include "ze_cachemng.h"
#include "ze_commbase.h"
#include "ze_context.h"

namespace {

constexpr int kCacheWriteFailed = static_cast<int>(0x83b03030);

// A context that was never set counts as present; one that was set must
// still be registered, or its requester may be gone.
int IsPresent(Ze_Context* context) {
    return context == nullptr || Ze_VarObjectCtx::IsValid(context) ? 1 : 0;
}

// Writes the reply's values of the variables the caller sent into the
// caller's own list.
void ApplyReplyValues(Ze_CommParam& request) {
    if (request.inVariables == nullptr)
        return;
    for (int i = 0; i < request.replyToCaller.Count(); ++i) {
        const Ze_Variable* value = request.replyToCaller.GetItem(i);
        if (value != nullptr)
            request.inVariables->AddVariable(value->Id(), value->Var());
    }
    request.replyToCaller.Clear();
}

void HandToRequester(Ze_CommParam& request) {
    Ze_CommBase& requester = *request.requester;
    if (!request.dataset)
        requester.SetStream(&request);
    else if (request.state == ZE_COMM_MIDDLE || request.state == ZE_COMM_LAST)
        requester.SetNextData(&request);
    else
        requester.SetDSList(&request);
}

}  // namespace

void Ze_CacheMng::RunMainThread(Ze_CommParam* request) {
    if (request == nullptr || request->IsStopped() || request->requester == nullptr)
        return;
    // The form may have closed while the worker waited for this call.
    if (!IsPresent(request->windowContext) || !IsPresent(request->requesterContext))
        return;
    const Ze_CommParam::InHand held(*request);
    ApplyReplyValues(*request);
    HandToRequester(*request);
    if (request->IsStopped() || (IsRealMode() && request->result.GetLastCode() < 0))
        return;
    WriteCacheFile(request);
}

void Ze_CacheMng::WriteCacheFile(Ze_CommParam* request) {
    if (request->fromCache || request->scheme.CompareNoCase(u"file") == 0 || request->requester == nullptr ||
        request->reply.IsEmpty() || (IsRealMode() && request->cacheLevel == ZE_CACHE_NONE) ||
        request->terms.IsWebPage())
        return;
    const int compress = request->requester->IsUserRequest() ? 0 : 1;
    const int written = WriteCacheFile(request->name, request->groupDirectory, request->extension, request->arguments,
                                       request->reply, request->hashName, request->deviceDirectory, request->cacheLevel,
                                       request->eTag, request->session, request->lastModified, compress);
    if (written > 0)
        request->result = 0;
    else
        request->result.AddMsg(kCacheWriteFailed, request->name);
}

Ze_Result Ze_CacheMng::DeleteCommParam(Ze_CommParam* request) {
    return Ze_Result(static_cast<int>(m_requests.DeleteComm(request)));
}

int Ze_CacheMng::IsLiveRequest(const Ze_CommParam* request, unsigned long serial) const {
    return m_requests.IndexOf(request) >= 0 && request->GetSerial() == serial ? 1 : 0;
}

void Ze_CacheMng::Stop(Ze_Context* context, int startScripts) {
    m_requests.Stop(context, startScripts);
}

void Ze_CacheMng::KillThread(Ze_Context* context) {
    m_requests.KillThread(context);
}

void Ze_CacheMng::EndRequests(const Ze_Context* context) {
    m_requests.EndRequests(context);
}

void Ze_CacheMng::EndRequests(const Ze_CommBase* requester) {
    m_requests.EndRequests(requester);
}

void Ze_CacheMng::EndRequestsOfWindow(const Ze_Context* window) {
    m_requests.EndRequestsOfWindow(window);
}

void Ze_CacheMng::Clear() {
    m_requests.KillThread();
    m_requests.Clear();
}
