// Holds a Ze_ThreadMutex for the life of a scope.
#pragma once

#include "ze_pool.h"

class Ze_MutexHold {
public:
    explicit Ze_MutexHold(Ze_ThreadMutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~Ze_MutexHold() { m_mutex.Unlock(); }
    Ze_MutexHold(const Ze_MutexHold&) = delete;
    Ze_MutexHold& operator=(const Ze_MutexHold&) = delete;

private:
    Ze_ThreadMutex& m_mutex;
};
