// Capabilities through libcap, the user switched through the C library.
#include "renderer_privileges.h"

#include <grp.h>
#include <signal.h>
#include <sys/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <memory>
#include <type_traits>

#include "renderer_sanitizer.h"

namespace osl::renderer {

namespace {

using Capabilities = std::unique_ptr<std::remove_pointer_t<cap_t>, decltype(&cap_free)>;

Capabilities Own() {
    return Capabilities(cap_get_proc(), &cap_free);
}

Capabilities None() {
    return Capabilities(cap_init(), &cap_free);
}

// Whether the effective, permitted or inheritable set holds anything.
bool HoldsCapabilities() {
    const Capabilities own = Own();
    const Capabilities none = None();
    return own == nullptr || none == nullptr || cap_compare(own.get(), none.get()) != 0;
}

bool HoldsAmbient() {
    for (cap_value_t cap = 0; cap < static_cast<cap_value_t>(cap_max_bits()); ++cap)
        if (cap_get_ambient(cap) > 0)
            return true;
    return false;
}

bool BoundingEmpty() {
    for (cap_value_t cap = 0; cap < static_cast<cap_value_t>(cap_max_bits()); ++cap)
        if (cap_get_bound(cap) > 0)
            return false;
    return true;
}

// Whether the bounding set can be emptied: CAP_SETPCAP is effective.
bool MaySetBounding() {
    const Capabilities own = Own();
    cap_flag_value_t value = CAP_CLEAR;
    return own != nullptr && cap_get_flag(own.get(), CAP_SETPCAP, CAP_EFFECTIVE, &value) == 0 && value == CAP_SET;
}

bool AnyRootUser() {
    uid_t real = 0;
    uid_t effective = 0;
    uid_t saved = 0;
    return getresuid(&real, &effective, &saved) != 0 || real == 0 || effective == 0 || saved == 0;
}

bool AnyRootGroup() {
    gid_t real = 0;
    gid_t effective = 0;
    gid_t saved = 0;
    return getresgid(&real, &effective, &saved) != 0 || real == 0 || effective == 0 || saved == 0;
}

// Groups first: once the user is not root, they cannot be changed.
bool SwitchUser(const Identity& to) {
    return setgroups(1, &to.group) == 0 && setresgid(to.group, to.group, to.group) == 0 &&
           setresuid(to.user, to.user, to.user) == 0;
}

}  // namespace

PrivilegeDrop DropPrivileges(const std::optional<Identity>& runAs) {
    const bool privileged = HoldsCapabilities() || HoldsAmbient() || AnyRootUser();
    if (!privileged)
        return PrivilegeDrop::kDone;
    int deathSignal = 0;
    (void)prctl(PR_GET_PDEATHSIG, &deathSignal);
    const pid_t parent = getppid();

    // The bounding set while CAP_SETPCAP is still held (without it, the
    // set can neither be emptied nor, past no-new-privileges, give
    // anything); the ambient set may be missing from an old kernel, and is
    // then empty.
    const bool boundingCanGo = MaySetBounding();
    for (cap_value_t cap = 0; cap < static_cast<cap_value_t>(cap_max_bits()); ++cap)
        (void)cap_drop_bound(cap);
    (void)cap_reset_ambient();
    const bool root = AnyRootUser();
    if (root && (!runAs || runAs->user == 0 || runAs->group == 0 || !SwitchUser(*runAs)))
        return PrivilegeDrop::kFailed;
    const Capabilities none = None();
    if (none == nullptr || cap_set_proc(none.get()) != 0)
        return PrivilegeDrop::kFailed;
    if (HoldsCapabilities() || HoldsAmbient() || (boundingCanGo && !BoundingEmpty()) || AnyRootUser() ||
        (root && AnyRootGroup()))
        return PrivilegeDrop::kFailed;

    // A change of user clears the parent-death signal and makes the process
    // undumpable; the sanitizer's leak checker, which attaches to the
    // process at exit, needs it dumpable.
    if (deathSignal != 0)
        (void)prctl(PR_SET_PDEATHSIG, deathSignal);
    if (getppid() != parent)
        return PrivilegeDrop::kParentGone;
    if (kSanitizerRuntime)
        (void)prctl(PR_SET_DUMPABLE, 1);
    return PrivilegeDrop::kDone;
}

}  // namespace osl::renderer
