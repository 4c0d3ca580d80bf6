// The processor time the renderer spends while no request is out (from the
// moment it is ready, or a reply came, to the next request handed over),
// against a small allowance: a renderer at rest waits for its socket and
// spends next to nothing, so one that works on is ended.
//
// Its time is looked at no later than the allowance left could be spent by
// all its threads at once, so it passes the allowance by little: the
// sandboxed renderer can start no thread once it is ready.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

#include "renderer_client/renderer_process_clock_internal.h"

namespace osl::renderer {

class IdleClock {
public:
    IdleClock(pid_t renderer, int allowanceMs);

    // No request is out from now on.
    void Start();
    // A request is out.
    void Stop() { since_.reset(); }

    // How long to wait before looking again; -1 while a request is out.
    int NextLookMs() const;
    // Why the renderer is ended, or nothing while it is within the
    // allowance.
    std::optional<std::string> Over() const;

private:
    std::chrono::nanoseconds Spent() const;

    pid_t renderer_;
    ProcessClock clock_;
    std::chrono::milliseconds allowance_;
    std::optional<std::chrono::nanoseconds> since_;
};

}  // namespace osl::renderer
