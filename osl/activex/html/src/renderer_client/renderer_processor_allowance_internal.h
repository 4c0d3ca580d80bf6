// The renderer's processor time from a moment on, against an allowance:
// what the idle and page clocks count. Wall time is never counted (it
// would end a renderer at rest): where the kernel gives no process clock,
// nothing counts.
//
// Its time is looked at no later than the allowance left could be spent by
// all its threads at once, so it passes the allowance by little.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "renderer_client/renderer_process_clock_internal.h"

namespace osl::renderer {

class ProcessorAllowance {
public:
    ProcessorAllowance(pid_t renderer, int allowanceMs);

    // Counts from now on.
    void Start();
    void Stop() { since_.reset(); }
    bool Counting() const { return since_.has_value(); }

    // How long to wait before looking again; -1 while it does not count.
    int NextLookMs() const;
    // The allowance is spent.
    bool Passed() const;
    long long AllowanceMs() const { return allowance_.count(); }
    // Once the allowance is spent, the reason the renderer is ended: its
    // time spent "on the page", say; nothing while within it.
    std::optional<std::string> Overrun(std::string_view spentOn) const;

private:
    std::chrono::nanoseconds Spent() const;

    pid_t renderer_;
    ProcessClock clock_;
    std::chrono::milliseconds allowance_;
    std::optional<std::chrono::nanoseconds> since_;
};

}  // namespace osl::renderer
