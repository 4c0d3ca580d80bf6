// Mutexes, their scoped guards and a condition variable that carry clang's
// thread-safety attributes. The standard library's own mutex types carry
// none, so state guarded by them cannot be checked; state shared between
// threads is guarded by these instead and marked ZE_GUARDED_BY.
#pragma once

#include <chrono>
#include <condition_variable>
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

// A mutex the owning thread may take again while it holds it. The analysis
// treats it as a plain capability: a function either holds it (ZE_REQUIRES)
// or takes it itself, and taking it twice in one function is flagged.
class ZE_CAPABILITY("mutex") RecursiveMutex {
public:
    RecursiveMutex() = default;
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    void Lock() ZE_ACQUIRE() { m_mutex.lock(); }
    void Unlock() ZE_RELEASE() { m_mutex.unlock(); }
    bool TryLock() ZE_TRY_ACQUIRE(true) { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

// Holds a mutex from construction to the end of its scope.
template <class Lockable>
class ZE_SCOPED_CAPABILITY ScopedLock {
public:
    explicit ScopedLock(Lockable& mutex) ZE_ACQUIRE(mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~ScopedLock() ZE_RELEASE() { m_mutex.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Lockable& m_mutex;
};
using MutexLock = ScopedLock<Mutex>;
using RecursiveMutexLock = ScopedLock<RecursiveMutex>;

// A condition variable waited on with a Mutex the caller holds: the wait
// lets go of the mutex and holds it again before it returns, so to the
// analysis the mutex stays held throughout. Callers loop on their condition.
class ConditionVariable {
public:
    void Wait(Mutex& mutex) ZE_REQUIRES(mutex) {
        std::unique_lock<std::mutex> held(mutex.Native(), std::adopt_lock);
        m_cv.wait(held);
        held.release();
    }
    // False when the deadline passed first.
    template <class Clock, class Duration>
    bool WaitUntil(Mutex& mutex, const std::chrono::time_point<Clock, Duration>& deadline) ZE_REQUIRES(mutex) {
        std::unique_lock<std::mutex> held(mutex.Native(), std::adopt_lock);
        const bool woken = m_cv.wait_until(held, deadline) == std::cv_status::no_timeout;
        held.release();
        return woken;
    }
    void NotifyOne() { m_cv.notify_one(); }
    void NotifyAll() { m_cv.notify_all(); }

private:
    std::condition_variable m_cv;
};

}  // namespace osl
