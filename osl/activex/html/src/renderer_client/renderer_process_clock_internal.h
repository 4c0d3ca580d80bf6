// The renderer's processor time, all its threads together, read through
// its process clock (which stays its own while it is not reaped); wall time
// where the kernel gives no such clock.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <optional>

namespace osl::renderer {

class ProcessClock {
public:
    explicit ProcessClock(pid_t process);

    // The time now, or nothing when the clock cannot be read (the process
    // just ended).
    std::optional<std::chrono::nanoseconds> Now() const;
    // Whether it reads the process's processor time, not wall time.
    bool OfTheProcess() const { return clock_.has_value(); }

private:
    std::optional<clockid_t> clock_;
};

// The threads of a process now, at least 1.
unsigned ThreadsOf(pid_t process);

}  // namespace osl::renderer
