// What the renderer gives up once its fonts are ready: every privilege
// (capabilities, and root for an unprivileged user); reading anything but
// its fonts, the library files it maps and its own process files; writing,
// making or removing files; every system call but the few it serves with,
// some only with its own ids (so no socket, process, thread, memfd,
// namespace, key, io_uring, limit lifted, credential or parent-death signal
// changed, and no signal or scheduling change for another process); and
// every system call of another architecture. Each is taken where the
// kernel offers it; a kernel without them still runs the renderer, and the
// report says what was got. Privileges are never left: a renderer that
// cannot drop them does not serve.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "renderer_privileges.h"

namespace osl::renderer {

struct SandboxReport {
    bool unprivileged = false;           // no capability, no root id
    bool parentGone = false;             // the program ended while the renderer dropped its privileges
    int landlockAbi = 0;                 // 0: the kernel has no Landlock
    bool filesDenied = false;            // writes, makes, removals and runs denied everywhere
    std::size_t readableRoots = 0;       // reading allowed beneath these only (with filesDenied)
    bool networkDenied = false;          // TCP bind and connect denied by Landlock
    bool signalsScoped = false;          // no signal leaves the renderer (Landlock)
    bool abstractSocketsScoped = false;  // no abstract unix socket outside it is reached (Landlock)
    bool callsFiltered = false;          // the seccomp filter is in force
    bool filterComplete = false;         // ... with every rule it should have
    std::string Text() const;
};

// Takes every right above from the calling process, for good; as root, the
// process becomes `runAs`. The process must have no other thread yet:
// Landlock binds the calling thread and what it starts later. Nothing past
// the privileges is taken when they could not be dropped.
SandboxReport DropRights(const std::optional<Identity>& runAs);

}  // namespace osl::renderer
