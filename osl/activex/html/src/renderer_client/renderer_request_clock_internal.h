// How far the request out to the renderer has come against its limits: the
// processor time the renderer spent since it had the request in hand and
// was ready for it (its spawn and warm-up do not count), against the
// request's deadline; and the wall time since the request was handed over,
// against its backstop, for a renderer that is stopped or blocked and so
// spends no processor time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

#include "renderer_client/renderer_process_clock_internal.h"

namespace osl::renderer {

class RequestClock {
public:
    // The renderer's processor time is read through its process clock,
    // which stays its own while it is not reaped; without one, the deadline
    // counts wall time.
    explicit RequestClock(pid_t renderer);

    // A request is handed over; its deadline counts once the renderer is
    // ready (CountFromNow).
    void Begin(int deadlineMs, int backstopMs, std::string what);
    // The renderer is ready: its processor time counts from now on.
    void CountFromNow();
    // The answer came.
    void End() { running_ = false; }
    // A request is out.
    bool Out() const { return running_; }

    // How long to wait before looking again; -1 while no request is out.
    int NextLookMs() const;
    // Why the request is late, or nothing while it is within its limits.
    std::optional<std::string> Late() const;

private:
    std::chrono::nanoseconds Spent() const;

    ProcessClock processClock_;
    bool running_ = false;
    bool counting_ = false;
    std::optional<std::chrono::nanoseconds> countedFrom_;
    std::chrono::steady_clock::time_point handedOver_;
    std::chrono::milliseconds deadline_{};
    std::chrono::milliseconds backstop_{};
    std::string what_;
};

}  // namespace osl::renderer
