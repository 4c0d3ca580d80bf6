// The pool lock and the guard that holds it for the life of a scope.
#pragma once

#include "ze_pool.h"

inline void Ze_PoolMutex::Lock() noexcept {
    int state = 0;
    if (m_state.compare_exchange_strong(state, 1, std::memory_order_acquire, std::memory_order_relaxed))
        return;
    // Held: announce a waiter and sleep until the lock is seen free.
    if (state != 2)
        state = m_state.exchange(2, std::memory_order_acquire);
    while (state != 0) {
        m_state.wait(2, std::memory_order_relaxed);
        state = m_state.exchange(2, std::memory_order_acquire);
    }
}

inline void Ze_PoolMutex::Unlock() noexcept {
    if (m_state.exchange(0, std::memory_order_release) == 2)
        m_state.notify_one();
}

class ZE_SCOPED_CAPABILITY Ze_MutexHold {
public:
    explicit Ze_MutexHold(Ze_PoolMutex& mutex) ZE_ACQUIRE(mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~Ze_MutexHold() ZE_RELEASE() { m_mutex.Unlock(); }
    Ze_MutexHold(const Ze_MutexHold&) = delete;
    Ze_MutexHold& operator=(const Ze_MutexHold&) = delete;

private:
    Ze_PoolMutex& m_mutex;
};
