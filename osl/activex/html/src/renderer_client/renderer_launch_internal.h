// Starting the renderer program: found beside this library (or named by
// ZE_HTML_RENDERER), spawned without a fork of the threaded program, in a
// process group of its own, with little of the program's environment (see
// renderer_environment_internal.h), with one end of a socket pair as its only
// descriptor (number 3; its standard streams read and write nothing, its
// standard error is kept when ZE_DEBUG is 1), and capped in address space
// (and in memory and tasks where the machine offers a cgroup for it, see
// renderer_cgroup_internal.h) before it is asked anything. It ends with the thread that launches it
// (see renderer_lifeline_internal.h).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "renderer_client/renderer_cgroup_internal.h"
#include "renderer_client/renderer_client_internal.h"

namespace osl::renderer {

// The descriptor the renderer finds its socket on.
inline constexpr int kRendererFd = 3;
// The user and group ids a renderer started as root switches to:
// --user=UID --group=GID, given only by a program running as root.
inline constexpr const char* kUserOption = "--user=";
inline constexpr const char* kGroupOption = "--group=";

struct Launched {
    pid_t pid = -1;
    int socket = -1;                       // the program's end
    int pidFd = -1;                        // readable once the renderer ended; -1 when the kernel has none
    std::optional<RendererCgroup> cgroup;  // to be let go once the renderer is reaped
};

// The tasks a renderer's cgroup allows: its one thread, and room for the
// sanitizer's tracer at exit.
inline constexpr std::uint64_t kRendererTasks = 8;

// The renderer program of this build: ze_html_renderer beside the library.
std::string DefaultRendererProgram();

// pid -1 (and the reason) when it could not start. The renderer's group
// has its pid as its id.
Launched Launch(const Settings& settings, std::string* reason);

}  // namespace osl::renderer
