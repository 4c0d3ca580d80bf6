// What the renderer gives up once started: opening sockets and writing,
// making or removing files. Reading stays (fonts). Each is taken where the
// kernel offers it; a kernel without them still runs the renderer.
#pragma once

#include <string>

namespace osl::renderer {

struct SandboxReport {
    int landlockAbi = 0;        // 0: the kernel has no Landlock
    bool filesDenied = false;   // writes, makes and removals denied everywhere
    bool networkDenied = false; // TCP bind and connect denied by Landlock
    bool socketsDenied = false; // socket, connect, bind, listen, accept refused by seccomp
    std::string Text() const;
};

SandboxReport DropRights();

}  // namespace osl::renderer
