// The re-entrant thread lock over the platform critical section.
#include "ze_pool.h"

Ze_ThreadMutex::Ze_ThreadMutex() {
    osl::InitializeCriticalSection(&m_section);
}

Ze_ThreadMutex::~Ze_ThreadMutex() {
    osl::DeleteCriticalSection(&m_section);
}

void Ze_ThreadMutex::Lock() {
    osl::EnterCriticalSection(&m_section);
}

void Ze_ThreadMutex::Unlock() {
    osl::LeaveCriticalSection(&m_section);
}

int Ze_ThreadMutex::TryLock() {
    Lock();
    return 1;
}
