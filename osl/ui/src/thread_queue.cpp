// Thread queues and the registry that finds a thread's queue; a queue ends
// with its thread and releases every sender still waiting.
#include "thread_queue_internal.h"

#include <algorithm>
#include <unordered_map>

#include "window_manager_internal.h"

namespace osl::ui_detail {
namespace {

// Gives each thread that asks for one a message queue and carries calls between threads. The
// registry maps thread ids to weak pointers, while a thread-local holder owns the queue, so the
// entry goes when its thread does. A sender puts a call in the receiver's sent list and sleeps on
// its own queue; the receiver runs the window procedure and marks the call done under the sender's
// lock. Posted messages, tasks, the quit code and timers are kept apart, and it is the caller who
// decides the order to take them in.
struct Registry {
    Mutex mutex;
    std::unordered_map<std::thread::id, std::weak_ptr<ThreadQueue>> queues ZE_GUARDED_BY(mutex);
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Ends the thread's queue when the thread ends, so senders do not wait forever.
struct CurrentQueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~CurrentQueueHolder() {
        if (!queue)
            return;
        // The queue is marked ended before it is unregistered: another thread may already hold it
        // through ForThread, and must find it refusing work. The erase uses this thread's id,
        // which a later thread may be given again.
        queue->Shutdown();
        Registry& r = TheRegistry();
        MutexLock lock(r.mutex);
        r.queues.erase(std::this_thread::get_id());
    }
};

}  // namespace

std::shared_ptr<ThreadQueue> ThreadQueue::Current() {
    thread_local CurrentQueueHolder holder;
    if (!holder.queue) {
        holder.queue = std::make_shared<ThreadQueue>();
        Registry& r = TheRegistry();
        MutexLock lock(r.mutex);
        r.queues[std::this_thread::get_id()] = holder.queue;
    }
    return holder.queue;
}

std::shared_ptr<ThreadQueue> ThreadQueue::ForThread(std::thread::id thread) {
    // A thread asking for its own queue gets one made if needed; for another thread a missing or
    // expired entry gives null.
    if (thread == std::this_thread::get_id())
        return Current();
    Registry& r = TheRegistry();
    MutexLock lock(r.mutex);
    auto it = r.queues.find(thread);
    return it == r.queues.end() ? nullptr : it->second.lock();
}

void ThreadQueue::Post(const MSG& msg) {
    {
        MutexLock lock(mutex_);
        if (ended_)
            return;
        posted_.push_back(PostedEntry{msg, {}});
        // The flag is set under the lock and stays set, so a post that comes before the owner
        // starts waiting still ends that wait.
        signalled_ = true;
    }
    wake_.NotifyAll();
}

bool ThreadQueue::PostTask(std::function<void()> task) {
    {
        MutexLock lock(mutex_);
        if (ended_)
            return false;
        posted_.push_back(PostedEntry{MSG{}, std::move(task)});
        signalled_ = true;
    }
    wake_.NotifyAll();
    return true;
}

bool ThreadQueue::RunFrontTasks() {
    bool any = false;
    for (;;) {
        std::function<void()> task;
        {
            MutexLock lock(mutex_);
            // Stopping at the first message keeps tasks in order with messages: with task,
            // message, task queued, only the first task runs until the message is taken.
            if (posted_.empty() || !posted_.front().task)
                break;
            task = std::move(posted_.front().task);
            posted_.pop_front();
        }
        any = true;
        // Run without the lock, so the task may post to this same queue.
        task();
    }
    return any;
}

void ThreadQueue::PostFront(const MSG& msg) {
    {
        MutexLock lock(mutex_);
        if (ended_)
            return;
        // Two messages put in front one after the other come out in reverse order, the later one
        // first.
        posted_.push_front(PostedEntry{msg, {}});
        signalled_ = true;
    }
    wake_.NotifyAll();
}

void ThreadQueue::PostQuit(int exitCode) {
    {
        MutexLock lock(mutex_);
        // Quit is a single slot, not a queue entry: a second request replaces the exit code of the
        // first.
        quit_ = exitCode;
        signalled_ = true;
    }
    wake_.NotifyAll();
}

LRESULT ThreadQueue::SendAndWait(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto self = Current();
    auto call = std::make_shared<SentCall>();
    call->hwnd = hwnd;
    call->message = message;
    call->wParam = wParam;
    call->lParam = lParam;
    call->sender = self;
    {
        MutexLock lock(mutex_);
        if (ended_)
            return 0;
        sent_.push_back(call);
        signalled_ = true;
    }
    wake_.NotifyAll();
    for (;;) {
        // Serving our own incoming calls while waiting prevents a deadlock when two threads send
        // to each other at the same time.
        self->ServiceSentCalls();
        MutexLock lock(self->mutex_);
        // The done flag is tested under the same lock Complete takes, so the wake-up cannot slip
        // in between the test and the wait.
        while (!call->done && self->sent_.empty())
            self->wake_.Wait(self->mutex_);
        if (call->done)
            break;
    }
    return call->result;
}

void ThreadQueue::Complete(const std::shared_ptr<SentCall>& call, LRESULT result) {
    auto sender = call->sender;
    {
        MutexLock lock(sender->mutex_);
        call->result = result;
        call->done = true;
    }
    sender->wake_.NotifyAll();
}

bool ThreadQueue::ServiceSentCalls() {
    bool any = false;
    for (;;) {
        std::shared_ptr<SentCall> call;
        {
            MutexLock lock(mutex_);
            if (sent_.empty())
                break;
            call = sent_.front();
            // Removed before it runs: the procedure may itself send and service calls here again,
            // and must not meet this one twice.
            sent_.pop_front();
        }
        any = true;
        LRESULT result = CallProcedure(call->hwnd, call->message, call->wParam, call->lParam);
        Complete(call, result);
    }
    return any;
}

bool ThreadQueue::HasSentCalls() {
    MutexLock lock(mutex_);
    return !sent_.empty();
}

bool ThreadQueue::TakePosted(MSG* msg, const MessageFilter& filter, bool remove) {
    MutexLock lock(mutex_);
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (it->task || !filter.Accepts(it->msg.message))
            continue;
        if (filter.hwnd && it->msg.hwnd != filter.hwnd)
            continue;
        *msg = it->msg;
        if (remove)
            posted_.erase(it);
        return true;
    }
    return false;
}

