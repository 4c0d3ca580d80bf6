// A request's own operations: running it here or on a worker, stopping it
// cooperatively and waiting for its worker to leave it, and emptying it.
#include <atomic>

#include "osl/display/display.h"
#include "osl/kernel/thread.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/thread_task.h"
#include "request/protocol_bridge.h"
#include "request/request_workers.h"
#include "ze_cachemng.h"
#include "ze_context.h"

namespace {

std::atomic<unsigned long> g_nextSerial{1};

// How long Join sleeps between looks when it has no event to wait on.
constexpr osl::DWORD kJoinPollMs = 1;

}  // namespace

Ze_CommParam::Ze_CommParam() : Ze_CommParam(nullptr) {}

Ze_CommParam::Ze_CommParam(Ze_RequestWorkers* workers)
    : m_serial(g_nextSerial.fetch_add(1, std::memory_order_relaxed)), m_workers(workers) {}

Ze_CommParam::~Ze_CommParam() {
    Join();
    EndPendingWork();
    Clear();
}

Ze_Result Ze_CommParam::Run() {
    const InHand held(*this);
    threaded = 0;
    CommThreadProc(this);
    return result;
}

// Pending from here, before the worker may run: an idle check between the
// start and the worker's first hand-off must not find the program idle.
int Ze_CommParam::StartThread() {
    threaded = 1;
    m_startingThread = std::this_thread::get_id();
    if (m_pendingWork.exchange(1, std::memory_order_acq_rel) == 0)
        osl::display::BeginPendingWork();
    m_ticket = Workers().Start(*this);
    if (!m_ticket) {
        EndPendingWork();
        result.AddMsg(ze_ErrNoThread);
        return -1;
    }
    // Busy on in this thread's loop, where the worker's sent busy on was
    // handled: no cross-thread round trip before the transfer.
    if (osl::PostThreadTask(m_startingThread, [life = GetLifeToken(), this] {
            if (!life.expired())
                LetWorkerGo();
        }) == 0)
        m_ticket->Go();  // the worker shows busy itself
    return 0;
}

void Ze_CommParam::LetWorkerGo() {
    if (m_workerLetGo || !m_ticket)
        return;
    m_workerLetGo = true;
    m_startDecision = !IsStopped() && cacheMng != nullptr ? 1 : 0;
    if (m_startDecision == 1 && windowContext != nullptr && Ze_VarObjectCtx::IsValid(windowContext))
        windowContext->SetCommBusy(this, 1);
    m_ticket->Go();
}

void Ze_CommParam::EndPendingWork() noexcept {
    if (m_pendingWork.exchange(0, std::memory_order_acq_rel) == 1)
        osl::display::EndPendingWork();
}

Ze_RequestWorkers& Ze_CommParam::Workers() {
    if (m_workers != nullptr)
        return *m_workers;
    if (!m_ownWorkers)
        m_ownWorkers = std::make_unique<Ze_RequestWorkers>();
    return *m_ownWorkers;
}

void Ze_CommParam::Stop() {
    if (cacheMng == nullptr)
        return;
    Ze_ThreadMutexLock lock(cacheMng->GetRequestLock());
    stopped.store(1, std::memory_order_release);
    // Nothing of a stopped request is delivered: the idle exit need not
    // wait for its worker.
    EndPendingWork();
    if (protocolObject != nullptr)
        ZeStopProtocolObject(*protocolObject);
    if (requester != nullptr && windowContext != nullptr && Ze_VarObjectCtx::IsValid(windowContext))
        windowContext->SetCommBusy(this, 0);
}

void Ze_CommParam::Join() {
    if (!m_ticket)
        return;
    // A worker still waiting to begin is let go first.
    LetWorkerGo();
    // The worker may be waiting in a call sent to this thread: service those
    // until it has left the request, sleeping until it leaves or sends
    // again.
    const osl::HANDLE ended = m_ticket->LeftEvent();
    while (!m_ticket->HasLeft()) {
        osl::MSG message;
        osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_NOREMOVE);
        if (osl::MsgWaitForMultipleObjects(1, &ended, osl::FALSE, osl::INFINITE, osl::QS_SENDMESSAGE) ==
            osl::WAIT_FAILED)
            osl::Sleep(kJoinPollMs);
    }
    m_ticket.reset();
}

void Ze_CommParam::SetWorkerDone() noexcept {
    m_workerDone.store(1, std::memory_order_release);
}

void Ze_CommParam::Clear() {
    waitCursor = 1;
    Ze_CacheMng* manager = cacheMng;
    if (manager == nullptr) {
        ClearFields(nullptr);
        return;
    }
    Ze_ThreadMutexLock hold(manager->GetRequestLock());
    ClearFields(manager);
}

void Ze_CommParam::ClearFields(Ze_CacheMng* manager) {
    state = ZE_COMM_SINGLE;
    stopped.store(0, std::memory_order_release);
    hashName = 0;
    dataset = 0;
    xmlReply = 0;
    windowContext = nullptr;
    requesterContext = nullptr;
    requester = nullptr;
    deviceDirectory = 1;
    if (protocolObject != nullptr && manager != nullptr)
        manager->DestroyProtocolObject(scheme, protocolObject);
    protocolObject = nullptr;
    for (Ze_WString* text : {&scheme, &url, &extension, &groupDirectory, &errorMsg, &progressText, &name, &inSpec,
                             &outSpec, &callback, &requestId, &arguments, &lastModified, &eTag})
        text->Empty();
    inVariables = nullptr;
    sentVariables.Clear();
    replyToCaller.Clear();
    outVariables.Clear();
    reply.Empty();
    session = 0;
    codePage = 0;
    cacheLevel = ZE_CACHE_NONE;
    result.Clear();
    datasets.Clear();
    saveTypes.Clear();
    cacheMng = nullptr;
}

int Ze_CommParam::WriteCacheFile() {
    if (cacheMng == nullptr)
        return 0;
    cacheMng->WriteCacheFile(this);
    return result.GetLastCode() == 0 ? 1 : 0;
}

ZE_CACHELEVEL Ze_CommParam::GetCacheLevel(const char16_t* name) {
    return ZeGetCacheLevel(name);
}

void Ze_CommParam::SetCache(const char16_t* name) {
    const ZE_CACHELEVEL level = GetCacheLevel(name);
    if (level != ZE_CACHE_DEFAULT)
        cacheLevel = level;
}
