// The display of a run without a screen: it shows nothing and has no events
// of its own, so the loop never needs to poll it.
#include "backend_internal.h"

namespace osl::display_detail {
namespace {

class HeadlessBackend final : public Backend {
public:
    void Show(cairo_surface_t*, const RECT*) override {}
    void PumpEvents() override {}
    std::optional<std::chrono::milliseconds> PollInterval() const override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace osl::display_detail
