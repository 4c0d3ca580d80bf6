// The renderer's seccomp filter: the system calls it makes once it serves a
// page, and no other, whatever a compromised renderer passes them.
#pragma once

#include "renderer_sandbox.h"

namespace osl::renderer {

// Loads the filter on every thread of the process; fills the seccomp part
// of `report`. A call outside the allowlist, or one of the allowlist's
// calls with arguments it does not allow (another process's id, a prctl
// option, descriptor command or terminal request not kept), fails with
// ENOSYS; a call no renderer makes (keys, modules, mounts, the clocks,
// other processes' memory) and a call of another architecture, x32 numbers
// included, end the process.
void LoadSyscallFilter(SandboxReport& report);

}  // namespace osl::renderer
