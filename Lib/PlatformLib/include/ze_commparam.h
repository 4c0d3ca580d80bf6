// Ze_CommParam: one communication request, from the starter that fills it
// to the user-interface thread that frees it; Ze_CommThreadList: the cache
// manager's list of live requests, their only owner.
//
// A request runs once, synchronously or on a worker thread of its list
// (kept for the next request once it is done), and is never reused. The
// fields are a plain record: the starter writes the inputs on the
// user-interface thread before the worker begins, the worker writes the
// outputs, and each hand-off to the user-interface thread is a sent
// message, or the worker's last act (a task posted to the starting
// thread), so the two threads never touch a field at the same time. Only
// the stop flag is read across threads while both run; it is atomic.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "ze_buffer.h"
#include "ze_cachelevel.h"
#include "ze_commbase.h"
#include "ze_datasetlist.h"
#include "ze_rawlist.h"
#include "ze_request_terms.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_thread.h"
#include "ze_variable.h"

class Ze_CacheMng;
class Ze_CommBase;
class Ze_Context;
class Ze_ProtocolObject;
class Ze_RequestWorkers;
class Ze_WorkerTicket;

// A transfer stopped for the user; a receiver that sets it during delivery
// keeps the request from being released until the manager is cleared.
inline constexpr int ze_ErrStopToUser = static_cast<int>(0x83b03027);
// A required object is missing (a requester, its context, a request).
inline constexpr int ze_ErrNullObject = static_cast<int>(0x83b03044);
// No worker thread could be made for a request.
inline constexpr int ze_ErrNoThread = static_cast<int>(0x83b03036);

// States of a multi-part dataset reply.
enum Ze_CommPartState : int {
    ZE_COMM_SINGLE = 0,
    ZE_COMM_FIRST_OF_MANY = 3,
    ZE_COMM_MIDDLE = 4,
    ZE_COMM_LAST = 5,
};

class Ze_CommParam {
public:
    Ze_CommParam();
    // A request of a list runs on the list's workers; one made without
    // workers has a worker of its own.
    explicit Ze_CommParam(Ze_RequestWorkers* workers);
    Ze_CommParam(const Ze_CommParam&) = delete;
    Ze_CommParam& operator=(const Ze_CommParam&) = delete;
    // Clears the request, which hands its protocol object back.
    virtual ~Ze_CommParam();

    // Runs the transfer in the calling thread (not threaded); a copy of the
    // request's result.
    Ze_Result Run();
    // Starts the request on a worker thread. 0, or -1 when no thread could be made: the
    // request's result then holds 0x83b03036 and it has not run. The
    // worker begins once this thread's message loop has shown the request
    // busy (or Join lets it go), as it did when it sent busy on and waited.
    int StartThread();
    // Marks the request stopped, asks its protocol object to stop its
    // transfer and tells the window context the request is no longer busy.
    // The worker, if any, ends by itself; Join waits for it.
    void Stop();
    // Waits until the worker has left the request. Calls sent to the
    // calling thread meanwhile are serviced, so a worker waiting in a
    // hand-off to the user-interface thread can finish. No thread is ever
    // killed.
    void Join();
    // Empties the request (the destructor's work).
    void Clear();
    // Has the manager write the reply's cache file: 1 when the result code
    // is then 0, else 0.
    int WriteCacheFile();

    // The level a name stands for ("static" 2, "dynamic" 4, "session" 3,
    // "none" 0, anything else 1), without regard to case.
    static ZE_CACHELEVEL GetCacheLevel(const char16_t* name);
    // Sets the level from a name unless the name stands for level 1.
    void SetCache(const char16_t* name);

    int IsStopped() const noexcept { return stopped.load(std::memory_order_acquire); }
    // A number telling this request from every other of the process, also
    // one made later at the same address.
    unsigned long GetSerial() const noexcept { return m_serial; }
    // 1 once CommThreadProc has returned on the worker.
    int IsWorkerDone() const noexcept { return m_workerDone.load(std::memory_order_acquire); }
    // Marks the worker done (before its release is posted).
    void SetWorkerDone() noexcept;
    // The thread that started the worker: the one its hand-offs reach.
    std::thread::id GetStartingThread() const noexcept { return m_startingThread; }
    // Whether the request runs, as the starting thread decided when it let
    // the worker go (having shown busy on when it runs): 1 or 0, or -1 when
    // the worker decides and shows busy on itself.
    int GetStartDecision() const noexcept { return m_startDecision; }
    // Expires when the request is freed: a task posted for it checks this
    // before it touches the request.
    std::weak_ptr<const int> GetLifeToken() const { return m_life; }
    // The display's pending work, held from a successful StartThread until
    // the last delivery has returned, or the request is stopped or freed: a
    // program that exits when idle waits for the request's callback.
    void EndPendingWork() noexcept;

    // Held while the request runs in the calling thread or one of its
    // parts is handed to its requester: the request is on the stack and
    // must be neither waited for nor freed meanwhile.
    class InHand {
    public:
        explicit InHand(Ze_CommParam& request) noexcept : m_request(request) { ++m_request.m_inHand; }
        InHand(const InHand&) = delete;
        InHand& operator=(const InHand&) = delete;
        ~InHand() { --m_request.m_inHand; }

    private:
        Ze_CommParam& m_request;
    };
    bool IsInHand() const noexcept { return m_inHand > 0; }

