// The renderer's user and group, looked up by name.
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "renderer_client/renderer_launch_internal.h"
#include "renderer_client/renderer_run_as_internal.h"

namespace osl::renderer {

namespace {

std::optional<uid_t> UserId(const std::string& name) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // A missing name makes getpwnam_r return 0 with found left null, so both are tested; an entry
    // too large for the buffer is an error and also ends as nothing.
    if (getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::nullopt;
    // The id is copied out as a number, since the entry's strings point into the buffer, which
    // ends here.
    return found->pw_uid;
}

std::optional<gid_t> GroupId(const std::string& name) {
    group entry{};
    group* found = nullptr;
    std::vector<char> buffer(16384);
    if (getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::nullopt;
    return found->gr_gid;
}

}  // namespace

std::optional<std::vector<std::string>> RunAsArguments(const Settings& settings, std::string* reason) {
    uid_t real = 0;
    uid_t effective = 0;
    uid_t saved = 0;
    // A 0 in any one id counts as root, because a process can switch back to its saved id: 1000,
    // 1000, 0 goes on to the lookup, as does a failed getresuid.
    if (getresuid(&real, &effective, &saved) == 0 && real != 0 && effective != 0 && saved != 0)
        return std::vector<std::string>{};
    const std::optional<uid_t> user = UserId(settings.user);
    const std::optional<gid_t> group = GroupId(settings.group);
    // Checked before the group, so when both are wrong the reason names only the user.
    if (!user || *user == 0) {
        *reason = "the renderer cannot run as the user " + settings.user + ": it is unknown or root";
        return std::nullopt;
    }
    if (!group || *group == 0) {
        *reason = "the renderer cannot run as the group " + settings.group + ": it is unknown or root";
        return std::nullopt;
    }
    return std::vector<std::string>{kUserOption + std::to_string(*user), kGroupOption + std::to_string(*group)};
}

}  // namespace osl::renderer
