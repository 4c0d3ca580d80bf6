// The renderer's Landlock domain: the file tree read-only beneath a few
// paths and unreadable elsewhere, no TCP, no signal or abstract socket
// leaving the domain, each as far as the kernel's Landlock version offers.
#pragma once

#include <string>
#include <vector>

#include "renderer_sandbox.h"

namespace osl::renderer {

// The kernel's Landlock version, 0 when it has none.
int LandlockAbi();

// Enters the domain for the calling thread and what it starts later, with
// reading allowed beneath `readable` only; fills the Landlock part of
// `report`. Needs no_new_privs set first.
void EnterLandlockDomain(const std::vector<std::string>& readable, SandboxReport& report);

}  // namespace osl::renderer
