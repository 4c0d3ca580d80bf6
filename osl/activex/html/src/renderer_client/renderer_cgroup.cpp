// A renderer's control group: made, capped and joined through the cgroup
// file system's files; removed once the renderer is reaped (a group with
// no task left can be removed).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "renderer_client/renderer_cgroup_internal.h"

namespace osl::renderer {

namespace {

// Puts a process into a control group of its own by plain reads and writes of the cgroup v2 files.
// The mount point and the program's group come from /proc and together name the parent folder;
// that parent must pass the memory and pids controllers on before a child folder is made in it.
// The caps are written first and the process moved in last. The object then owns the folder and
// removes it when destroyed, so it has to outlive the process it holds.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    // A file that cannot be opened gives an empty text, which Offers then reads as no controllers.
    text << in.rdbuf();
    return text.str();
}

// One write, as the cgroup files take their values. The kernel makes a
// group's files with it: O_CREAT makes them only in a plain folder.
bool WriteFile(const std::string& path, const std::string& value) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A short write counts as a failure, since the kernel takes each write as one whole value.
    const bool written = write(fd, value.data(), value.size()) == static_cast<ssize_t>(value.size());
    close(fd);
    return written;
}

// Compares whole words: "cpuset memory pids" offers "memory" but not "cpu", which a search in the
// text would find.
bool Offers(const std::string& controllers, const std::string& name) {
    std::istringstream words(controllers);
    for (std::string word; words >> word;)
        if (word == name)
            return true;
    return false;
}

// The program's group hands both controllers down, or is made to.
bool HandsDown(const std::string& group) {
    const std::string control = group + "/cgroup.subtree_control";
    const std::string handed = ReadFile(control);
    if (Offers(handed, "memory") && Offers(handed, "pids"))
        return true;
    (void)WriteFile(control, "+memory +pids");
    // The file is read again because its content decides, not the result of the write.
    const std::string now = ReadFile(control);
    return Offers(now, "memory") && Offers(now, "pids");
}

}  // namespace

std::string RendererCgroup::MountPoint() {
    std::ifstream mounts("/proc/self/mounts");
    // The getline takes the mount options up to the line's end, so that the next round starts at a
    // device again.
    for (std::string device, folder, type, rest; mounts >> device >> folder >> type && std::getline(mounts, rest);)
        if (type == "cgroup2")
            return folder;
    return {};
}

std::string RendererCgroup::ProgramGroup() {
    std::ifstream groups("/proc/self/cgroup");
    // The v2 entry has the hierarchy number 0 and no controller names: "0::/user.slice" gives
    // "/user.slice".
    for (std::string line; std::getline(groups, line);)
        if (line.starts_with("0::"))
            return line.substr(3);
    return {};
}

std::optional<RendererCgroup> RendererCgroup::Make(pid_t pid, const CgroupCaps& caps, std::string* why,
                                                   const std::string& mount, const std::string& programGroup) {
    if (mount.empty() || programGroup.empty()) {
        *why = "the machine has no cgroup v2 hierarchy";
        return std::nullopt;
    }
    // The root group adds nothing, or the path would get a double slash.
    const std::string group = mount + (programGroup == "/" ? std::string() : programGroup);
    if (!HandsDown(group)) {
        *why = "the program's cgroup " + group + " does not hand the memory and pids controllers down";
        return std::nullopt;
    }
    const std::string folder = group + "/ze_html_renderer_" + std::to_string(pid);
    if (mkdir(folder.c_str(), 0700) != 0) {
        *why = "no cgroup could be made in " + group + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // From here on made owns the folder, so a failed write below removes it again on return.
    RendererCgroup made(folder);
    // The process id goes in last, so the process is never in the group without its caps.
    if (!WriteFile(folder + "/memory.max", std::to_string(caps.memoryBytes)) ||
        !WriteFile(folder + "/pids.max", std::to_string(caps.tasks)) ||
        !WriteFile(folder + "/cgroup.procs", std::to_string(pid))) {
        *why = "the cgroup " + folder + " could not be capped or joined";
        return std::nullopt;
    }
    return made;
}

RendererCgroup::RendererCgroup(RendererCgroup&& other) noexcept : folder_(std::exchange(other.folder_, {})) {}

RendererCgroup& RendererCgroup::operator=(RendererCgroup&& other) noexcept {
    // The folder held before goes to other, whose destructor removes it.
    std::swap(folder_, other.folder_);
    return *this;
}

RendererCgroup::~RendererCgroup() {
    // The kernel refuses to remove a group that still has a process in it, so the process must be
    // reaped first. A moved-from object has an empty folder_ and removes nothing.
    if (!folder_.empty())
        (void)rmdir(folder_.c_str());
}

}  // namespace osl::renderer
