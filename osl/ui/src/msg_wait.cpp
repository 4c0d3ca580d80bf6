// Waiting for kernel objects and for calls sent to this thread at once: the
// objects wake the thread's queue when they are signalled, so one sleep on
// the queue covers both and nothing is polled.
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "osl/kernel/event_object.h"
#include "osl/ui/message_loop.h"
#include "thread_queue_internal.h"

namespace osl {
namespace {

using ui_detail::Clock;
using ui_detail::ThreadQueue;

// Wakes a queue whenever one of the objects it watches is signalled; it
// watches them for exactly its own lifetime.
class QueueWaker final : public SignalWatcher {
public:
    QueueWaker(ThreadQueue& queue, std::vector<std::shared_ptr<WaitableObject>> objects)
        : queue_(queue), objects_(std::move(objects)) {
        for (const auto& object : objects_)
            object->addWatcher(this);
    }
    ~QueueWaker() {
        for (const auto& object : objects_)
            object->removeWatcher(this);
    }
    QueueWaker(const QueueWaker&) = delete;
    QueueWaker& operator=(const QueueWaker&) = delete;

    void signalled() override { queue_.Wake(); }

    // The index of the first signalled object, taking its signal.
    std::optional<DWORD> TakeSignalled() {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i]->wait(0))
                return static_cast<DWORD>(i);
        }
        return std::nullopt;
    }

private:
    ThreadQueue& queue_;
    const std::vector<std::shared_ptr<WaitableObject>> objects_;
};

}  // namespace

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs, DWORD wakeMask) {
    if (waitAll != FALSE) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<WaitableObject>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = FindKernelObjectOf<WaitableObject>(handles[i]);
        if (!object)
            return WAIT_FAILED;
        objects.push_back(std::move(object));
    }
    std::optional<Clock::time_point> deadline;
    if (timeoutMs != INFINITE)
        deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::shared_ptr<ThreadQueue> queue = ThreadQueue::Current();
    QueueWaker waker(*queue, std::move(objects));
    // A signal or a sent call that comes between the checks and the sleep
    // has already woken the queue, so the sleep returns at once.
    for (;;) {
        if (const auto index = waker.TakeSignalled())
            return WAIT_OBJECT_0 + *index;
        if ((wakeMask & QS_SENDMESSAGE) != 0 && queue->HasSentCalls())
            return WAIT_OBJECT_0 + count;
        if (deadline && Clock::now() >= *deadline)
            return WAIT_TIMEOUT;
        queue->WaitUntil(deadline);
    }
}

}  // namespace osl
