// The renderer's system-call allowlist, tried call by call: a stand-in for
// the renderer (a forked child of the test) warms up and drops its rights
// as the renderer does, then makes every system call number of this
// architecture's table. Beforehand it loaded a filter of the test's own
// that hands each of these calls to the test instead of the kernel
// (seccomp's user notification): the strictest answer of all filters
// wins, so the test hears exactly the calls the renderer's filter lets
// through, and answers them without running any.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <seccomp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "renderer_run_as.h"
#include "renderer_sandbox.h"
#include "renderer_sanitizer.h"
#include "renderer_warm_up.h"

namespace osl::renderer {
namespace {

// The calls a serving renderer makes, whatever their arguments.
constexpr const char* kServing[] = {
    "read",        "readv",           "pread64",    "write",         "writev",       "recvmsg",        "recvfrom",
    "sendto",      "sendmsg",         "close",      "fstat",         "newfstatat",   "statx",          "stat",
    "lstat",       "lseek",           "open",       "openat",        "access",       "faccessat",      "faccessat2",
    "readlink",    "readlinkat",      "getdents64", "mmap",          "munmap",       "mremap",         "mprotect",
    "brk",         "madvise",         "futex",      "clock_gettime", "clock_getres", "gettimeofday",   "time",
    "nanosleep",   "clock_nanosleep", "getpid",     "gettid",        "getppid",      "getuid",         "geteuid",
    "getgid",      "getegid",         "getrandom",  "sched_yield",   "rt_sigaction", "rt_sigprocmask", "rt_sigreturn",
    "sigaltstack", "restart_syscall", "exit",       "exit_group",
};
// What the sanitizers add: the leak checker's tracer, the pipe the
// undefined-behaviour checker tries memory with.
constexpr const char* kSanitizers[] = {"ptrace", "wait4", "pipe", "pipe2"};
// The attacks a taken-over renderer was seen to make: each ends it.
constexpr const char* kEndsTheRenderer[] = {
    "keyctl",      "add_key",       "request_key", "bpf",    "perf_event_open",
    "userfaultfd", "fanotify_init", "sethostname", "syslog", "process_vm_readv",
};

// A value in every argument that names nothing of the renderer's own: no
// id of its, no option, command or request it may use.
constexpr std::uint64_t kForeign = 0x7ffffffe;
// Stands for the stand-in's own pid, put in by the stand-in.
constexpr std::uint64_t kOwnPid = 0xfffffffffffff001ull;
// The sixth argument of every probe, which the test's filter looks for.
constexpr std::uint64_t kProbeMark = 0x5a17ed5a0b5e4e11ull;
// The highest call number tried.
constexpr int kHighestCall = 1023;
// Calls the kernel makes without asking any filter, which only its probe
// trampolines may make (anyone else is sent SIGILL): uretprobe and uprobe.
#if defined(__x86_64__)
constexpr long kUnfiltered[] = {335, 336};
#else
constexpr long kUnfiltered[] = {-1};
#endif

struct Probe {
    long call;
    std::uint64_t args[5];
};

enum class Verdict { kPassed, kRefused, kEnded };

constexpr std::uint32_t Low(std::uint64_t value) {
    return static_cast<std::uint32_t>(value);
}
constexpr std::uint32_t High(std::uint64_t value) {
    return static_cast<std::uint32_t>(value >> 32);
}

// The test's filter: a call marked as a probe goes to the listener,
// every other to the kernel (as far as the renderer's filter lets it).
int LoadProbeListener() {
    constexpr std::uint32_t kLowHalf =
        offsetof(seccomp_data, args[5]) + (std::endian::native == std::endian::little ? 0 : 4);
    constexpr std::uint32_t kHighHalf =
        offsetof(seccomp_data, args[5]) + (std::endian::native == std::endian::little ? 4 : 0);
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kLowHalf),      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Low(kProbeMark), 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kHighHalf),     BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, High(kProbeMark), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF), BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog loaded{static_cast<unsigned short>(std::size(program)), program};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return static_cast<int>(syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &loaded));
}

