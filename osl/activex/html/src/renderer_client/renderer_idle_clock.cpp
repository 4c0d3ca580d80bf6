// The renderer's processor time while no request is out.
#include <algorithm>

#include "renderer_client/renderer_idle_clock_internal.h"

namespace osl::renderer {

IdleClock::IdleClock(pid_t renderer, int allowanceMs)
    : renderer_(renderer), clock_(renderer), allowance_(std::max(allowanceMs, 0)) {}

void IdleClock::Start() {
    // Wall time would end a renderer at rest.
    if (clock_.OfTheProcess())
        since_ = clock_.Now();
}

std::chrono::nanoseconds IdleClock::Spent() const {
    const std::optional<std::chrono::nanoseconds> now = clock_.Now();
    // A clock that cannot be read (the renderer just ended) shows no work;
    // its end is seen on its own.
    return now && since_ ? *now - *since_ : std::chrono::nanoseconds{};
}

int IdleClock::NextLookMs() const {
    if (!since_)
        return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(allowance_ - Spent());
    return static_cast<int>(std::clamp<long long>(left.count() / ThreadsOf(renderer_) + 1, 1, 24ll * 3600 * 1000));
}

std::optional<std::string> IdleClock::Over() const {
    if (!since_ || Spent() < allowance_)
        return std::nullopt;
    return "the renderer spent more than " + std::to_string(allowance_.count()) +
           " ms of processor time while no request was out";
}

}  // namespace osl::renderer
