// The processor time the renderer spends while no request is out (from the
// moment it is ready, or a reply came, to the next request handed over),
// against a small allowance: a renderer at rest waits for its socket and
// spends next to nothing, so one that works on is ended.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "renderer_client/renderer_processor_allowance_internal.h"

namespace osl::renderer {

class IdleClock {
public:
    IdleClock(pid_t renderer, int allowanceMs) : allowance_(renderer, allowanceMs) {}

    // No request is out from now on.
    void Start() { allowance_.Start(); }
    // A request is out.
    void Stop() { allowance_.Stop(); }

    // How long to wait before looking again; -1 while a request is out.
    int NextLookMs() const { return allowance_.NextLookMs(); }
    // Why the renderer is ended, or nothing while it is within the
    // allowance.
    std::optional<std::string> Over() const { return allowance_.Overrun("while no request was out"); }

private:
    ProcessorAllowance allowance_;
};

}  // namespace osl::renderer
