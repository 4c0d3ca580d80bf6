// Landlock through its system calls, with the structures and rights of
// versions later than this system's headers may know.
#include "renderer_landlock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace osl::renderer {

namespace {

struct RulesetAttr {
    std::uint64_t handledAccessFs;
    std::uint64_t handledAccessNet;  // version 4
    std::uint64_t scoped;            // version 6
};

struct __attribute__((packed)) PathBeneathAttr {
    std::uint64_t allowedAccess;
    std::int32_t parentFd;
};

constexpr std::uint32_t kCreateRulesetVersion = 1u << 0;
constexpr int kRulePathBeneath = 1;

// File rights of version 1: execute, write, read a file, read a folder,
// then remove and make every kind of entry (bits 4 to 12).
constexpr std::uint64_t kReadFile = 1ull << 2;
constexpr std::uint64_t kReadDir = 1ull << 3;
constexpr std::uint64_t kFsRightsV1 = (1ull << 13) - 1;
constexpr std::uint64_t kRefer = 1ull << 13;     // version 2
constexpr std::uint64_t kTruncate = 1ull << 14;  // version 3
constexpr std::uint64_t kIoctlDev = 1ull << 15;  // version 5
constexpr std::uint64_t kNetBindConnectTcp = (1ull << 0) | (1ull << 1);
constexpr std::uint64_t kScopeAbstractUnixSocket = 1ull << 0;
constexpr std::uint64_t kScopeSignal = 1ull << 1;

class OwnedFd {
public:
    explicit OwnedFd(long fd) : fd_(static_cast<int>(fd)) {}
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() {
        if (fd_ >= 0)
            close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

RulesetAttr HandledRights(int abi) {
    RulesetAttr attr{kFsRightsV1, 0, 0};
    if (abi >= 2)
        attr.handledAccessFs |= kRefer;
    if (abi >= 3)
        attr.handledAccessFs |= kTruncate;
    if (abi >= 4)
        attr.handledAccessNet = kNetBindConnectTcp;
    if (abi >= 5)
        attr.handledAccessFs |= kIoctlDev;
    if (abi >= 6)
        attr.scoped = kScopeAbstractUnixSocket | kScopeSignal;
    return attr;
}

std::size_t RulesetSize(int abi) {
    if (abi >= 6)
        return sizeof(RulesetAttr);
    if (abi >= 4)
        return offsetof(RulesetAttr, scoped);
    return offsetof(RulesetAttr, handledAccessNet);
}

bool IsRoot(const struct stat& info) {
    struct stat root {};
    return stat("/", &root) == 0 && root.st_dev == info.st_dev && root.st_ino == info.st_ino;
}

// Reading (and listing, for a folder) beneath where one path leads. A path
// that cannot be opened is left out, and so is the root, however named:
// reading everything is no rule.
bool AllowReading(int ruleset, const std::string& path) {
    const OwnedFd target(open(path.c_str(), O_PATH | O_CLOEXEC));
    struct stat info {};
    if (target.get() < 0 || fstat(target.get(), &info) != 0 || IsRoot(info))
        return false;
    const PathBeneathAttr rule{S_ISDIR(info.st_mode) ? kReadFile | kReadDir : kReadFile, target.get()};
    return syscall(SYS_landlock_add_rule, ruleset, kRulePathBeneath, &rule, 0) == 0;
}

}  // namespace

int LandlockAbi() {
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, kCreateRulesetVersion);
    return abi > 0 ? static_cast<int>(abi) : 0;
}

void EnterLandlockDomain(const std::vector<std::string>& readable, SandboxReport& report) {
    const int abi = LandlockAbi();
    report.landlockAbi = abi;
    if (abi == 0)
        return;
    const RulesetAttr attr = HandledRights(abi);
    const OwnedFd ruleset(syscall(SYS_landlock_create_ruleset, &attr, RulesetSize(abi), 0));
    if (ruleset.get() < 0)
        return;
    std::size_t allowed = 0;
    for (const std::string& path : readable)
        allowed += AllowReading(ruleset.get(), path) ? 1 : 0;
    if (syscall(SYS_landlock_restrict_self, ruleset.get(), 0) != 0)
        return;
    report.filesDenied = true;
    report.readableRoots = allowed;
    report.networkDenied = attr.handledAccessNet != 0;
    report.signalsScoped = (attr.scoped & kScopeSignal) != 0;
    report.abstractSocketsScoped = (attr.scoped & kScopeAbstractUnixSocket) != 0;
}

}  // namespace osl::renderer
