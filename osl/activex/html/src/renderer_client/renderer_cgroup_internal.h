// Caps of the kernel's control groups on a renderer, beside its own: its
// memory (page cache and kernel memory included, which its address-space
// cap does not see) and its tasks, in a group of its own beneath the
// program's, where the machine offers a writable cgroup v2 hierarchy whose
// group of the program hands the memory and pids controllers down. Where it
// does not, the renderer runs with its other caps only.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace osl::renderer {

struct CgroupCaps {
    std::uint64_t memoryBytes = 0;
    std::uint64_t tasks = 0;
};

class RendererCgroup {
public:
    // Moves `pid` into a new group beneath the program's group in the
    // hierarchy mounted at `mount` (the program's group read from
    // /proc/self/cgroup), capped as `caps` says; nothing, and why, when the
    // machine offers none.
    static std::optional<RendererCgroup> Make(pid_t pid, const CgroupCaps& caps, std::string* why,
                                              const std::string& mount = MountPoint(),
                                              const std::string& programGroup = ProgramGroup());
    ~RendererCgroup();
    RendererCgroup(RendererCgroup&& other) noexcept;
    RendererCgroup& operator=(RendererCgroup&& other) noexcept;
    RendererCgroup(const RendererCgroup&) = delete;
    RendererCgroup& operator=(const RendererCgroup&) = delete;

    const std::string& Folder() const { return folder_; }

    // Where the cgroup v2 hierarchy is mounted; empty when it is not.
    static std::string MountPoint();
    // The program's group in it ("/" for the root); empty when unknown.
    static std::string ProgramGroup();

private:
    explicit RendererCgroup(std::string folder) : folder_(std::move(folder)) {}

    std::string folder_;  // removed once the renderer is gone
};

}  // namespace osl::renderer
