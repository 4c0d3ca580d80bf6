// The worker threads of a request list and the tickets of their runs (see
// request_workers.h).
#include "request/request_workers.h"

#include <utility>

#include "osl/kernel/event.h"
#include "ze_commparam.h"

Ze_WorkerTicket::Ze_WorkerTicket() : m_leftEvent(osl::CreateEventW(nullptr, osl::TRUE, osl::FALSE, nullptr)) {}

Ze_WorkerTicket::~Ze_WorkerTicket() {
    if (m_leftEvent != nullptr)
        (void)osl::CloseHandle(m_leftEvent);
}

// The worker holds the ticket while it signals, so the event outlives the
// request's own hold on it.
void Ze_WorkerTicket::Leave() noexcept {
    m_left.store(1, std::memory_order_release);
    if (m_leftEvent != nullptr)
        (void)osl::SetEvent(m_leftEvent);
}

void Ze_WorkerTicket::Go() noexcept {
    m_go.store(1, std::memory_order_release);
    m_go.notify_one();
}

struct Ze_RequestWorkers::Worker {
    Ze_RequestWorkers* owner = nullptr;
    Ze_Thread thread;
    std::mutex lock;  // guards the three fields below
    std::condition_variable wake;
    Ze_CommParam* request = nullptr;
    std::shared_ptr<Ze_WorkerTicket> ticket;
    bool quit = false;
};

Ze_RequestWorkers::Ze_RequestWorkers() = default;

Ze_RequestWorkers::~Ze_RequestWorkers() {
    EndAll();
}

void Ze_RequestWorkers::EndAll() {
    for (const auto& worker : m_workers) {
        {
            const std::lock_guard<std::mutex> hold(worker->lock);
            worker->quit = true;
        }
        worker->wake.notify_one();
    }
    for (const auto& worker : m_workers)
        (void)worker->thread.TerminateThread();
    m_workers.clear();
    const std::lock_guard<std::mutex> hold(m_lock);
    m_idle.clear();
}

std::shared_ptr<Ze_WorkerTicket> Ze_RequestWorkers::Start(Ze_CommParam& request) {
    Worker* worker = TakeIdle();
    if (worker == nullptr)
        worker = NewWorker();
    if (worker == nullptr)
        return nullptr;
    auto ticket = std::make_shared<Ze_WorkerTicket>();
    request.workerThread = worker->thread;
    {
        const std::lock_guard<std::mutex> hold(worker->lock);
        worker->request = &request;
        worker->ticket = ticket;
    }
    worker->wake.notify_one();
    return ticket;
}

Ze_RequestWorkers::Worker* Ze_RequestWorkers::TakeIdle() {
    const std::lock_guard<std::mutex> hold(m_lock);
    if (m_idle.empty())
        return nullptr;
    Worker* worker = m_idle.back();
    m_idle.pop_back();
    return worker;
}

// The thread is made before it is handed a request, and reads its own
// thread field only after it took one under the worker's lock.
Ze_RequestWorkers::Worker* Ze_RequestWorkers::NewWorker() {
    auto worker = std::make_unique<Worker>();
    worker->owner = this;
    if (worker->thread.CreateThread(WorkerMain, worker.get(), 0, 0) != 0)
        return nullptr;
    m_workers.push_back(std::move(worker));
    return m_workers.back().get();
}

void Ze_RequestWorkers::Park(Worker& worker) {
    const std::lock_guard<std::mutex> hold(m_lock);
    m_idle.push_back(&worker);
}

unsigned long Ze_RequestWorkers::WorkerMain(void* parameter) {
    Worker& worker = *static_cast<Worker*>(parameter);
    for (;;) {
        Ze_CommParam* request = nullptr;
        std::shared_ptr<Ze_WorkerTicket> ticket;
        {
            std::unique_lock<std::mutex> hold(worker.lock);
            worker.wake.wait(hold, [&worker] { return worker.request != nullptr || worker.quit; });
            if (worker.request == nullptr)
                return 0;
            request = std::exchange(worker.request, nullptr);
            ticket = std::move(worker.ticket);
        }
        // A resume meant for an earlier request's wait must not end a wait
        // of this one: take back any that came late.
        while (worker.thread.SuspendThreadFor(0) == 0) {
        }
        ticket->WaitGo();
        (void)CommThreadProc(request);
        // Idle before it leaves: once a request is joined, its worker can
        // take the next one.
        worker.owner->Park(worker);
        ticket->Leave();
        ticket.reset();
    }
}
