// The renderer's rights dropped: its privileges first, then a Landlock
// domain over the file tree, the network, signals and abstract sockets,
// then the seccomp allowlist over every call.
#include "renderer_sandbox.h"

#include <sys/prctl.h>

#include "renderer_landlock.h"
#include "renderer_readable_paths.h"
#include "renderer_syscall_filter.h"

namespace osl::renderer {

SandboxReport DropRights(const std::optional<Identity>& runAs) {
    SandboxReport report;
    const PrivilegeDrop dropped = DropPrivileges(runAs);
    report.unprivileged = dropped == PrivilegeDrop::kDone;
    report.parentGone = dropped == PrivilegeDrop::kParentGone;
    // Landlock and the filter need no-new-privileges; neither can be
    // undone by running another program.
    if (!report.unprivileged || prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return report;
    EnterLandlockDomain(RendererReadablePaths(), report);
    LoadSyscallFilter(report);
    return report;
}

std::string SandboxReport::Text() const {
    if (!unprivileged)
        return "privileges could not be dropped";
    std::string text = landlockAbi > 0 ? "no privileges; Landlock " + std::to_string(landlockAbi)
                                       : std::string("no privileges; no Landlock");
    if (filesDenied)
        text += ": file changes denied, reading " + std::to_string(readableRoots) + " files and font folders only";
    else
        text += ": files unrestricted";
    text += networkDenied ? ", TCP denied" : "";
    text += signalsScoped ? ", signals scoped" : "";
    text += abstractSocketsScoped ? ", abstract sockets scoped" : "";
    if (!callsFiltered)
        return text + "; no seccomp filter";
    text += "; seccomp: the serving calls only, some with its own ids only, other architectures refused";
    return filterComplete ? text : text + " (some rules missing)";
}

}  // namespace osl::renderer
