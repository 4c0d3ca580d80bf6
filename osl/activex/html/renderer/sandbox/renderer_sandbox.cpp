// The renderer's rights dropped: a Landlock domain over the file tree, the
// network, signals and abstract sockets, then a seccomp filter over the
// calls Landlock does not see.
#include "renderer_sandbox.h"

#include <sys/prctl.h>

#include "renderer_landlock.h"
#include "renderer_readable_paths.h"
#include "renderer_syscall_filter.h"

namespace osl::renderer {

SandboxReport DropRights() {
    SandboxReport report;
    // Both need it; neither can be undone by running another program.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return report;
    EnterLandlockDomain(RendererReadablePaths(), report);
    LoadSyscallFilter(report);
    return report;
}

std::string SandboxReport::Text() const {
    std::string text = landlockAbi > 0 ? "Landlock " + std::to_string(landlockAbi) : std::string("no Landlock");
    if (filesDenied)
        text += ": file changes denied, reading beneath " + std::to_string(readableRoots) + " paths only";
    else
        text += ": files unrestricted";
    text += networkDenied ? ", TCP denied" : "";
    text += signalsScoped ? ", signals scoped" : "";
    text += abstractSocketsScoped ? ", abstract sockets scoped" : "";
    if (!callsFiltered)
        return text + "; no seccomp filter";
    text +=
        "; seccomp: sockets, processes, threads, memfds, namespaces, io_uring, other processes, most prctl options and other architectures refused";
    return filterComplete ? text : text + " (some rules missing)";
}

}  // namespace osl::renderer
