// Critical sections: re-entrant locks, held by one thread at a time.
#pragma once

#include <mutex>
#include <optional>

namespace osl {

// A critical section lives between InitializeCriticalSection and
// DeleteCriticalSection; the owning thread may enter it again.
struct CRITICAL_SECTION {
    std::optional<std::recursive_mutex> mutex;
};

void InitializeCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);
// Waits until the calling thread owns the section.
void EnterCriticalSection(CRITICAL_SECTION* cs);
void LeaveCriticalSection(CRITICAL_SECTION* cs);
// Enters without waiting; nonzero when the section was entered.
int TryEnterCriticalSection(CRITICAL_SECTION* cs);

}  // namespace osl
