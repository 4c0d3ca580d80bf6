// Critical sections over a recursive mutex made by Initialize and dropped
// by Delete; calls on a section never initialised do nothing.
#include "osl/kernel/critical_section.h"

namespace osl {

void InitializeCriticalSection(CRITICAL_SECTION* cs) {
    if (cs)
        cs->mutex.emplace();
}

void DeleteCriticalSection(CRITICAL_SECTION* cs) {
    if (cs)
        cs->mutex.reset();
}

void EnterCriticalSection(CRITICAL_SECTION* cs) {
    if (cs && cs->mutex)
        cs->mutex->lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* cs) {
    if (cs && cs->mutex)
        cs->mutex->unlock();
}

int TryEnterCriticalSection(CRITICAL_SECTION* cs) {
    return cs && cs->mutex && cs->mutex->try_lock() ? 1 : 0;
}

}  // namespace osl
