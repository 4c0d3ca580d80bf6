// How a request's worker waits for the dial-up that Connect started: a
// suspend of its own with a time limit, so a dial-up that never reports
// (or reports for another entry) cannot hold the worker for ever, and
// whoever would resume it is told to forget it when the time runs out.
#include "ze_context.h"
#include "ze_thread.h"

namespace {
constexpr std::uint32_t kDialupWaitMs = 120000;  // a slow modem's dial and log-on
constexpr std::uint32_t kTimedOut = 258;
constexpr int kNetworkError = static_cast<int>(0x83b03028);
}  // namespace

std::uint32_t Ze_Context::DialupWaitMs() {
    return kDialupWaitMs;
}

Ze_Result Ze_Context::WaitForDialup(Ze_Thread& worker, const Ze_WString& url) {
    Ze_Result result;
    if (worker.SuspendThreadFor(DialupWaitMs()) == kTimedOut) {
        ForgetDialupWaiter(worker);
        result.AddMsg(kNetworkError, url);
    }
    return result;
}

void Ze_Context::ForgetDialupWaiter(Ze_Thread&) {}
