// The filter through libseccomp: an allowlist of the calls a warmed-up
// renderer makes, some only with its own ids or a few chosen arguments;
// every other call fails with ENOSYS, as on a kernel without it, and the
// calls no renderer ever makes end the process. libseccomp also checks
// every call's architecture: a call of another one, or an x32 number of
// this one (the native architecture alone is added, so x32 counts as
// foreign), ends the process.
#include "renderer_syscall_filter.h"

#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "renderer_sanitizer.h"

namespace osl::renderer {

namespace {

using Filter = std::unique_ptr<void, decltype(&seccomp_release)>;

// What the renderer does while it serves: its socket and the shared memory
// that comes over it, reading its fonts (Landlock says which), memory,
// futexes, clocks, its own signals and its end.
constexpr int kServingCalls[] = {
    SCMP_SYS(read),
    SCMP_SYS(readv),
    SCMP_SYS(pread64),
    SCMP_SYS(write),
    SCMP_SYS(writev),
    SCMP_SYS(recvmsg),
    SCMP_SYS(recvfrom),
    SCMP_SYS(sendto),
    SCMP_SYS(sendmsg),
    SCMP_SYS(close),
    SCMP_SYS(fstat),
    SCMP_SYS(newfstatat),
    SCMP_SYS(statx),
    SCMP_SYS(stat),
    SCMP_SYS(lstat),
    SCMP_SYS(lseek),
    SCMP_SYS(open),
    SCMP_SYS(openat),
    SCMP_SYS(access),
    SCMP_SYS(faccessat),
    SCMP_SYS(faccessat2),
    SCMP_SYS(readlink),
    SCMP_SYS(readlinkat),
    SCMP_SYS(getdents64),
    SCMP_SYS(mmap),
    SCMP_SYS(munmap),
    SCMP_SYS(mremap),
    SCMP_SYS(mprotect),
    SCMP_SYS(brk),
    SCMP_SYS(madvise),
    SCMP_SYS(futex),
    SCMP_SYS(clock_gettime),
    SCMP_SYS(clock_getres),
    SCMP_SYS(gettimeofday),
    SCMP_SYS(time),
    SCMP_SYS(nanosleep),
    SCMP_SYS(clock_nanosleep),
    SCMP_SYS(getpid),
    SCMP_SYS(gettid),
    SCMP_SYS(getppid),
    SCMP_SYS(getuid),
    SCMP_SYS(geteuid),
    SCMP_SYS(getgid),
    SCMP_SYS(getegid),
    SCMP_SYS(getrandom),
    SCMP_SYS(sched_yield),
    SCMP_SYS(rt_sigaction),
    SCMP_SYS(rt_sigprocmask),
    SCMP_SYS(rt_sigreturn),
    SCMP_SYS(sigaltstack),
    SCMP_SYS(restart_syscall),
    SCMP_SYS(exit),
    SCMP_SYS(exit_group),
};

// The sanitizer's leak checker stops the world at exit from a task it
// clones (kLeakCheckerClone, allowed below) that attaches to the process's
// threads with ptrace and is waited for; the undefined-behaviour checker
// tells whether memory is readable by writing it into a pipe of its own.
constexpr int kSanitizerCalls[] = {SCMP_SYS(ptrace), SCMP_SYS(wait4), SCMP_SYS(pipe), SCMP_SYS(pipe2)};
constexpr std::uint64_t kLeakCheckerClone = CLONE_VM | CLONE_FS | CLONE_FILES | CLONE_UNTRACED;

// Calls no renderer makes, that reach the kernel's keys, modules, mounts,
// clocks, logs, other processes' memory or the machine: the renderer that
// tries one is taken over, and ends at once.
constexpr int kNeverLegitimate[] = {
    SCMP_SYS(process_vm_readv),
    SCMP_SYS(process_vm_writev),
    SCMP_SYS(process_madvise),
    SCMP_SYS(pidfd_getfd),
    SCMP_SYS(kcmp),
    SCMP_SYS(perf_event_open),
    SCMP_SYS(bpf),
    SCMP_SYS(userfaultfd),
    SCMP_SYS(keyctl),
    SCMP_SYS(add_key),
    SCMP_SYS(request_key),
    SCMP_SYS(kexec_load),
    SCMP_SYS(kexec_file_load),
    SCMP_SYS(init_module),
    SCMP_SYS(finit_module),
    SCMP_SYS(delete_module),
    SCMP_SYS(reboot),
    SCMP_SYS(mount),
    SCMP_SYS(umount2),
    SCMP_SYS(pivot_root),
    SCMP_SYS(chroot),
    SCMP_SYS(fsopen),
    SCMP_SYS(fsconfig),
    SCMP_SYS(fsmount),
    SCMP_SYS(fspick),
    SCMP_SYS(move_mount),
    SCMP_SYS(open_tree),
    SCMP_SYS(mount_setattr),
    SCMP_SYS(swapon),
    SCMP_SYS(swapoff),
    SCMP_SYS(iopl),
    SCMP_SYS(ioperm),
    SCMP_SYS(acct),
    SCMP_SYS(settimeofday),
    SCMP_SYS(clock_settime),
    SCMP_SYS(clock_adjtime),
    SCMP_SYS(adjtimex),
    SCMP_SYS(sethostname),
    SCMP_SYS(setdomainname),
    SCMP_SYS(syslog),
    SCMP_SYS(quotactl),
    SCMP_SYS(open_by_handle_at),
    SCMP_SYS(fanotify_init),
    SCMP_SYS(vhangup),
};

// prctl options a warmed-up renderer (and the C library under it) may
// still ask: its name, reads of its own state, names for its memory maps.
// Among those left out: clearing or changing its parent-death signal (so it
// cannot outlive the program) and its dumpable flag.
constexpr std::uint64_t kPrctlOptions[] = {
    PR_GET_NAME,         PR_SET_NAME,     PR_GET_DUMPABLE,   PR_GET_PDEATHSIG, PR_GET_SECCOMP,
    PR_GET_NO_NEW_PRIVS, PR_CAPBSET_READ, PR_GET_TIMERSLACK, PR_SET_VMA,
};
// The leak checker lets its tracer attach where Yama asks for it.
constexpr std::uint64_t kLeakCheckerPrctlOptions[] = {PR_SET_PTRACER};

// Descriptor commands that set no owner (which would be sent signals), and
// the one terminal request the C library asks (whether a stream is a
// terminal): no request may push input into a terminal.
constexpr std::uint64_t kFcntlCommands[] = {F_GETFD, F_SETFD, F_GETFL, F_SETFL, F_DUPFD_CLOEXEC};
constexpr std::uint64_t kIoctlRequests[] = {TCGETS};

// Calls that name a process by their first argument, allowed for the
// renderer's own (0 or its pid; it has one thread, whose id is its pid).
constexpr int kOwnProcessCalls[] = {
    SCMP_SYS(sched_getaffinity), SCMP_SYS(sched_setaffinity),  SCMP_SYS(sched_getparam),
    SCMP_SYS(sched_setparam),    SCMP_SYS(sched_getscheduler), SCMP_SYS(sched_setscheduler),
    SCMP_SYS(sched_getattr),     SCMP_SYS(sched_setattr),      SCMP_SYS(sched_rr_get_interval),
};
// Calls whose first argument says what the second names: a process.
constexpr int kWhoIsProcessCalls[] = {SCMP_SYS(getpriority), SCMP_SYS(setpriority)};
constexpr int kIoprioCalls[] = {SCMP_SYS(ioprio_get), SCMP_SYS(ioprio_set)};
constexpr std::uint64_t kIoprioWhoProcess = 1;

class Rules {
public:
    explicit Rules(scmp_filter_ctx filter) : filter_(filter) {}
    bool Complete() const { return complete_; }

