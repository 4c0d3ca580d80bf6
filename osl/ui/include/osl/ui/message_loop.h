// Message queues: one per thread. Sending to a window of the same thread
// calls its procedure at once; sending to a window of another thread queues
// the call there and waits until that thread has serviced it, which it does
// inside GetMessage, PeekMessage and every modal loop. A waiting sender
// services the calls sent to its own thread meanwhile, so two threads that
// send to each other do not block.
#pragma once

#include "osl/kernel/event.h"
#include "osl/ui/window.h"

namespace osl {

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(hwnd, message, wParam, lParam);
}
inline BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessage(hwnd, message, wParam, lParam);
}
void PostQuitMessage(int exitCode);

// Waits for a message; FALSE once WM_QUIT is taken, -1 on a bad window filter.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
inline BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    return GetMessage(msg, hwnd, filterMin, filterMax);
}
inline BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    return PeekMessage(msg, hwnd, filterMin, filterMax, removeFlags);
}
// Whether a posted message waits in hwnd's queue: only looks, so unlike
// PeekMessage it runs no sent call and no display work.
BOOL IsMessagePosted(HWND hwnd, UINT message);
// Posts WM_CHAR (or WM_SYSCHAR) for a key message that stands for a character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
inline LRESULT DispatchMessageW(const MSG* msg) {
    return DispatchMessage(msg);
}

// What wakes MsgWaitForMultipleObjects besides its objects: a call sent to
// this thread from another one.
inline constexpr DWORD QS_SENDMESSAGE = 0x0040;

// Waits until one of the objects is signalled (WAIT_OBJECT_0 + its index;
// an auto-reset object is reset) or, when wakeMask holds QS_SENDMESSAGE, a
// call sent to this thread waits to be serviced (WAIT_OBJECT_0 + count),
// or the time-out runs out (WAIT_TIMEOUT). Sent calls are not serviced
// here: PeekMessage does that. Waiting for all objects at once is not
// supported (WAIT_FAILED, ERROR_NOT_SUPPORTED); an unknown handle gives
// WAIT_FAILED.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs, DWORD wakeMask);

// Timers fire in the order they fall due; a timer that fell due several
// times while the thread was busy fires once.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Runs a modal loop for `window` (a dialog or message box) until
// EndModalLoop is called for it, the window is destroyed, or WM_QUIT arrives
// (which is posted again for the outer loop). Key messages go through
// IsDialogMessage first. Answers the value given to EndModalLoop, or 0.
LONG_PTR RunModalLoop(HWND window);
BOOL EndModalLoop(HWND window, LONG_PTR result);

}  // namespace osl
