// Waitable objects and the process-wide handle table; handle values are
// never reused, so a closed handle cannot name a new object.
#include "osl/kernel/event_object.h"

#include <chrono>
#include <cstdint>
#include <unordered_map>

namespace osl {

void WaitableObject::signal() {
    {
        MutexLock lock(mutex_);
        signalled_ = true;
        // Watchers are called with mutex_ held, so once removeWatcher has returned, signal() no
        // longer touches that watcher and its owner may destroy it.
        for (SignalWatcher* watcher : watchers_)
            watcher->signalled();
    }
    changed_.NotifyAll();
}

// A watcher added to an object that is already signalled is not told of it; it hears of later
// signal() calls only.
void WaitableObject::addWatcher(SignalWatcher* watcher) {
    MutexLock lock(mutex_);
    watchers_.push_back(watcher);
}

void WaitableObject::removeWatcher(SignalWatcher* watcher) {
    MutexLock lock(mutex_);
    std::erase(watchers_, watcher);
}

void WaitableObject::reset() {
    MutexLock lock(mutex_);
    signalled_ = false;
}

bool WaitableObject::wait(DWORD timeoutMs) {
    // Fixed once before the loop, so wake-ups that find no signal do not lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    MutexLock lock(mutex_);
    while (!signalled_) {
        if (timeoutMs == INFINITE) {
            changed_.Wait(mutex_);
        } else if (!changed_.WaitUntil(mutex_, deadline) && !signalled_) {
            // Reached only with signalled_ still false, so a signal that arrives right at the
            // deadline counts as success.
            return false;
        }
    }
    // An auto-reset object gives its signal to one waiter: the flag is cleared under the same
    // lock, and others woken by NotifyAll find it false and wait on.
    if (!manualReset_)
        signalled_ = false;
    return true;
}

namespace {

// Handle values count up in steps of four from a start far from null and
// from INVALID_HANDLE_VALUE, and are never reused.
class HandleTable {
public:
    HANDLE add(std::shared_ptr<KernelObject> object) {
        MutexLock lock(mutex_);
        const std::uintptr_t value = next_;
        next_ += 4;
        objects_.emplace(value, std::move(object));
        return reinterpret_cast<HANDLE>(value);
    }

    // The caller gets a share in the object, so it stays alive during the call even if another
    // thread closes the handle.
    std::shared_ptr<KernelObject> find(HANDLE handle) {
        MutexLock lock(mutex_);
        auto it = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == objects_.end() ? nullptr : it->second;
    }

    std::shared_ptr<KernelObject> remove(HANDLE handle) {
        MutexLock lock(mutex_);
        auto it = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == objects_.end())
            return nullptr;
        // Moved out rather than destroyed in place, so a last reference is dropped by the caller
        // after the lock is released.
        auto object = std::move(it->second);
        objects_.erase(it);
        return object;
    }

private:
    Mutex mutex_;
    std::uintptr_t next_ ZE_GUARDED_BY(mutex_) = 0x10000;
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects_ ZE_GUARDED_BY(mutex_);
};

// Built on first use, so handles can be made even while other static objects are being
// initialised.
HandleTable& handleTable() {
    static HandleTable table;
    return table;
}

}  // namespace

HANDLE RegisterKernelObject(std::shared_ptr<KernelObject> object) {
    if (!object) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return handleTable().add(std::move(object));
}

std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle) {
    auto object = handleTable().find(handle);
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

std::shared_ptr<KernelObject> UnregisterKernelObject(HANDLE handle) {
    auto object = handleTable().remove(handle);
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

}  // namespace osl