    // A call this architecture lacks (libseccomp's negative numbers) is left out.
    void Add(std::uint32_t action, int call, std::initializer_list<scmp_arg_cmp> conditions = {}) {
        if (call < 0)
            return;
        complete_ &= seccomp_rule_add_array(filter_, action, call, static_cast<unsigned>(conditions.size()),
                                            conditions.begin()) == 0;
    }
    void AllowWhenFirst(int call, std::initializer_list<std::uint64_t> values) {
        for (std::uint64_t value : values)
            Add(SCMP_ACT_ALLOW, call, {SCMP_A0_32(SCMP_CMP_EQ, value)});
    }

private:
    scmp_filter_ctx filter_;
    bool complete_ = true;
};

bool AddRules(scmp_filter_ctx filter) {
    Rules rules(filter);
    for (int call : kServingCalls)
        rules.Add(SCMP_ACT_ALLOW, call);
    for (int call : kNeverLegitimate)
        rules.Add(SCMP_ACT_KILL_PROCESS, call);
    for (std::uint64_t option : kPrctlOptions)
        rules.AllowWhenFirst(SCMP_SYS(prctl), {option});
    for (std::uint64_t command : kFcntlCommands)
        rules.Add(SCMP_ACT_ALLOW, SCMP_SYS(fcntl), {SCMP_A1_32(SCMP_CMP_EQ, command)});
    for (std::uint64_t request : kIoctlRequests)
        rules.Add(SCMP_ACT_ALLOW, SCMP_SYS(ioctl), {SCMP_A1_32(SCMP_CMP_EQ, request)});

    const auto self = static_cast<std::uint64_t>(getpid());
    // Signals to itself only: tgkill names a thread of the process its
    // first argument names.
    rules.AllowWhenFirst(SCMP_SYS(kill), {self});
    rules.AllowWhenFirst(SCMP_SYS(tgkill), {self});
    for (int call : kOwnProcessCalls)
        rules.AllowWhenFirst(call, {0, self});
    for (std::uint64_t id : {std::uint64_t{0}, self}) {
        for (int call : kWhoIsProcessCalls)
            rules.Add(SCMP_ACT_ALLOW, call, {SCMP_A0_32(SCMP_CMP_EQ, PRIO_PROCESS), SCMP_A1_32(SCMP_CMP_EQ, id)});
        for (int call : kIoprioCalls)
            rules.Add(SCMP_ACT_ALLOW, call, {SCMP_A0_32(SCMP_CMP_EQ, kIoprioWhoProcess), SCMP_A1_32(SCMP_CMP_EQ, id)});
        // Its limits read, never set (the C library reads them with it).
        rules.Add(SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), {SCMP_A0_32(SCMP_CMP_EQ, id), SCMP_A2_64(SCMP_CMP_EQ, 0)});
    }

    if (kSanitizerRuntime) {
        for (int call : kSanitizerCalls)
            rules.Add(SCMP_ACT_ALLOW, call);
        rules.Add(SCMP_ACT_ALLOW, SCMP_SYS(clone), {SCMP_A0_64(SCMP_CMP_EQ, kLeakCheckerClone)});
        for (std::uint64_t option : kLeakCheckerPrctlOptions)
            rules.AllowWhenFirst(SCMP_SYS(prctl), {option});
    } else {
        rules.Add(SCMP_ACT_KILL_PROCESS, SCMP_SYS(ptrace));
    }
    return rules.Complete();
}

}  // namespace

void LoadSyscallFilter(SandboxReport& report) {
    const Filter filter(seccomp_init(SCMP_ACT_ERRNO(ENOSYS)), &seccomp_release);
    if (filter == nullptr)
        return;
    if (seccomp_attr_set(filter.get(), SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) != 0 ||
        seccomp_attr_set(filter.get(), SCMP_FLTATR_CTL_TSYNC, 1) != 0)
        return;
    report.filterComplete = AddRules(filter.get());
    report.callsFiltered = seccomp_load(filter.get()) == 0;
    report.filterComplete &= report.callsFiltered;
}

}  // namespace osl::renderer