std::optional<int> ThreadQueue::QuitRequest(bool remove) {
    MutexLock lock(mutex_);
    auto quit = quit_;
    if (remove)
        quit_.reset();
    return quit;
}

UINT_PTR ThreadQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    MutexLock lock(mutex_);
    if (!hwnd) {
        // A timer without a window keeps its id only if that id is already running; otherwise a
        // new one is assigned. Asking for 7 on a fresh queue gives 1, and asking for 1 again
        // replaces that timer.
        bool exists =
            id && std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return !t.hwnd && t.id == id; });
        if (!exists)
            id = nextThreadTimerId_++;
    }
    Timer timer;
    timer.hwnd = hwnd;
    timer.id = id;
    // A zero interval is raised to 1 ms; otherwise the timer would be due again the moment it was
    // taken.
    timer.elapseMs = std::max<UINT>(elapseMs, 1);
    timer.proc = proc;
    timer.due = Clock::now() + std::chrono::milliseconds(timer.elapseMs);
    timer.order = timerOrder_++;
    auto it =
        std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    // Setting an existing timer replaces it whole, so its period starts again from now.
    if (it != timers_.end()) {
        *it = timer;
    } else {
        timers_.push_back(timer);
    }
    signalled_ = true;
    wake_.NotifyAll();
    return id ? id : 1;
}

bool ThreadQueue::KillTimer(HWND hwnd, UINT_PTR id) {
    MutexLock lock(mutex_);
    auto it =
        std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers_.end())
        return false;
    timers_.erase(it);
    return true;
}

void ThreadQueue::KillTimersOf(HWND hwnd) {
    MutexLock lock(mutex_);
    std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
    // Messages still queued for the window go with its timers; tasks stay, even when the handle is
    // null.
    std::erase_if(posted_, [&](const PostedEntry& e) { return !e.task && e.msg.hwnd == hwnd; });
}

bool ThreadQueue::TakeDueTimer(MSG* msg, const MessageFilter& filter, bool remove) {
    if (!filter.Accepts(WM_TIMER))
        return false;
    MutexLock lock(mutex_);
    auto now = Clock::now();
    Timer* first = nullptr;
    for (Timer& t : timers_) {
        if (t.due > now)
            continue;
        if (filter.hwnd && t.hwnd != filter.hwnd)
            continue;
        // The longest overdue timer wins; equal due times go to the one scheduled earlier.
        if (!first || t.due < first->due || (t.due == first->due && t.order < first->order))
            first = &t;
    }
    if (!first)
        return false;
    *msg = MSG{};
    msg->hwnd = first->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = first->id;
    msg->lParam = reinterpret_cast<LPARAM>(first->proc);
    if (remove) {
        // The next due time counts from now, not from the missed one: a 100 ms timer due at 1000
        // and taken at 1250 is next due at 1350, so late ticks do not pile up.
        first->due = now + std::chrono::milliseconds(first->elapseMs);
        first->order = timerOrder_++;
    }
    return true;
}

std::optional<Clock::time_point> ThreadQueue::NextTimerDue() {
    MutexLock lock(mutex_);
    std::optional<Clock::time_point> next;
    for (const Timer& t : timers_) {
        if (!next || t.due < *next)
            next = t.due;
    }
    return next;
}

void ThreadQueue::WaitUntil(std::optional<Clock::time_point> deadline) {
    MutexLock lock(mutex_);
    while (!signalled_ && sent_.empty()) {
        if (!deadline) {
            wake_.Wait(mutex_);
        } else if (!wake_.WaitUntil(mutex_, *deadline)) {
            break;
        }
    }
    // One return covers however many posts came before it, so the caller must look through the
    // whole queue before waiting again.
    signalled_ = false;
}

void ThreadQueue::Wake() {
    {
        MutexLock lock(mutex_);
        signalled_ = true;
    }
    wake_.NotifyAll();
}

void ThreadQueue::Shutdown() {
    std::deque<std::shared_ptr<SentCall>> pending;
    {
        MutexLock lock(mutex_);
        ended_ = true;
        // The calls are moved out first because Complete locks each sender's queue, and this
        // queue's lock must not be held then.
        pending.swap(sent_);
    }
    for (auto& call : pending)
        Complete(call, 0);
}

LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    {
        WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w)
            return 0;
        // Only the lookup is locked; the procedure runs unlocked, since it can take long or wait
        // for another thread.
        proc = w->proc;
    }
    return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace osl::ui_detail
