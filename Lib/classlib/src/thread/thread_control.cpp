// Ze_Thread: starting, waiting for and stopping a thread.
#include "osl/kernel/last_error.h"
#include "osl/kernel/thread.h"
#include "ze_thread.h"

namespace {

constexpr int kInvalidArgument = 22;

// What the new thread runs: the function and its parameter, owned by the
// thread once it has started.
struct StartRecord {
    Ze_Thread::ThreadFunc func;
    void* param;
};

osl::DWORD RunStartRecord(void* parameter) {
    const std::unique_ptr<StartRecord> record(static_cast<StartRecord*>(parameter));
    return static_cast<osl::DWORD>(record->func(record->param));
}

std::shared_ptr<void> OwnHandle(void* handle) {
    return std::shared_ptr<void>(handle, [](void* h) { osl::CloseHandle(h); });
}

}  // namespace

int Ze_Thread::CreateThread(ThreadFunc func, void* param, int, int detached) {
    if (func == nullptr) {
        m_error = kInvalidArgument;
        return -1;
    }
    if (!detached)
        m_handle.reset();
    m_started = 1;
    auto record = std::make_unique<StartRecord>(StartRecord{func, param});
    // Created suspended and let go only once the handle is kept, so that a
    // thread function may use its own Ze_Thread (a timed self-suspend) at
    // once.
    void* handle = osl::CreateThread(nullptr, 0, RunStartRecord, record.get(), osl::CREATE_SUSPENDED, nullptr);
    if (handle == nullptr) {
        m_error = kInvalidArgument;
        return -1;
    }
    record.release();  // the thread owns it now
    if (!detached)
        m_handle = OwnHandle(handle);
    osl::ResumeThread(handle);
    if (detached)
        osl::CloseHandle(handle);
    return 0;
}

int Ze_Thread::SetThreadFunc(ThreadFunc func, void* param) {
    if (func == nullptr) {
        m_error = kInvalidArgument;
        return -1;
    }
    m_func = func;
    if (param != nullptr)
        m_param = param;
    return 0;
}

int Ze_Thread::SetThreadParam(void* param) {
    m_param = param;
    return 0;
}

int Ze_Thread::BeginThread(int) {
    return CreateThread(m_func, m_param, 0, 0);
}

std::uint32_t Ze_Thread::SuspendThread() {
    return osl::SuspendThread(m_handle.get());
}

std::uint32_t Ze_Thread::SuspendThreadFor(std::uint32_t timeoutMs) {
    return osl::SuspendThreadFor(m_handle.get(), timeoutMs);
}

std::uint32_t Ze_Thread::ResumeThread() {
    return osl::ResumeThread(m_handle.get());
}

std::uint32_t Ze_Thread::WaitThread() {
    // A failed wait leaves the thread alone: it cannot be stopped from here.
    return osl::WaitForSingleObject(m_handle.get(), osl::INFINITE);
}

int Ze_Thread::TerminateThread() {
    if (!m_handle)
        return 0;
    // No thread is killed from outside: it ends by itself once told to, and
    // this waits for that.
    int result = 0;
    if (osl::WaitForSingleObject(m_handle.get(), osl::INFINITE) != osl::WAIT_OBJECT_0) {
        m_error = static_cast<int>(osl::GetLastError());
        result = -1;
    }
    m_handle.reset();
    return result;
}

int Ze_Thread::StopThread(int keep) {
    return m_handle && keep == 0 ? TerminateThread() : 0;
}
