// The cache manager's list of live requests: the only owner of each
// request, changed on the user-interface thread only, and of the worker
// threads they run on. Stopping is cooperative; "killing" a request's
// worker stops it and waits for it.
#include <algorithm>
#include <utility>
#include <vector>

#include "request/request_workers.h"

#include "ze_cachemng.h"
#include "ze_commbase.h"
#include "ze_context.h"

Ze_CommThreadList::Ze_CommThreadList() : m_workers(std::make_unique<Ze_RequestWorkers>()) {}

Ze_CommThreadList::~Ze_CommThreadList() {
    Clear();
}

Ze_CommParam* Ze_CommThreadList::GetEmptyComm() {
    m_requests.push_back(std::make_unique<Ze_CommParam>(m_workers.get()));
    return m_requests.back().get();
}

Ze_CommParam* Ze_CommThreadList::GetItem(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return m_requests[static_cast<std::size_t>(index)].get();
}

int Ze_CommThreadList::IndexOf(const Ze_CommParam* request) const {
    if (request == nullptr)
        return -1;
    const auto found = std::find_if(m_requests.begin(), m_requests.end(),
                                    [request](const auto& owned) { return owned.get() == request; });
    return found == m_requests.end() ? -1 : static_cast<int>(found - m_requests.begin());
}

long Ze_CommThreadList::DeleteComm(Ze_CommParam* request) {
    return DeleteThread(IndexOf(request));
}

long Ze_CommThreadList::DeleteThread(int index) {
    if (index < 0 || index >= Count())
        return -1;
    // Taken out of the list first, so nothing reaches it while it goes.
    std::unique_ptr<Ze_CommParam> request = std::move(m_requests[static_cast<std::size_t>(index)]);
    m_requests.erase(m_requests.begin() + index);
    request.reset();
    return 0;
}

// The workers end with the last request, so that a program that clears
// its manager before it exits leaves no thread behind.
void Ze_CommThreadList::Clear() {
    while (!m_requests.empty())
        DeleteThread(Count() - 1);
    m_workers->EndAll();
}

// By the context it was made for: a request whose requester has ended
// still belongs to that context, so ending the context ends it too.
int Ze_CommThreadList::BelongsTo(const Ze_CommParam& request, const Ze_Context* context) {
    return context == nullptr || request.requesterContext == context ? 1 : 0;
}

void Ze_CommThreadList::Stop(Ze_Context* context, int startScripts) {
    for (const auto& request : m_requests) {
        if (request->IsStopped() || !BelongsTo(*request, context))
            continue;
        Ze_Context* owner = request->requesterContext;
        if (startScripts == 1 && owner != nullptr && Ze_VarObjectCtx::IsValid(owner) &&
            owner->GetState() == ZE_CONTEXT_INITIALISING)
            owner->StartScriptServcie();
        request->Stop();
    }
}

void Ze_CommThreadList::StopAndJoin(Ze_CommParam& request) {
    if (!request.IsStopped())
        request.Stop();
    request.Join();
}

void Ze_CommThreadList::KillThread() {
    for (const auto& request : m_requests)
        StopAndJoin(*request);
}

void Ze_CommThreadList::KillThread(Ze_Context* context) {
    for (const auto& request : m_requests) {
        if (request->windowContext != nullptr && Ze_VarObjectCtx::IsValid(request->windowContext) &&
            BelongsTo(*request, context))
            StopAndJoin(*request);
    }
}

template <class Matches>
void Ze_CommThreadList::EndWhere(Matches matches) {
    std::vector<std::pair<Ze_CommParam*, unsigned long>> found;
    for (const auto& request : m_requests) {
        if (matches(*request))
            found.emplace_back(request.get(), request->GetSerial());
    }
    const auto held = [this](const Ze_CommParam* request, unsigned long serial) {
        return IndexOf(request) >= 0 && request->GetSerial() == serial;
    };
    for (const auto& [request, serial] : found) {
        if (!held(request, serial))
            continue;
        if (!request->IsStopped())
            request->Stop();
        if (request->IsInHand())
            continue;
        request->Join();
        if (held(request, serial) && !request->IsInHand())
            (void)DeleteComm(request);
    }
}

void Ze_CommThreadList::EndRequests(const Ze_Context* context) {
    if (context != nullptr)
        EndWhere([context](const Ze_CommParam& request) { return BelongsTo(request, context) == 1; });
}

void Ze_CommThreadList::EndRequests(const Ze_CommBase* requester) {
    if (requester != nullptr)
        EndWhere([requester](const Ze_CommParam& request) { return request.requester == requester; });
}

void Ze_CommThreadList::EndRequestsOfWindow(const Ze_Context* window) {
    if (window != nullptr)
        EndWhere([window](const Ze_CommParam& request) { return request.windowContext == window; });
}