// One byte, with room for a descriptor along.
struct FdMessage {
    FdMessage() {
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
    }
    FdMessage(const FdMessage&) = delete;
    FdMessage& operator=(const FdMessage&) = delete;

    char byte = 0;
    iovec part{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr header{};
};

bool SendFd(int socket, int fd) {
    FdMessage message;
    cmsghdr* rights = CMSG_FIRSTHDR(&message.header);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(rights), &fd, sizeof fd);
    return sendmsg(socket, &message.header, 0) == 1;
}

int ReceiveFd(int socket) {
    FdMessage message;
    if (recvmsg(socket, &message.header, MSG_CMSG_CLOEXEC) != 1)
        return -1;
    const cmsghdr* rights = CMSG_FIRSTHDR(&message.header);
    if (rights == nullptr || rights->cmsg_type != SCM_RIGHTS)
        return -1;
    int fd = -1;
    std::memcpy(&fd, CMSG_DATA(rights), sizeof fd);
    return fd;
}

// The stand-in: tells the test the index of each probe before it makes it.
[[noreturn]] void StandIn(const std::vector<Probe>& probes, std::size_t from, int socket, int progress) {
    WarmUp();
    const int listener = LoadProbeListener();
    if (listener < 0 || !SendFd(socket, listener))
        _exit(120);
    close(listener);
    const SandboxReport report = DropRights(UnprivilegedIdentity());
    if (!report.unprivileged || !report.callsFiltered || !report.filterComplete)
        _exit(121);
    const auto self = static_cast<std::uint64_t>(getpid());
    for (std::size_t i = from; i < probes.size(); ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        if (write(progress, &index, sizeof index) != sizeof index)
            _exit(122);
        std::uint64_t a[5];
        for (int k = 0; k < 5; ++k)
            a[k] = probes[i].args[k] == kOwnPid ? self : probes[i].args[k];
        syscall(probes[i].call, a[0], a[1], a[2], a[3], a[4], kProbeMark);
        // The mark stays in its register, where the C library's own calls
        // (which load fewer arguments) would carry it: a call of all six
        // set to 0 clears it.
        syscall(SYS_getppid, 0, 0, 0, 0, 0, 0);
    }
    _exit(0);
}

class Pipe {
public:
    Pipe() {
        if (pipe2(fds_, O_CLOEXEC) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~Pipe() {
        for (int fd : fds_)
            if (fd >= 0)
                close(fd);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int Read() const { return fds_[0]; }
    int Write() const { return fds_[1]; }
    void CloseWrite() {
        close(fds_[1]);
        fds_[1] = -1;
    }

protected:
    int fds_[2];
};

class SocketPair : public Pipe {
public:
    SocketPair() {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0)
            fds_[0] = fds_[1] = -1;
    }
};

// Answers every notification on `listener` without running the call,
// until the stand-in ends; returns the indexes the stand-in started, in
// turn, and the probes that reached the listener.
struct Run {
    std::vector<std::uint32_t> started;
    std::set<std::size_t> passed;
    int status = 0;
};

Run Supervise(pid_t child, int listener, int progress, const std::vector<Probe>& probes, std::size_t from) {
    Run run;
    // Reads what the stand-in has said so far; false once it ended.
    const auto hear = [&] {
        std::uint32_t index = 0;
        ssize_t got;
        while ((got = read(progress, &index, sizeof index)) == sizeof index)
            run.started.push_back(index);
        return got != 0;
    };
    (void)fcntl(progress, F_SETFL, O_NONBLOCK);
    for (bool open = true; open;) {
        pollfd watched[2] = {{progress, POLLIN, 0}, {listener, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0 && errno != EINTR)
            break;
        // The index of a probe is written before the probe is made.
        open = hear();
        if (watched[1].revents & POLLIN) {
            seccomp_notif request{};
            if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &request) == 0) {
                const std::size_t current = run.started.empty() ? probes.size() : run.started.back();
                if (current < probes.size() && current >= from && request.data.nr == probes[current].call)
                    run.passed.insert(current);
                seccomp_notif_resp response{};
                response.id = request.id;
                (void)ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &response);
            }
        }
    }
    while (waitpid(child, &run.status, 0) < 0 && errno == EINTR) {
    }
    return run;
}

