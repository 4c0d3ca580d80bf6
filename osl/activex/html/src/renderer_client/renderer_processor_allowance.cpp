// The renderer's processor time against an allowance.
#include <algorithm>

#include "renderer_client/renderer_processor_allowance_internal.h"

namespace osl::renderer {

ProcessorAllowance::ProcessorAllowance(pid_t renderer, int allowanceMs)
    : renderer_(renderer), clock_(renderer), allowance_(std::max(allowanceMs, 0)) {}

void ProcessorAllowance::Start() {
    if (clock_.OfTheProcess())
        since_ = clock_.Now();
}

std::chrono::nanoseconds ProcessorAllowance::Spent() const {
    const std::optional<std::chrono::nanoseconds> now = clock_.Now();
    // A clock that cannot be read (the renderer just ended) shows no work;
    // its end is seen on its own.
    return now && since_ ? *now - *since_ : std::chrono::nanoseconds{};
}

int ProcessorAllowance::NextLookMs() const {
    if (!since_)
        return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(allowance_ - Spent());
    return static_cast<int>(std::clamp<long long>(left.count() / ThreadsOf(renderer_) + 1, 1, 24ll * 3600 * 1000));
}

bool ProcessorAllowance::Passed() const {
    return since_ && Spent() >= allowance_;
}

std::optional<std::string> ProcessorAllowance::Overrun(std::string_view spentOn) const {
    if (!Passed())
        return std::nullopt;
    return "the renderer spent more than " + std::to_string(AllowanceMs()) + " ms of processor time " +
           std::string(spentOn);
}

}  // namespace osl::renderer
