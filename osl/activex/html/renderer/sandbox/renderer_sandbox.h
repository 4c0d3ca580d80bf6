// What the renderer gives up once its fonts are ready: reading anything but
// its fonts, its libraries and its own process files; writing, making or
// removing files; opening sockets; starting processes, programs or threads;
// memory outside its address-space cap (memfds); lifting its limits;
// namespaces; io_uring; changing its credentials or its parent-death signal; signalling or reaching into any process
// but itself; and every system call of another architecture. Each is taken where the kernel offers it; a
// kernel without them still runs the renderer, and the report says what was
// got.
#pragma once

#include <cstddef>
#include <string>

namespace osl::renderer {

struct SandboxReport {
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

// Takes every right above from the calling process, for good. The process
// must have no other thread yet: Landlock binds the calling thread and what
// it starts later.
SandboxReport DropRights();

}  // namespace osl::renderer