// Each probe's verdict; a probe that ends the stand-in is seen, and the
// rest go on in a fresh one.
std::vector<Verdict> Verdicts(const std::vector<Probe>& probes) {
    std::vector<Verdict> verdicts(probes.size(), Verdict::kRefused);
    for (std::size_t from = 0; from < probes.size();) {
        SocketPair channel;
        Pipe progress;
        const pid_t child = fork();
        if (child == 0) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            StandIn(probes, from, channel.Write(), progress.Write());
        }
        progress.CloseWrite();
        const int listener = child > 0 ? ReceiveFd(channel.Read()) : -1;
        if (listener < 0) {
            ADD_FAILURE() << "the stand-in loaded no listener";
            if (child > 0)
                waitpid(child, nullptr, 0);
            return {};
        }
        const Run run = Supervise(child, listener, progress.Read(), probes, from);
        close(listener);
        for (std::size_t index : run.passed)
            verdicts[index] = Verdict::kPassed;
        if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
            break;
        if (!WIFSIGNALED(run.status) || WTERMSIG(run.status) != SIGSYS || run.started.empty()) {
            ADD_FAILURE() << "the stand-in ended with status " << run.status << " at probe "
                          << (run.started.empty() ? -1 : static_cast<long>(run.started.back()));
            return {};
        }
        verdicts[run.started.back()] = Verdict::kEnded;
        from = run.started.back() + 1;
    }
    return verdicts;
}

std::string Name(long call) {
    char* name = seccomp_syscall_resolve_num_arch(SCMP_ARCH_NATIVE, static_cast<int>(call));
    const std::string text = name != nullptr ? name : "call " + std::to_string(call);
    std::free(name);
    return text;
}

bool SandboxCanBeTried(std::string* why) {
    if (!UnprivilegedIdentity()) {
        *why = "no nobody/nogroup to run as";
        return false;
    }
    return true;
}

TEST(RendererSyscallAllowlist, ExactlyTheServingCallsPass) {
    std::string why;
    if (!SandboxCanBeTried(&why))
        GTEST_SKIP() << why;
    std::vector<Probe> probes;
    for (long call = 0; call <= kHighestCall; ++call)
        if (std::find(std::begin(kUnfiltered), std::end(kUnfiltered), call) == std::end(kUnfiltered))
            probes.push_back({call, {kForeign, kForeign, kForeign, kForeign, kForeign}});
    const std::vector<Verdict> verdicts = Verdicts(probes);
    ASSERT_EQ(verdicts.size(), probes.size());

    std::set<std::string> expected(std::begin(kServing), std::end(kServing));
    if (kSanitizerRuntime)
        expected.insert(std::begin(kSanitizers), std::end(kSanitizers));
    std::set<std::string> passed;
    std::set<std::string> ended;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        if (verdicts[i] == Verdict::kPassed)
            passed.insert(Name(probes[i].call));
        if (verdicts[i] == Verdict::kEnded)
            ended.insert(Name(probes[i].call));
    }
    // Calls this architecture lacks are not in its table.
    std::erase_if(expected, [](const std::string& name) { return seccomp_syscall_resolve_name(name.c_str()) < 0; });
    EXPECT_EQ(passed, expected);
    for (const char* attack : kEndsTheRenderer)
        EXPECT_TRUE(ended.count(attack) == 1) << attack << " does not end the renderer";
}

