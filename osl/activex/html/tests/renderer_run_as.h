// The identity a sandboxed child of a test running as root switches to, as
// the program names it for its renderer.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <optional>

#include "renderer_privileges.h"

namespace osl::renderer {

inline std::optional<Identity> UnprivilegedIdentity() {
    const passwd* user = getpwnam("nobody");
    const group* group = getgrnam("nogroup");
    if (user == nullptr || group == nullptr)
        return std::nullopt;
    return Identity{user->pw_uid, group->gr_gid};
}

}  // namespace osl::renderer
