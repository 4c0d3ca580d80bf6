// A process's processor time and threads.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "renderer_client/renderer_process_clock_internal.h"

namespace osl::renderer {

ProcessClock::ProcessClock(pid_t process) {
    clockid_t clock;
    if (process > 0 && clock_getcpuclockid(process, &clock) == 0)
        clock_ = clock;
}

std::optional<std::chrono::nanoseconds> ProcessClock::Now() const {
    timespec now{};
    if (clock_gettime(clock_.value_or(CLOCK_MONOTONIC), &now) != 0)
        return std::nullopt;
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

unsigned ThreadsOf(pid_t process) {
    const std::string path = "/proc/" + std::to_string(process) + "/stat";
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 1;
    char buffer[1024];
    const ssize_t got = read(file, buffer, sizeof buffer - 1);
    close(file);
    if (got <= 0)
        return 1;
    buffer[got] = '\0';
    // pid (name) state ppid ...: the name may hold anything but the last
    // parenthesis; the threads are the 20th field, the 18th after it.
    const char* at = std::strrchr(buffer, ')');
    for (int field = 0; at != nullptr && field < 18; ++field)
        at = std::strchr(at + 1, ' ');
    const unsigned long threads = at != nullptr ? std::strtoul(at + 1, nullptr, 10) : 1;
    return threads > 0 ? static_cast<unsigned>(threads) : 1;
}

}  // namespace osl::renderer
