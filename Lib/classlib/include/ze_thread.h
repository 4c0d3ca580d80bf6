// Ze_Thread: a thin wrapper over an operating-system thread that starts a
// function with one parameter and keeps the thread's handle.
//
// A thread is never suspended or killed from outside. SuspendThread from
// another thread is refused (all bits set). Stopping is cooperative: the
// owner tells the thread function to return (a flag it reads, a socket the
// owner closes) and TerminateThread then waits for it to end, so that
// nothing of the thread runs on once it returns. A resume is counted, so
// one that comes before the thread suspends itself is kept.
//
// Copies of an object share its handle, which is closed once, when the
// last copy lets go of it.
#pragma once

#include <cstdint>
#include <memory>

class Ze_Thread {
public:
    using ThreadFunc = unsigned long (*)(void* param);

    Ze_Thread() = default;
    Ze_Thread(const Ze_Thread&) = default;
    Ze_Thread& operator=(const Ze_Thread&) = default;
    // Lets go of the handle; the thread itself runs on.
    virtual ~Ze_Thread() = default;

    // Starts func(param) at once. Unless detached, the handle held before is
    // let go (its thread runs on) and the new one is kept; a detached thread
    // runs on alone. 0, or -1 with error 22 for a null func or a failed start.
    int CreateThread(ThreadFunc func, void* param, int unused, int detached);
    // Keeps func and, when not null, param for BeginThread; -1 (error 22)
    // for a null func, else 0.
    int SetThreadFunc(ThreadFunc func, void* param);
    int SetThreadParam(void* param);
    // CreateThread with the kept function and parameter, not detached.
    int BeginThread(int unused);

    // The platform's answer: the previous suspend count, or all bits set
    // on failure (always for a suspend from another thread).
    std::uint32_t SuspendThread();
    // The thread's own suspend with a time limit: 0 when resumed, 258
    // (timed out) when no resume came within timeoutMs, and then the
    // suspend is withdrawn, so a late resume lets the next suspend pass;
    // all bits set from another thread or without a handle.
    std::uint32_t SuspendThreadFor(std::uint32_t timeoutMs);
    std::uint32_t ResumeThread();
    // Waits without limit for the thread to end: 0 when it ended, else the
    // failed wait's result (all bits set without a handle).
    std::uint32_t WaitThread();
    // Without a handle, 0. Otherwise waits for the thread to end (it must
    // have been told to) and lets go of the handle: 0, or -1 with the error
    // when the wait fails.
    int TerminateThread();
    // TerminateThread() when a handle is held and keep is 0; else 0.
    int StopThread(int keep);

    int GetError() const { return m_error; }
    int IsStarted() const { return m_started; }

protected:
    int m_error = 0;
    int m_started = 0;
    std::shared_ptr<void> m_handle;  // closed when the last copy lets go
    void* m_param = nullptr;
    ThreadFunc m_func = nullptr;
};
