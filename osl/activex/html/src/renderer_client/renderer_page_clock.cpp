// The renderer's processor time on one page.
#include "renderer_client/renderer_page_clock_internal.h"

namespace osl::renderer {

std::optional<std::string> PageClock::Over() const {
    if (!budget_.Passed())
        return std::nullopt;
    return "the renderer spent more than " + std::to_string(budget_.AllowanceMs()) +
           " ms of processor time on the page";
}

}  // namespace osl::renderer
