// Kernel object handles, events and waiting.
//
// Threads, processes, events, open files and directory searches are kernel
// objects named by a HANDLE. A handle value is never reused, so a handle
// that was closed (or never issued) is recognised and refused with
// ERROR_INVALID_HANDLE instead of reaching a dead object.
#pragma once

#include "osl/types.h"

namespace osl {

using HANDLE = void*;

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

inline constexpr DWORD INFINITE = 0xFFFFFFFF;

// Results of WaitForSingleObject.
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Closes a handle of any kernel object except a directory search (see
// FindClose). The object itself lives on while anyone still uses it: a
// running thread keeps running, a started process keeps running.
BOOL CloseHandle(HANDLE handle);

// A second handle to the same object; each of the two must be closed.
// Null (with ERROR_INVALID_HANDLE) when the handle names no object.
HANDLE DuplicateHandle(HANDLE handle);

// Waits until the object is signalled or the time-out (milliseconds,
// INFINITE for none) runs out. Threads and processes are signalled once
// they have ended; an auto-reset event is reset by the wait it releases.
DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs);

// An event object. Named events are not supported (ERROR_NOT_SUPPORTED);
// the security argument is ignored.
HANDLE CreateEventW(void* security, BOOL manualReset, BOOL initialState, LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

}  // namespace osl
