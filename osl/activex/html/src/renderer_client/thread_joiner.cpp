// One joining thread for the library, started with the first thread handed
// over and ended, after it has joined every one, as the library goes.
#include <condition_variable>
#include <deque>
#include <mutex>

#include "renderer_client/thread_joiner_internal.h"

namespace osl::renderer {

namespace {

class Joiner {
public:
    ~Joiner() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        handedOver_.notify_one();
        if (worker_.joinable())
            worker_.join();
    }

    void Adopt(std::thread thread) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(thread));
        if (!worker_.joinable())
            worker_ = std::thread([this] { Work(); });
        handedOver_.notify_one();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            handedOver_.wait(lock, [this] { return closing_ || !pending_.empty(); });
            if (pending_.empty())
                return;
            std::thread next = std::move(pending_.front());
            pending_.pop_front();
            lock.unlock();
            next.join();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable handedOver_;
    std::deque<std::thread> pending_;
    bool closing_ = false;
    std::thread worker_;
};

}  // namespace

void JoinLater(std::thread thread) {
    if (!thread.joinable())
        return;
    static Joiner joiner;
    joiner.Adopt(std::move(thread));
}

}  // namespace osl::renderer
