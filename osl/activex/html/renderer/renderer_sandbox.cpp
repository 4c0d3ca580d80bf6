// The renderer's rights dropped: a Landlock domain that handles every
// right to change the file tree (and TCP, where the kernel knows it) and
// grants none, and a seccomp filter that refuses the calls that make or
// use sockets other than the one it was given.
#include "renderer_sandbox.h"

#include <errno.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace osl::renderer {

namespace {

// The kernel's Landlock ruleset attribute, with the fields of later
// versions than this system's headers may know.
struct RulesetAttr {
    std::uint64_t handledAccessFs;
    std::uint64_t handledAccessNet;
};
constexpr std::uint32_t kCreateRulesetVersion = 1u << 0;
// Rights to change the file tree: write, remove, make (all kinds), then
// refer (version 2) and truncate (version 3).
constexpr std::uint64_t kWriteRightsV1 = (1ull << 1) | (1ull << 4) | (1ull << 5) | (1ull << 6) | (1ull << 7) |
                                         (1ull << 8) | (1ull << 9) | (1ull << 10) | (1ull << 11) | (1ull << 12);
constexpr std::uint64_t kReferRight = 1ull << 13;
constexpr std::uint64_t kTruncateRight = 1ull << 14;
constexpr std::uint64_t kNetBindConnect = (1ull << 0) | (1ull << 1);

void DenyFileChanges(SandboxReport& report) {
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, kCreateRulesetVersion);
    if (abi <= 0)
        return;
    report.landlockAbi = static_cast<int>(abi);
    RulesetAttr attr{kWriteRightsV1, 0};
    if (abi >= 2)
        attr.handledAccessFs |= kReferRight;
    if (abi >= 3)
        attr.handledAccessFs |= kTruncateRight;
    if (abi >= 4)
        attr.handledAccessNet = kNetBindConnect;
    const std::size_t size = abi >= 4 ? sizeof attr : sizeof attr.handledAccessFs;
    const long ruleset = syscall(SYS_landlock_create_ruleset, &attr, size, 0);
    if (ruleset < 0)
        return;
    if (syscall(SYS_landlock_restrict_self, ruleset, 0) == 0) {
        report.filesDenied = true;
        report.networkDenied = abi >= 4;
    }
    close(static_cast<int>(ruleset));
}

#if defined(__x86_64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t kArch = 0;
#endif

void DenySockets(SandboxReport& report) {
    if (kArch == 0)
        return;
    constexpr std::uint32_t kRefuse = SECCOMP_RET_ERRNO | (EACCES & SECCOMP_RET_DATA);
    std::vector<sock_filter> program{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (long call : {SYS_socket, SYS_socketpair, SYS_connect, SYS_bind, SYS_listen, SYS_accept, SYS_accept4}) {
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, kRefuse));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    report.socketsDenied = prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter, 0, 0) == 0;
}

}  // namespace

SandboxReport DropRights() {
    SandboxReport report;
    // Both need it; neither can be undone by running another program.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return report;
    DenyFileChanges(report);
    DenySockets(report);
    return report;
}

std::string SandboxReport::Text() const {
    std::string text = landlockAbi > 0 ? "Landlock " + std::to_string(landlockAbi) : std::string("no Landlock");
    text += filesDenied ? ": file changes denied" : ": file changes allowed";
    text += networkDenied ? ", TCP denied" : "";
    text += socketsDenied ? "; seccomp: sockets refused" : "; no seccomp filter";
    return text;
}

}  // namespace osl::renderer
