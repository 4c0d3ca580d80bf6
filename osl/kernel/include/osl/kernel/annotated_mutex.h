// A plain mutex and its scoped guard that carry clang's thread-safety
// attributes. The standard library's own mutex types carry none, so state
// guarded by them cannot be checked; state shared between threads is guarded
// by these instead and marked ZE_GUARDED_BY.
#pragma once

#include <mutex>

#include "osl/kernel/thread_annotations.h"

namespace osl {

class ZE_CAPABILITY("mutex") Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock() ZE_ACQUIRE() { m_mutex.lock(); }
    void Unlock() ZE_RELEASE() { m_mutex.unlock(); }
    bool TryLock() ZE_TRY_ACQUIRE(true) { return m_mutex.try_lock(); }

    // For waits on a condition variable, which need the standard type.
    std::mutex& Native() { return m_mutex; }

private:
    std::mutex m_mutex;
};

// Holds a Mutex from construction to the end of its scope.
class ZE_SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) ZE_ACQUIRE(mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~MutexLock() ZE_RELEASE() { m_mutex.Unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& m_mutex;
};

}  // namespace osl
