// The filter through libseccomp, which also checks every call's
// architecture: a call of another one, or an x32 number of this one (the
// native architecture alone is added, so x32 counts as foreign), ends the
// process.
#include "renderer_syscall_filter.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>

#include "renderer_prctl_filter.h"
#include "renderer_sanitizer.h"

namespace osl::renderer {

namespace {

using Filter = std::unique_ptr<void, decltype(&seccomp_release)>;

constexpr std::uint32_t kRefuse = SCMP_ACT_ERRNO(EPERM);

// Refused whatever their arguments: making or using sockets other than the
// one the renderer was given, starting processes or programs, io_uring
// (whose operations bypass every rule here), reaching into other processes
// (tkill names a thread of any process), entering or making namespaces, and
// memory outside the address-space cap (memfds, which it needs no more once
// warmed up: its pictures come in memory the program makes), lifting its
// caps, and changing its credentials (which, changed, clear its
// parent-death signal).
constexpr int kRefusedCalls[] = {
    SCMP_SYS(socket),
    SCMP_SYS(socketpair),
    SCMP_SYS(connect),
    SCMP_SYS(bind),
    SCMP_SYS(listen),
    SCMP_SYS(accept),
    SCMP_SYS(accept4),
    SCMP_SYS(fork),
    SCMP_SYS(vfork),
    SCMP_SYS(execve),
    SCMP_SYS(execveat),
    SCMP_SYS(io_uring_setup),
    SCMP_SYS(io_uring_enter),
    SCMP_SYS(io_uring_register),
    SCMP_SYS(process_vm_readv),
    SCMP_SYS(process_vm_writev),
    SCMP_SYS(pidfd_open),
    SCMP_SYS(pidfd_getfd),
    SCMP_SYS(pidfd_send_signal),
    SCMP_SYS(tkill),
    SCMP_SYS(unshare),
    SCMP_SYS(setns),
    SCMP_SYS(memfd_create),
    SCMP_SYS(memfd_secret),
    SCMP_SYS(setrlimit),
    SCMP_SYS(setuid),
    SCMP_SYS(setgid),
    SCMP_SYS(setreuid),
    SCMP_SYS(setregid),
    SCMP_SYS(setresuid),
    SCMP_SYS(setresgid),
    SCMP_SYS(setfsuid),
    SCMP_SYS(setfsgid),
    SCMP_SYS(setgroups),
    SCMP_SYS(capset),
};

// Signals go to the renderer itself only: the calls that name a process by
// its first argument are refused for any other.
constexpr int kSignalCalls[] = {SCMP_SYS(kill), SCMP_SYS(tgkill), SCMP_SYS(rt_sigqueueinfo),
                                SCMP_SYS(rt_tgsigqueueinfo)};

// The one clone the sanitizer's leak checker makes, its tracer at exit.
constexpr std::uint64_t kLeakCheckerClone = CLONE_VM | CLONE_FS | CLONE_FILES | CLONE_UNTRACED;

// A command is an unsigned int to the kernel: only the low half of the
// argument counts, whatever the high half holds.
constexpr std::uint64_t kLowHalf = 0xffffffffull;

bool Add(scmp_filter_ctx filter, std::uint32_t action, int call) {
    return seccomp_rule_add(filter, action, call, 0) == 0;
}

bool AddWhen(scmp_filter_ctx filter, int call, scmp_arg_cmp condition) {
    return seccomp_rule_add(filter, kRefuse, call, 1, condition) == 0;
}

bool AddRules(scmp_filter_ctx filter) {
    bool complete = true;
    for (int call : kRefusedCalls)
        complete &= Add(filter, kRefuse, call);
    // The sanitizer's leak checker stops the world at exit from a task it
    // clones (kLeakCheckerClone) and that attaches to the process's threads
    // with ptrace: sanitizer builds allow that clone and ptrace.
    if (!kSanitizerRuntime)
        complete &= Add(filter, kRefuse, SCMP_SYS(ptrace));
    // Its threads are fixed once it is warmed up: no clone of any kind, so
    // no thread and no process (clone3 fails as a kernel without it would).
    complete &= Add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3));
    if (kSanitizerRuntime)
        complete &= AddWhen(filter, SCMP_SYS(clone), SCMP_A0(SCMP_CMP_NE, kLeakCheckerClone, 0));
    else
        complete &= Add(filter, kRefuse, SCMP_SYS(clone));
    // prlimit64 that sets a limit (the C library reads them with it).
    complete &= AddWhen(filter, SCMP_SYS(prlimit64), SCMP_A2(SCMP_CMP_NE, 0, 0));
    const auto self = static_cast<std::uint64_t>(getpid());
    for (int call : kSignalCalls)
        complete &= AddWhen(filter, call, SCMP_A0(SCMP_CMP_NE, self, 0));
    // An owner set on a descriptor would be sent its signals (SIGIO, or any
    // chosen with F_SETSIG).
    for (std::uint64_t command : {F_SETOWN, F_SETOWN_EX})
        complete &= AddWhen(filter, SCMP_SYS(fcntl), SCMP_A1(SCMP_CMP_MASKED_EQ, kLowHalf, command));
    for (std::uint64_t request : {FIOSETOWN, SIOCSPGRP})
        complete &= AddWhen(filter, SCMP_SYS(ioctl), SCMP_A1(SCMP_CMP_MASKED_EQ, kLowHalf, request));
    return complete;
}

}  // namespace

void LoadSyscallFilter(SandboxReport& report) {
    const Filter filter(seccomp_init(SCMP_ACT_ALLOW), &seccomp_release);
    if (filter == nullptr)
        return;
    if (seccomp_attr_set(filter.get(), SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) != 0 ||
        seccomp_attr_set(filter.get(), SCMP_FLTATR_CTL_TSYNC, 1) != 0)
        return;
    report.filterComplete = AddRules(filter.get());
    report.callsFiltered = seccomp_load(filter.get()) == 0;
    report.filterComplete &= report.callsFiltered && LoadPrctlFilter();
}

}  // namespace osl::renderer
