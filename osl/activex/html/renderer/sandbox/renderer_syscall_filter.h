// The renderer's seccomp filter: the system calls it never needs once it
// serves a page, refused whatever a compromised renderer passes them.
#pragma once

#include "renderer_sandbox.h"

namespace osl::renderer {

// Loads the filter on every thread of the process, with the prctl filter
// (renderer_prctl_filter.h); fills the seccomp part of `report`. Refused
// calls fail with EPERM (clone3 with ENOSYS, as on a kernel without it); a
// call of another architecture, x32 numbers included, ends the process.
void LoadSyscallFilter(SandboxReport& report);

}  // namespace osl::renderer