    // ---- the record
    int state = ZE_COMM_SINGLE;
    int waitCursor = 1;
    int fromCache = 0;
    std::atomic<int> stopped{0};
    int threaded = 1;
    int hashName = 0;
    int deviceDirectory = 1;
    int dataset = 0;  // 0 script kind (SetStream), 1 dataset kind
    // 1 when the reply must be an XML document (a definition or a form): a
    // cached copy that does not parse is then not used.
    int xmlReply = 0;
    Ze_CacheMng* cacheMng = nullptr;
    Ze_Context* windowContext = nullptr;
    // The requester's own context (a hosted child, or the window context):
    // delivery checks it is still registered before calling the requester.
    Ze_Context* requesterContext = nullptr;
    Ze_WString scheme;
    Ze_WString url;
    // The requester's header lines and reply bound.
    Ze_RequestTerms terms;
    unsigned int codePage = 0;
    Ze_ProtocolObject* protocolObject = nullptr;
    // Null once the requester has ended.
    Ze_RequesterLink requester;
    Ze_Thread workerThread;
    Ze_WString extension;
    Ze_WString groupDirectory;
    ZE_CACHELEVEL cacheLevel = ZE_CACHE_NONE;
    Ze_Result result;
    Ze_WString errorMsg;
    int errorCode = 0;
    Ze_WString progressText;
    Ze_WString name;
    Ze_WString inSpec;
    Ze_WString outSpec;
    Ze_WString callback;
    Ze_WString requestId;
    Ze_WString arguments;
    // The caller's variables: read and written on the user-interface thread
    // only (the reply's values are applied there before delivery).
    Ze_VariableList* inVariables = nullptr;
    // The copy of the caller's variables taken when the request starts: the
    // worker sends these, so it never reads a list the script may change.
    Ze_VariableList sentVariables;
    Ze_VariableList outVariables;
    // The reply's values of variables the caller sent, set by the worker and
    // written into the caller's list on the user-interface thread.
    Ze_VariableList replyToCaller;
    Ze_Buffer reply;
    Ze_WString lastModified;
    Ze_WString eTag;
    int session = 0;
    Ze_DatasetList datasets;
    Ze_IntList saveTypes;

private:
    // Clear's work; the caller holds the manager's request lock when there
    // is a manager.
    void ClearFields(Ze_CacheMng* manager);
    // On the starting thread, once: busy on, then the worker may begin.
    void LetWorkerGo();

    Ze_RequestWorkers& Workers();

    unsigned long m_serial;
    Ze_RequestWorkers* m_workers = nullptr;
    // The workers of a request made without a list's; declared before the
    // ticket, so they end after it.
    std::unique_ptr<Ze_RequestWorkers> m_ownWorkers;
    // Held from a successful StartThread until Join has waited for the
    // worker to leave.
    std::shared_ptr<Ze_WorkerTicket> m_ticket;
    std::atomic<int> m_workerDone{0};
    std::atomic<int> m_pendingWork{0};
    int m_startDecision = -1;
    int m_inHand = 0;
    bool m_workerLetGo = false;
    std::thread::id m_startingThread;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

// The worker procedure: runs the transfer of the request and hands every
// part to the user-interface thread. Also run in the caller by Run.
unsigned long CommThreadProc(void* request);

class Ze_CommThreadList {
public:
    Ze_CommThreadList();
    Ze_CommThreadList(const Ze_CommThreadList&) = delete;
    Ze_CommThreadList& operator=(const Ze_CommThreadList&) = delete;
    ~Ze_CommThreadList();

    // A new request with initial values, appended; never null.
    Ze_CommParam* GetEmptyComm();
    int Count() const noexcept { return static_cast<int>(m_requests.size()); }
    // Null out of range.
    Ze_CommParam* GetItem(int index) const;
    Ze_CommParam* operator[](int index) const { return GetItem(index); }
    // Index of the request, -1 when it is not in the list.
    int IndexOf(const Ze_CommParam* request) const;
    // -1 for a request not in the list; otherwise removes and deletes it: 0.
    long DeleteComm(Ze_CommParam* request);
    // Deletes the request at the index: 0, or -1 when the index holds none.
    long DeleteThread(int index);
    // Deletes every request, last first.
    void Clear();
    // Stops the requests of the context (null: every request) that are not
    // stopped yet; with startScripts 1 an initialising context's scripts
    // are started first.
    void Stop(Ze_Context* context, int startScripts);
    // Stops and joins the worker of every request.
    void KillThread();
    // The same for the requests of the context whose window context is
    // still registered.
    void KillThread(Ze_Context* context);
    // Stops, waits for and deletes every request made for a requester of
    // the context; one in hand is only stopped.
    void EndRequests(const Ze_Context* context);
    // The same for the requests made for requester.
    void EndRequests(const Ze_CommBase* requester);
    // The same for the requests handed over through the window context.
    void EndRequestsOfWindow(const Ze_Context* window);

private:
    // 1 when the request was made for a requester of the context.
    static int BelongsTo(const Ze_CommParam& request, const Ze_Context* context);
    static void StopAndJoin(Ze_CommParam& request);
    // EndRequests of the requests that match, taken before any is waited
    // for: waiting services calls sent to this thread, which may start or
    // free requests.
    template <class Matches>
    void EndWhere(Matches matches);

    // Declared before the requests, so that it ends after them.
    std::unique_ptr<Ze_RequestWorkers> m_workers;
    std::vector<std::unique_ptr<Ze_CommParam>> m_requests;
};
