// The request's limits: the renderer's processor time read from its
// process clock, and a backstop of wall time.
#include <algorithm>

#include "renderer_client/renderer_request_clock_internal.h"

namespace osl::renderer {

RequestClock::RequestClock(pid_t renderer) : processClock_(renderer) {}

void RequestClock::Begin(int deadlineMs, int backstopMs, std::string what) {
    running_ = true;
    counting_ = false;
    handedOver_ = std::chrono::steady_clock::now();
    deadline_ = std::chrono::milliseconds(std::max(deadlineMs, 0));
    backstop_ = std::chrono::milliseconds(std::max(backstopMs, 0));
    what_ = std::move(what);
}

void RequestClock::CountFromNow() {
    if (!running_ || counting_)
        return;
    counting_ = true;
    countedFrom_ = processClock_.Now();
}

std::chrono::nanoseconds RequestClock::Spent() const {
    if (!counting_)
        return {};
    const std::optional<std::chrono::nanoseconds> now = processClock_.Now();
    // A clock that cannot be read (the renderer just ended) shows no work;
    // its end is seen on its own.
    return now && countedFrom_ ? *now - *countedFrom_ : std::chrono::nanoseconds{};
}

int RequestClock::NextLookMs() const {
    if (!running_)
        return -1;
    using std::chrono::milliseconds;
    const auto backstopLeft = handedOver_ + backstop_ - std::chrono::steady_clock::now();
    auto left = std::chrono::duration_cast<milliseconds>(backstopLeft);
    // The renderer spends its processor time no faster than the wall clock
    // runs, one thread at a time: the deadline is not passed before this.
    if (counting_)
        left = std::min(left, std::chrono::duration_cast<milliseconds>(deadline_ - Spent()));
    return static_cast<int>(std::clamp<long long>(left.count() + 1, 0, 24ll * 3600 * 1000));
}

std::optional<std::string> RequestClock::Late() const {
    if (!running_)
        return std::nullopt;
    if (counting_ && Spent() >= deadline_)
        return "the renderer took more than " + std::to_string(deadline_.count()) + " ms of processor time to " + what_;
    if (std::chrono::steady_clock::now() - handedOver_ >= backstop_)
        return "the renderer did not " + what_ + " within " + std::to_string(backstop_.count()) + " ms";
    return std::nullopt;
}

}  // namespace osl::renderer
