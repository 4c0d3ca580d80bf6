// The renderer's processor time while no request is out.
#include "renderer_client/renderer_idle_clock_internal.h"

namespace osl::renderer {

std::optional<std::string> IdleClock::Over() const {
    if (!allowance_.Passed())
        return std::nullopt;
    return "the renderer spent more than " + std::to_string(allowance_.AllowanceMs()) +
           " ms of processor time while no request was out";
}

}  // namespace osl::renderer
