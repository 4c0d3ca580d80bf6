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
    // Plays script after the steps still to come, or starts it when none
    // are: input asked for while earlier input plays is neither lost nor
    // mixed into it.
    void Append(ReplayScript script);
    bool Done() const { return next_ >= script_.steps.size(); }
    // Takes the next step when its time has come; a wait step is taken in
    // place and answers nothing, and a settle step likewise once no work
    // is pending. A step for a control waits until the control shows, and
    // keys and text until a window can take them. Until then nothing
    // advances.
    std::optional<ReplayStep> TakeDue(Clock::time_point now, bool workPending, bool* advanced);
    // Feeds one step to the input.
    static void Run(const ReplayStep& step);
    // When the next step may be due; while it waits for pending work
    // (which may end on another thread) or for its window, a short poll.
    std::optional<Clock::time_point> NextDue() const;

private:
    ReplayScript script_;
    std::size_t next_ = 0;
    Clock::time_point notBefore_{};
    // The last TakeDue found the next step held back.
    bool heldBack_ = false;
};

}  // namespace osl::display_detail
