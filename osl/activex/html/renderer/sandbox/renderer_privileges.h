// The renderer's privileges given up: every capability set emptied
// (bounding, ambient, inheritable, permitted, effective) and, when it runs
// as root, its user and groups switched to an unprivileged pair, so that no
// call the filter lets through acts with more than an ordinary user's
// rights. Its parent-death signal, which a change of user clears, is asked
// for again.
#pragma once

#include <sys/types.h>

#include <optional>

namespace osl::renderer {

// The user and group a renderer started as root runs as.
struct Identity {
    uid_t user = 0;
    gid_t group = 0;
};

enum class PrivilegeDrop {
    kDone,        // no capability left, no root id
    kFailed,      // some privilege is left (or root with no identity to switch to)
    kParentGone,  // the program ended while its parent-death signal was cleared
};

// `runAs` is needed only when some user id of the process is root.
PrivilegeDrop DropPrivileges(const std::optional<Identity>& runAs);

}  // namespace osl::renderer
