// Threads.
//
// A thread is never suspended or stopped from outside. A thread created
// suspended, or one that suspends itself, waits until it is resumed; a
// resume that comes before the matching suspend is kept and lets that
// suspend pass at once. Terminating a thread from outside is not supported
// and fails; a thread ends when its start routine returns or it calls
// ExitThread.
#pragma once

#include <cstddef>

#include "osl/kernel/event.h"

namespace osl {

using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

// Creation flag: the thread waits for ResumeThread before it runs.
inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;

// GetExitCodeThread and GetExitCodeProcess answer this while running.
inline constexpr DWORD STILL_ACTIVE = 259;

inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
inline constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// Starts start(parameter) on a new thread. The security argument and the
// stack size are ignored (the default stack is used). threadId, when not
// null, receives the new thread's id. Null with the error set on failure.
HANDLE CreateThread(void* security, std::size_t stackSize, LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags,
                    DWORD* threadId);

// Ends the calling thread with the given exit code. Objects on the thread's
// stack are destroyed as the thread unwinds; a catch-all handler on the way
// must rethrow what it catches.
[[noreturn]] void ExitThread(DWORD exitCode);

// A number that names the calling thread while it runs (never 0).
DWORD GetCurrentThreadId();

// The id of the thread behind a handle, 0 for an invalid handle.
DWORD GetThreadId(HANDLE thread);

// Only the thread itself may suspend itself: it waits until it is resumed
// (at once when a resume came first). The previous suspend count (0), or
// all bits set with ERROR_NOT_SUPPORTED for another thread.
DWORD SuspendThread(HANDLE thread);

// SuspendThread with a time limit (not a platform call): 0 when resumed,
// WAIT_TIMEOUT when no resume came within timeoutMs, and then the
// suspension is withdrawn (a later resume is kept for the next suspension);
// all bits set with ERROR_NOT_SUPPORTED for another thread.
DWORD SuspendThreadFor(HANDLE thread, DWORD timeoutMs);

// Lets a suspended thread go on, or keeps the resume for its next suspend.
// Answers the previous suspend count: 1 when the thread was waiting (or was
// created suspended and has not run yet), else 0.
DWORD ResumeThread(HANDLE thread);

// Not supported: always FALSE with ERROR_NOT_SUPPORTED (the thread goes on).
BOOL TerminateThread(HANDLE thread, DWORD exitCode);

// STILL_ACTIVE while the thread runs, then its exit code.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);

// The priority is kept with the thread and answered back; it does not
// change how the thread is scheduled.
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);

// Lets the calling thread wait for the given number of milliseconds.
void Sleep(DWORD milliseconds);

}  // namespace osl
