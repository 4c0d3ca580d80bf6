// The message queue of one thread: posted messages and tasks, calls sent
// from other threads, the quit request and the thread's timers.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "osl/kernel/annotated_mutex.h"
#include "osl/ui/message_loop.h"

namespace osl::ui_detail {

using Clock = std::chrono::steady_clock;

class ThreadQueue;

// A call sent from another thread, completed by the receiving thread; its
// result and done flag are written and read under the sender's queue lock.
struct SentCall {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<ThreadQueue> sender;
};

// A posted message, or a task posted in its place (then msg is unused).
struct PostedEntry {
    MSG msg{};
    std::function<void()> task;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapseMs = 0;
    TIMERPROC proc = nullptr;
    Clock::time_point due;
    std::uint64_t order = 0;
};

struct MessageFilter {
    HWND hwnd = nullptr;
    UINT min = 0;
    UINT max = 0;
    bool Accepts(UINT message) const { return (min == 0 && max == 0) || (message >= min && message <= max); }
};

class ThreadQueue : public std::enable_shared_from_this<ThreadQueue> {
public:
    // The calling thread's queue, made on first use.
    static std::shared_ptr<ThreadQueue> Current();
    // The queue of a thread, or null when that thread never had one or ended.
    static std::shared_ptr<ThreadQueue> ForThread(std::thread::id thread);

    void Post(const MSG& msg);
    // Queues a message ahead of the others (a character made from the key
    // message being handled comes before the next key).
    void PostFront(const MSG& msg);
    void PostQuit(int exitCode);
    // Queues a task among the posted messages, for RunFrontTasks.
    bool PostTask(std::function<void()> task);
    // Runs the tasks at the head of the posted queue, each outside the
    // lock; true when there was one.
    bool RunFrontTasks();
    // Queues a call for this queue's thread and waits, servicing the calling
    // thread's own incoming calls meanwhile. Answers 0 when this thread ends
    // before servicing it.
    LRESULT SendAndWait(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Runs every call waiting for this thread; true when there was one.
    bool ServiceSentCalls();
    bool HasSentCalls();

    // Takes (or only looks at) the first posted message that passes the
    // filter; tasks are passed over.
    bool TakePosted(MSG* msg, const MessageFilter& filter, bool remove);
    std::optional<int> QuitRequest(bool remove);

    UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
    bool KillTimer(HWND hwnd, UINT_PTR id);
    void KillTimersOf(HWND hwnd);
    // The first timer that is due, rescheduled when removed.
    bool TakeDueTimer(MSG* msg, const MessageFilter& filter, bool remove);
    std::optional<Clock::time_point> NextTimerDue();

    // Sleeps until something is posted or sent, or until the deadline.
    void WaitUntil(std::optional<Clock::time_point> deadline);
    void Wake();
    // Marks the queue ended and releases every sender waiting on it.
    void Shutdown();

private:
    void Complete(const std::shared_ptr<SentCall>& call, LRESULT result);

    Mutex mutex_;
    ConditionVariable wake_;
    std::deque<PostedEntry> posted_ ZE_GUARDED_BY(mutex_);
    std::deque<std::shared_ptr<SentCall>> sent_ ZE_GUARDED_BY(mutex_);
    std::optional<int> quit_ ZE_GUARDED_BY(mutex_);
    std::vector<Timer> timers_ ZE_GUARDED_BY(mutex_);
    std::uint64_t timerOrder_ ZE_GUARDED_BY(mutex_) = 0;
    UINT_PTR nextThreadTimerId_ ZE_GUARDED_BY(mutex_) = 1;
    bool ended_ ZE_GUARDED_BY(mutex_) = false;
    bool signalled_ ZE_GUARDED_BY(mutex_) = false;
};

// Calls a window's procedure on the current thread; 0 for a dead window.
LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace osl::ui_detail
