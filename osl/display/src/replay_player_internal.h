// Feeds a replay script to the input, one step each time the loop is idle.
#pragma once

#include <chrono>
#include <optional>

#include "osl/display/replay.h"

namespace osl::display_detail {

using display::ReplayScript;
using display::ReplayStep;

class ReplayPlayer {
public:
    using Clock = std::chrono::steady_clock;

    void Start(ReplayScript script);
    bool Done() const { return next_ >= script_.steps.size(); }
    // Takes the next step when its time has come; a wait step is taken in
    // place and answers nothing, and a settle step likewise once no work
    // is pending (until then nothing advances).
    std::optional<ReplayStep> TakeDue(Clock::time_point now, bool workPending, bool* advanced);
    // Feeds one step to the input.
    static void Run(const ReplayStep& step);
    // When the next step may be due; while a settle step waits for pending
    // work (which may end on another thread), a short poll.
    std::optional<Clock::time_point> NextDue(bool workPending) const;

private:
    ReplayScript script_;
    std::size_t next_ = 0;
    Clock::time_point notBefore_{};
};

}  // namespace osl::display_detail
