// The worker threads of a request list. A request runs on an idle worker
// or, when none is idle, on a new one, which afterwards waits for the next
// request instead of ending. Waking a waiting thread costs microseconds; a
// new thread is often scheduled only after the running ones have had their
// turn, so on a busy machine every request would wait for its thread.
//
// Each run gets a ticket that the worker marks after its last touch of the
// request, so that Join can free the request as it could once the thread
// of its own had ended. The worker starts the request only once the ticket
// lets it go: the user-interface thread first shows the request busy.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "ze_thread.h"

class Ze_CommParam;

class Ze_WorkerTicket {
public:
    Ze_WorkerTicket();
    Ze_WorkerTicket(const Ze_WorkerTicket&) = delete;
    Ze_WorkerTicket& operator=(const Ze_WorkerTicket&) = delete;
    ~Ze_WorkerTicket();

    // Signalled (manual reset) when the worker has left the request.
    void* LeftEvent() const noexcept { return m_leftEvent; }
    int HasLeft() const noexcept { return m_left.load(std::memory_order_acquire); }
    void Leave() noexcept;
    // Lets the worker start the request; WaitGo blocks the worker until then.
    void Go() noexcept;
    void WaitGo() const noexcept { m_go.wait(0, std::memory_order_acquire); }

private:
    std::atomic<int> m_go{0};
    std::atomic<int> m_left{0};
    void* m_leftEvent;
};

class Ze_RequestWorkers {
public:
    Ze_RequestWorkers();
    Ze_RequestWorkers(const Ze_RequestWorkers&) = delete;
    Ze_RequestWorkers& operator=(const Ze_RequestWorkers&) = delete;
    // Ends every worker and waits for it; every request started here must
    // have been joined.
    ~Ze_RequestWorkers();
    // The same; later requests get new workers.
    void EndAll();

    // Runs CommThreadProc(request) on a worker, whose thread becomes the
    // request's workerThread. Null when no thread could be made.
    std::shared_ptr<Ze_WorkerTicket> Start(Ze_CommParam& request);

private:
    struct Worker;
    static unsigned long WorkerMain(void* worker);
    Worker* TakeIdle();
    Worker* NewWorker();
    void Park(Worker& worker);

    std::mutex m_lock;  // guards m_idle: workers park themselves
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::vector<Worker*> m_idle;
};