// Calls that name a process, a scheduling class, an option, a command or a
// request pass with the renderer's own and are refused with any other.
TEST(RendererSyscallAllowlist, CallsWithArgumentsPassOnlyForTheRenderersOwn) {
    std::string why;
    if (!SandboxCanBeTried(&why))
        GTEST_SKIP() << why;
    const auto program = static_cast<std::uint64_t>(getpid());
    struct Case {
        const char* what;
        Probe probe;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"kill itself", {SYS_kill, {kOwnPid, 0}}, true},
        {"kill the program", {SYS_kill, {program, SIGKILL}}, false},
        {"kill its group", {SYS_kill, {0, SIGKILL}}, false},
        {"kill every process", {SYS_kill, {static_cast<std::uint64_t>(-1), SIGKILL}}, false},
        {"tgkill itself", {SYS_tgkill, {kOwnPid, kOwnPid, SIGABRT}}, true},
        {"tgkill the program", {SYS_tgkill, {program, program, SIGKILL}}, false},
        {"tkill the program", {SYS_tkill, {program, SIGKILL}}, false},
        {"its own affinity", {SYS_sched_setaffinity, {0, 8, 0}}, true},
        {"its own affinity by pid", {SYS_sched_setaffinity, {kOwnPid, 8, 0}}, true},
        {"the program's affinity", {SYS_sched_setaffinity, {program, 8, 0}}, false},
        {"the program to SCHED_IDLE", {SYS_sched_setscheduler, {program, SCHED_IDLE, 0}}, false},
        {"the program's attributes", {SYS_sched_setattr, {program, 0, 0}}, false},
        {"itself to SCHED_IDLE", {SYS_sched_setscheduler, {0, SCHED_IDLE, 0}}, true},
        {"its own nice", {SYS_setpriority, {PRIO_PROCESS, 0, 19}}, true},
        {"the program's nice", {SYS_setpriority, {PRIO_PROCESS, program, 19}}, false},
        {"its group's nice", {SYS_setpriority, {PRIO_PGRP, 0, 19}}, false},
        {"its user's nice", {SYS_setpriority, {PRIO_USER, 0, 19}}, false},
        {"its own io priority", {SYS_ioprio_set, {1, 0, 0}}, true},
        {"the program's io priority", {SYS_ioprio_set, {1, program, 0}}, false},
        {"its group's io priority", {SYS_ioprio_set, {2, 0, 0}}, false},
        {"read its own limit", {SYS_prlimit64, {0, RLIMIT_AS, 0, 8}}, true},
        {"set its own limit", {SYS_prlimit64, {0, RLIMIT_AS, 8, 0}}, false},
        {"read the program's limit", {SYS_prlimit64, {program, RLIMIT_AS, 0, 8}}, false},
        {"name itself", {SYS_prctl, {PR_SET_NAME, 8}}, true},
        {"clear its parent-death signal", {SYS_prctl, {PR_SET_PDEATHSIG, 0}}, false},
        {"clear it, the option's high half set", {SYS_prctl, {(1ull << 32) | PR_SET_PDEATHSIG, 0}}, false},
        {"become undumpable", {SYS_prctl, {PR_SET_DUMPABLE, 0}}, false},
        {"a descriptor's flags", {SYS_fcntl, {3, F_GETFL}}, true},
        {"a descriptor's signal owner", {SYS_fcntl, {3, F_SETOWN, program}}, false},
        {"a descriptor's signal", {SYS_fcntl, {3, F_SETSIG, SIGKILL}}, false},
        {"whether a stream is a terminal", {SYS_ioctl, {2, TCGETS, 8}}, true},
        {"push input into a terminal", {SYS_ioctl, {2, TIOCSTI, 8}}, false},
        {"start a process", {SYS_clone, {SIGCHLD, 0}}, false},
        {"start a thread", {SYS_clone, {CLONE_VM | CLONE_THREAD | CLONE_SIGHAND, 0}}, false},
    };
    std::vector<Probe> probes;
    for (const Case& c : cases)
        probes.push_back(c.probe);
    const std::vector<Verdict> verdicts = Verdicts(probes);
    ASSERT_EQ(verdicts.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(verdicts[i] == Verdict::kPassed, cases[i].passes) << cases[i].what;
}

}  // namespace
}  // namespace osl::renderer
