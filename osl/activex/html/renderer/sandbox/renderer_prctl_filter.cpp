// The prctl filter as a small BPF program of its own: libseccomp compares
// an argument once per rule, and an allowlist needs one comparison per
// option kept. Seccomp runs every filter loaded and takes the strictest
// answer, so this one answers only for prctl and allows the rest.
#include "renderer_prctl_filter.h"

#include <errno.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "renderer_sanitizer.h"

namespace osl::renderer {

namespace {

// What a warmed-up renderer (and the C library under it) may still ask:
// its name, reads of its own state, and names for its memory maps.
constexpr std::uint32_t kKeptOptions[] = {
    PR_GET_NAME,         PR_SET_NAME,     PR_GET_DUMPABLE,   PR_GET_PDEATHSIG, PR_GET_SECCOMP,
    PR_GET_NO_NEW_PRIVS, PR_CAPBSET_READ, PR_GET_TIMERSLACK, PR_SET_VMA,
};
// The sanitizer's leak checker lets its tracer attach where Yama asks for it.
constexpr std::uint32_t kLeakCheckerOptions[] = {PR_SET_PTRACER};

// The option is an int to the kernel: the low half of the first argument.
constexpr std::uint32_t kOptionOffset =
    offsetof(seccomp_data, args[0]) + (std::endian::native == std::endian::little ? 0 : 4);

sock_filter Statement(std::uint16_t code, std::uint32_t k) {
    return BPF_STMT(code, k);
}

// Jumps to the next instruction but one when the accumulator equals k.
sock_filter SkipOneWhenEqual(std::uint32_t k) {
    return BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, k, 1, 0);
}

std::vector<sock_filter> Program() {
    const sock_filter allow = Statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    // Calls of another architecture are the seccomp filter's to end.
    std::vector<sock_filter> program{
        Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        SkipOneWhenEqual(seccomp_arch_native()),
        allow,
        Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        SkipOneWhenEqual(SYS_prctl),
        allow,
        Statement(BPF_LD | BPF_W | BPF_ABS, kOptionOffset),
    };
    const auto keep = [&](std::uint32_t option) {
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, option, 0, 1));
        program.push_back(allow);
    };
    for (std::uint32_t option : kKeptOptions)
        keep(option);
    if (kSanitizerRuntime)
        for (std::uint32_t option : kLeakCheckerOptions)
            keep(option);
    program.push_back(Statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)));
    return program;
}

}  // namespace

bool LoadPrctlFilter() {
    std::vector<sock_filter> program = Program();
    const sock_fprog loaded{static_cast<unsigned short>(program.size()), program.data()};
    return syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &loaded) == 0;
}

}  // namespace osl::renderer
