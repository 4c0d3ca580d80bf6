// Threads over pthreads as kernel objects; suspension waits on a count of
// resumes, so a resume that comes first is kept, never lost.
#include "osl/kernel/thread.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

#include "osl/kernel/event_object.h"

namespace osl {
namespace {

std::atomic<DWORD> g_nextThreadId{1};

DWORD newThreadId() {
    DWORD id = g_nextThreadId.fetch_add(1);
    if (id == 0)
        id = g_nextThreadId.fetch_add(1);  // after wrap-around
    return id;
}

thread_local DWORD t_threadId = 0;

class ThreadObject;
thread_local ThreadObject* t_currentThread = nullptr;

// A thread as its handles see it: signalled once it has ended.
class ThreadObject final : public WaitableObject {
public:
    ThreadObject(LPTHREAD_START_ROUTINE start, void* parameter, bool suspended)
        : WaitableObject(true),
          start_(start),
          parameter_(parameter),
          id_(newThreadId()),
          balance_(suspended ? -1 : 0) {}

    DWORD id() const { return id_; }

    // Runs on the new thread.
    void run() {
        t_threadId = id_;
        t_currentThread = this;
        // Marks the end even when the thread leaves through ExitThread.
        struct EndMark {
            ThreadObject* self;
            ~EndMark() { self->finish(); }
        } endMark{this};
        waitForResume();
        exitCode_.store(start_(parameter_));
    }

    void setExitCode(DWORD code) { exitCode_.store(code); }

    // One suspension: waits until a resume matches it (one may have come
    // first). Answers the previous suspend count.
    DWORD suspendSelf() {
        MutexLock lock(mutex_);
        const DWORD previous = balance_ < 0 ? static_cast<DWORD>(-balance_) : 0;
        --balance_;
        while (balance_ < 0)
            resumed_.Wait(mutex_);
        return previous;
    }

    // One suspension that waits at most timeoutMs: WAIT_TIMEOUT when no
    // resume matched it in time, and then the suspension is withdrawn, so
    // a resume that comes later is kept for the next suspension.
    DWORD suspendSelfFor(DWORD timeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        MutexLock lock(mutex_);
        --balance_;
        while (balance_ < 0) {
            if (!resumed_.WaitUntil(mutex_, deadline) && balance_ < 0) {
                ++balance_;
                return WAIT_TIMEOUT;
            }
        }
        return 0;
    }

    DWORD resume() {
        DWORD previous;
        {
            MutexLock lock(mutex_);
            previous = balance_ < 0 ? static_cast<DWORD>(-balance_) : 0;
            ++balance_;
        }
        resumed_.NotifyAll();
        return previous;
    }

    DWORD exitCode() const { return running_.load() ? STILL_ACTIVE : exitCode_.load(); }

    std::atomic<int> priority{THREAD_PRIORITY_NORMAL};

private:
    void waitForResume() {
        MutexLock lock(mutex_);
        while (balance_ < 0)
            resumed_.Wait(mutex_);
    }

    void finish() {
        running_.store(false);
        t_currentThread = nullptr;
        signal();
    }

    const LPTHREAD_START_ROUTINE start_;
    void* const parameter_;
    const DWORD id_;
    std::atomic<bool> running_{true};
    std::atomic<DWORD> exitCode_{0};

    Mutex mutex_;
    ConditionVariable resumed_;
    // Resumes minus suspensions: negative while a suspension waits, positive
    // while resumes are kept for suspensions still to come.
    long balance_ ZE_GUARDED_BY(mutex_);
};

void* threadEntry(void* arg) {
    // The thread holds its own object until it has ended, whatever happens
    // to the handles.
    std::unique_ptr<std::shared_ptr<ThreadObject>> holder(static_cast<std::shared_ptr<ThreadObject>*>(arg));
    std::shared_ptr<ThreadObject> self = *holder;
    holder.reset();
    self->run();
    return nullptr;
}

DWORD errnoToError(int err) {
    switch (err) {
    case EAGAIN:
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_INVALID_PARAMETER;
    }
}

}  // namespace

HANDLE CreateThread(void*, std::size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags, DWORD* threadId) {
    if (start == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_shared<ThreadObject>(start, parameter, (flags & CREATE_SUSPENDED) != 0);
    HANDLE handle = RegisterKernelObject(object);
    if (handle == nullptr)
        return nullptr;

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    auto holder = std::make_unique<std::shared_ptr<ThreadObject>>(object);
    pthread_t thread;
    const int err = pthread_create(&thread, &attr, threadEntry, holder.get());
    pthread_attr_destroy(&attr);
    if (err != 0) {
        UnregisterKernelObject(handle);
        SetLastError(errnoToError(err));
        return nullptr;
    }
    holder.release();  // now owned by the new thread
    if (threadId != nullptr)
        *threadId = object->id();
    return handle;
}

void ExitThread(DWORD exitCode) {
    if (t_currentThread != nullptr)
        t_currentThread->setExitCode(exitCode);
    pthread_exit(nullptr);
}

DWORD GetCurrentThreadId() {
    if (t_threadId == 0)
        t_threadId = newThreadId();
    return t_threadId;
}

DWORD GetThreadId(HANDLE thread) {
    auto object = FindKernelObjectOf<ThreadObject>(thread);
    return object ? object->id() : 0;
}

DWORD SuspendThread(HANDLE thread) {
    auto object = FindKernelObjectOf<ThreadObject>(thread);
    if (!object)
        return 0xFFFFFFFF;
    if (object->id() != GetCurrentThreadId()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0xFFFFFFFF;
    }
    return object->suspendSelf();
}

DWORD SuspendThreadFor(HANDLE thread, DWORD timeoutMs) {
    auto object = FindKernelObjectOf<ThreadObject>(thread);
    if (!object)
        return 0xFFFFFFFF;
    if (object->id() != GetCurrentThreadId()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0xFFFFFFFF;
    }
    return object->suspendSelfFor(timeoutMs);
}

DWORD ResumeThread(HANDLE thread) {
    auto object = FindKernelObjectOf<ThreadObject>(thread);
    if (!object)
        return 0xFFFFFFFF;
    return object->resume();
}

BOOL TerminateThread(HANDLE thread, DWORD) {
    if (!FindKernelObjectOf<ThreadObject>(thread))
        return FALSE;
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
    auto object = FindKernelObjectOf<ThreadObject>(thread);
    if (!object)
        return FALSE;
    if (exitCode == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *exitCode = object->exitCode();
    return TRUE;
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
    auto object = FindKernelObjectOf<ThreadObject>(thread);
    if (!object)
        return FALSE;
    const bool known = (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST) ||
                       priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL;
    if (!known) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    object->priority.store(priority);
    return TRUE;
}

int GetThreadPriority(HANDLE thread) {
    auto object = FindKernelObjectOf<ThreadObject>(thread);
    return object ? object->priority.load() : THREAD_PRIORITY_ERROR_RETURN;
}

void Sleep(DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace osl
