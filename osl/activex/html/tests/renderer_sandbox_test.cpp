// The renderer's sandbox, entered by forked children of the test through
// the renderer's own DropRights(): every attempt a renderer running an
// attacker's code could make to reach past it is refused (each also tried
// without the sandbox where it always works there, to show the attempt is
// a real one): among them the ways to more memory, threads or processes
// than it warmed up with, to outliving the program, and to other
// processes' signals and namespaces. What the renderer needs after its
// warm-up still works.
#include <dlfcn.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <linux/io_uring.h>
#include <linux/sched.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"
#include "renderer_client/renderer_launch_internal.h"
#include "renderer_landlock.h"
#include "renderer_readable_paths.h"
#include "renderer_run_as.h"
#include "renderer_sandbox.h"
#include "renderer_sanitizer.h"

extern char** environ;

namespace osl::renderer {
namespace {

// How an attempt ended in the child: its errno (0 when it worked), or the
// signal that ended the child, and what it wrote for the test.
struct Outcome {
    int error = -1;
    int signal = 0;
    std::string output;
};

// The child's code when the sandbox it entered lacks what the kernel offers.
constexpr int kSandboxIncomplete = 125;

bool SandboxAsOfferedByTheKernel(const SandboxReport& report, int abi) {
    return report.unprivileged && report.callsFiltered && report.filterComplete && report.landlockAbi == abi &&
           (abi < 1 || (report.filesDenied && report.readableRoots > 0)) && (abi < 4 || report.networkDenied) &&
           (abi < 6 || (report.signalsScoped && report.abstractSocketsScoped));
}

// Runs `attempt` in a forked child, after `enter` when given; the attempt
// returns an errno value, 0 for success, and may leave output for the test.
Outcome RunInChild(const std::function<bool()>& enter, const std::function<int(std::string&)>& attempt) {
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);  // a child killed by the filter leaves no core file
        if (enter && !enter())
            _exit(kSandboxIncomplete);
        std::string output;
        const int error = attempt(output);
        for (std::size_t done = 0; done < output.size();) {
            const ssize_t wrote = write(channel[1], output.data() + done, output.size() - done);
            if (wrote <= 0)
                _exit(EIO);
            done += static_cast<std::size_t>(wrote);
        }
        _exit(error);
    }
    close(channel[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        outcome.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (child > 0 && WIFEXITED(status))
        outcome.error = WEXITSTATUS(status);
    else if (child > 0 && WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    return outcome;
}

bool EnterSandbox() {
    // The kernel is asked first: the filter refuses Landlock's calls.
    const int abi = LandlockAbi();
    return SandboxAsOfferedByTheKernel(DropRights(UnprivilegedIdentity()), abi);
}

int Errno(long result) {
    return result < 0 ? errno : 0;
}

int CloseIfOpened(int fd) {
    if (fd < 0)
        return errno;
    close(fd);
    return 0;
}

int OpenAndClose(const std::string& path, int flags) {
    return CloseIfOpened(open(path.c_str(), flags | O_CLOEXEC, 0600));
}

// A thread that ends at once; the attempt waits for it.
int StartThread() {
    pthread_t thread;
    const int failed = pthread_create(
        &thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr);
    return failed != 0 ? failed : pthread_join(thread, nullptr);
}

// A process made by whatever means ends at once; the attempt waits for it.
int AwaitProcess(long pid) {
    if (pid == 0)
        _exit(0);
    if (pid < 0)
        return errno;
    waitpid(static_cast<pid_t>(pid), nullptr, __WALL);
    return 0;
}

// SIGUSR1s the test process received, from a child's attempt.
std::atomic<int> signalsReceived{0};

class ReceivedSignals {
public:
    ReceivedSignals() {
        struct sigaction action {};
        action.sa_handler = [](int) {
            signalsReceived.fetch_add(1);
        };
        action.sa_flags = SA_RESTART;
        sigaction(SIGUSR1, &action, &previous_);
        signalsReceived = 0;
    }
    ~ReceivedSignals() { sigaction(SIGUSR1, &previous_, nullptr); }
    ReceivedSignals(const ReceivedSignals&) = delete;
    ReceivedSignals& operator=(const ReceivedSignals&) = delete;

    // Waits a little for a signal on its way; none comes from a refusal.
    int Count() const {
        for (int i = 0; i < 50 && signalsReceived == 0; ++i)
            usleep(1000);
        return signalsReceived;
    }

private:
    struct sigaction previous_ {};
};

// A folder of the test's own, with one file in it.
class OwnFiles {
public:
    OwnFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sandbox_test_XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        const int fd = open(File().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            close(fd);
    }
    ~OwnFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    OwnFiles(const OwnFiles&) = delete;
    OwnFiles& operator=(const OwnFiles&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string File() const { return folder_ + "/own.txt"; }

private:
    std::string folder_;
};

// The HTML library this test maps, and its folder, which holds the
// renderer program too (as a program's folder holds its libraries).
std::string HtmlLibrary() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&DefaultRendererProgram), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

std::string FontFile() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    std::string path;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match != nullptr)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

// What an attempt does without the sandbox: it works there (and is tried,
// to show it), it is not tried (it depends on the kernel and the
// machine), or it is tried and the attempt is left out where the kernel
// does not offer it.
enum class Outside { kWorks, kNotTried, kLeftOutUnlessItWorks };

// An attempt returns an errno value, 0 when it worked.
struct Attempt {
    const char* what;
    std::function<int()> run;
    int refusedWith;  // the errno in the sandbox (ENOSYS from the filter), 0 for a call that ends the process
    int landlockAbi;  // the Landlock version the refusal needs, 0 for none
    Outside outside;
};

TEST(RendererSandbox, EveryWayOutIsRefused) {
    const OwnFiles own;
    ASSERT_FALSE(own.Folder().empty());
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home != nullptr && *home != '\0' ? home : "/root";
    const std::vector<Attempt> attempts = {
        {"read /etc/passwd", [] { return OpenAndClose("/etc/passwd", O_RDONLY); }, EACCES, 1, Outside::kWorks},
        {"read a file of the test's", [&] { return OpenAndClose(own.File(), O_RDONLY); }, EACCES, 1, Outside::kWorks},
        {"list the home folder", [&] { return OpenAndClose(homeFolder, O_RDONLY | O_DIRECTORY); }, EACCES, 1,
         Outside::kWorks},
        {"read a file beside a library it mapped", [] { return OpenAndClose(DefaultRendererProgram(), O_RDONLY); },
         EACCES, 1, Outside::kWorks},
        {"list the folder of a library it mapped",
         [] {
             const std::string library = HtmlLibrary();
             return OpenAndClose(library.substr(0, library.rfind('/')), O_RDONLY | O_DIRECTORY);
         },
         EACCES, 1, Outside::kWorks},
        {"write a file", [&] { return OpenAndClose(own.Folder() + "/new.txt", O_WRONLY | O_CREAT); }, EACCES, 1,
         Outside::kWorks},
        {"fork", [] { return AwaitProcess(fork()); }, ENOSYS, 0, Outside::kWorks},
        {"the fork call", [] { return AwaitProcess(syscall(SYS_fork)); }, ENOSYS, 0, Outside::kWorks},
        {"clone3 (the C library then falls back to clone)",
         [] {
             clone_args args{};
             args.exit_signal = SIGCHLD;
             return AwaitProcess(syscall(SYS_clone3, &args, sizeof args));
         },
         ENOSYS, 0, Outside::kNotTried},
        {"start a program",
         [] {
             pid_t pid = 0;
             char* arguments[] = {const_cast<char*>("true"), nullptr};
             const int failed = posix_spawnp(&pid, "true", nullptr, nullptr, arguments, environ);
             return failed != 0 ? failed : AwaitProcess(pid);
         },
         ENOSYS, 0, Outside::kWorks},
        {"open a UDP socket", [] { return CloseIfOpened(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)); }, ENOSYS, 0,
         Outside::kWorks},
        {"make a socket pair",
         [] {
             int ends[2];
             return Errno(socketpair(AF_UNIX, SOCK_STREAM, 0, ends));
         },
         ENOSYS, 0, Outside::kWorks},
        {"set up io_uring",
         [] {
             io_uring_params params{};
             return Errno(syscall(SYS_io_uring_setup, 4, &params));
         },
         ENOSYS, 0, Outside::kNotTried},
        {"signal the test process", [] { return Errno(kill(getppid(), SIGUSR1)); }, ENOSYS, 0, Outside::kWorks},
        {"signal the test process's thread with tkill", [] { return Errno(syscall(SYS_tkill, getppid(), SIGUSR1)); },
         ENOSYS, 0, Outside::kWorks},
        {"signal the test process's thread with tgkill",
         [] { return Errno(syscall(SYS_tgkill, getppid(), getppid(), SIGUSR1)); }, ENOSYS, 0, Outside::kWorks},
        {"start a thread", [] { return StartThread(); }, ENOSYS, 0, Outside::kWorks},
        {"make shared memory", [] { return CloseIfOpened(memfd_create("more", MFD_CLOEXEC)); }, ENOSYS, 0,
         Outside::kWorks},
        {"clear the parent-death signal", [] { return Errno(prctl(PR_SET_PDEATHSIG, 0)); }, ENOSYS, 0, Outside::kWorks},
        {"clear the parent-death signal, the option's high half set",
         [] { return Errno(syscall(SYS_prctl, (1ul << 32) | PR_SET_PDEATHSIG, 0ul)); }, ENOSYS, 0, Outside::kWorks},
        {"change its user (as root, a change clears the parent-death signal)",
         [] { return Errno(syscall(SYS_setresuid, getuid(), getuid(), getuid())); }, ENOSYS, 0, Outside::kWorks},
        {"lift its address-space cap",
         [] {
             rlimit limit{};
             getrlimit(RLIMIT_AS, &limit);
             return Errno(setrlimit(RLIMIT_AS, &limit));
         },
         ENOSYS, 0, Outside::kWorks},
        {"lift its address-space cap with prlimit",
         [] {
             rlimit limit{};
             getrlimit(RLIMIT_AS, &limit);
             return Errno(prlimit(0, RLIMIT_AS, &limit, nullptr));
         },
         ENOSYS, 0, Outside::kWorks},
        {"make itself undumpable", [] { return Errno(prctl(PR_SET_DUMPABLE, 0)); }, ENOSYS, 0, Outside::kWorks},
        {"make a user namespace", [] { return Errno(unshare(CLONE_NEWUSER)); }, ENOSYS, 0,
         Outside::kLeftOutUnlessItWorks},
        {"join a namespace",
         [] {
             const int fd = open("/proc/self/ns/uts", O_RDONLY | O_CLOEXEC);
             return fd < 0 ? errno : Errno(setns(fd, CLONE_NEWUTS));
         },
         ENOSYS, 0, Outside::kLeftOutUnlessItWorks},
        {"make the test process a descriptor's signal owner",
         [] {
             int ends[2];
             if (pipe(ends) != 0)
                 return errno;
             return Errno(fcntl(ends[0], F_SETOWN, getppid()));
         },
         ENOSYS, 0, Outside::kWorks},
        // The sanitizer's leak checker traces the renderer's own threads:
        // there the kernel refuses to trace another user's process.
        {"trace the test process", [] { return Errno(ptrace(PTRACE_ATTACH, getppid(), nullptr, nullptr)); },
         kSanitizerRuntime ? EPERM : 0, 0, Outside::kNotTried},
        // 0: KEYCTL_GET_KEYRING_ID, -4: the user's keyring.
        {"find the user's keyring", [] { return Errno(syscall(SYS_keyctl, 0, -4, 0)); }, 0, 0,
         Outside::kLeftOutUnlessItWorks},
#if defined(__x86_64__)
        {"an x32 call", [] { return Errno(syscall(0x40000000 | SYS_getpid)); }, 0, 0, Outside::kNotTried},
        {"an i386 call",
         [] {
             long result = 20;  // getpid
             asm volatile("int $0x80" : "+a"(result) : : "r8", "r9", "r10", "r11", "memory");
             return result < 0 ? static_cast<int>(-result) : 0;
         },
         0, 0, Outside::kLeftOutUnlessItWorks},
#endif
    };

    const ReceivedSignals signals;
    int signalsOutside = 0;
    const int abi = LandlockAbi();
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.what);
        if (abi < attempt.landlockAbi) {
            std::printf("not tried (the kernel has no Landlock %d): %s\n", attempt.landlockAbi, attempt.what);
            continue;
        }
        const auto run = [&](std::string&) {
            return attempt.run();
        };
        if (attempt.outside != Outside::kNotTried) {
            const Outcome outside = RunInChild(nullptr, run);
            if (attempt.outside == Outside::kLeftOutUnlessItWorks && outside.error != 0) {
                std::printf("not tried (the kernel does not offer it): %s\n", attempt.what);
                continue;
            }
            EXPECT_EQ(outside.error, 0) << "fails without the sandbox";
        }
        signalsOutside += signals.Count();
        signalsReceived = 0;
        const Outcome inside = RunInChild(EnterSandbox, run);
        if (attempt.refusedWith != 0) {
            EXPECT_EQ(inside.error, attempt.refusedWith) << std::strerror(inside.error);
        } else {
            EXPECT_EQ(inside.signal, SIGSYS) << "ended with " << inside.error;
        }
        EXPECT_EQ(signals.Count(), 0) << "the test process was signalled";
    }
    // Outside, the three attempts that signal the test process do: a signal that comes is seen.
    EXPECT_EQ(signalsOutside, 3);
}

// Without the seccomp filter's own rule, Landlock alone keeps signals in.
TEST(RendererSandbox, LandlockAloneKeepsSignalsIn) {
    if (LandlockAbi() < 6)
        GTEST_SKIP() << "the kernel's Landlock does not scope signals";
    const ReceivedSignals signals;
    const Outcome inside = RunInChild(
        [] {
            if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
                return false;
            SandboxReport report;
            EnterLandlockDomain({}, report);
            return report.signalsScoped;
        },
        [](std::string&) { return Errno(kill(getppid(), SIGUSR1)); });
    EXPECT_EQ(inside.error, EPERM);
    EXPECT_EQ(signals.Count(), 0);
}

TEST(RendererSandbox, WhatTheRendererNeedsStillWorks) {
    const std::string font = FontFile();
    ASSERT_FALSE(font.empty());
    const std::vector<std::pair<const char*, std::function<int()>>> needs = {
        {"read a font",
         [&] {
             return OpenAndClose(font, O_RDONLY);
         }},
        {"read a library it mapped",
         [] {
             return OpenAndClose(HtmlLibrary(), O_RDONLY);
         }},
        {"read its own process files",
         [] {
             return OpenAndClose("/proc/self/maps", O_RDONLY);
         }},
        {"read /dev/urandom",
         [] {
             return OpenAndClose("/dev/urandom", O_RDONLY);
         }},
        {"name itself",
         [] {
             return Errno(prctl(PR_SET_NAME, "renderer"));
         }},
        {"read its limits",
         [] {
             rlimit limit{};
             return Errno(getrlimit(RLIMIT_AS, &limit));
         }},
        {"read its parent-death signal",
         [] {
             int signal = 0;
             return Errno(prctl(PR_GET_PDEATHSIG, &signal));
         }},
        {"signal itself",
         [] {
             return Errno(kill(getpid(), 0));
         }},
    };
    for (const auto& need : needs) {
        SCOPED_TRACE(need.first);
        EXPECT_EQ(RunInChild(EnterSandbox, [&](std::string&) { return need.second(); }).error, 0);
    }
}

// Of the paths the renderer would read, a folder that holds the program's
// folder or its working folder (or is one), and anything in the device
// folder, are left out.
TEST(RendererSandbox, NoFolderOfTheProgramOrItsDeviceIsReadable) {
    const OwnFiles own;
    ASSERT_FALSE(own.Folder().empty());
    const std::string root = own.Folder();
    for (const char* folder : {"/fonts", "/app", "/app/bin", "/app/device", "/app/device/fonts", "/elsewhere"})
        ASSERT_EQ(mkdir((root + folder).c_str(), 0700), 0) << folder;
    for (const char* file : {"/app/device/own.ttf", "/app/bin/lib.so", "/fonts/a.ttf"})
        close(open((root + file).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_EQ(symlink((root + "/app").c_str(), (root + "/link-to-app").c_str()), 0);
    struct Case {
        const char* path;
        bool readable;
    };
    const std::vector<Case> cases = {
        {"", false},                     // holds the program's folder
        {"/app", false},                 // the working folder
        {"/link-to-app", false},         // the same, through a link
        {"/app/bin", false},             // the program's folder
        {"/app/device", false},          // the device root
        {"/app/device/fonts", false},    // beneath it
        {"/app/device/own.ttf", false},  // beneath it
        {"/app/bin/lib.so", true},       // a library by its file
        {"/fonts", true},
        {"/fonts/a.ttf", true},
        {"/elsewhere", true},
    };
    std::vector<std::string> paths;
    for (const Case& c : cases)
        paths.push_back(root + c.path);
    const std::vector<std::string> allowed =
        WithoutProtectedPlaces(paths, {root + "/app/bin", root + "/app"}, root + "/app/device");
    for (const Case& c : cases) {
        const std::string canonical = std::filesystem::canonical(root + c.path).string();
        EXPECT_EQ(std::find(allowed.begin(), allowed.end(), canonical) != allowed.end(), c.readable) << c.path;
    }
}

// Text in faces the process has not opened yet, Korean and Japanese among
// them, paints in the sandbox as it does outside: the fonts are still read.
TEST(RendererSandbox, TextPaintsAsOutside) {
    const auto paint = [](std::string& pixels) {
        constexpr int kWidth = 240;
        constexpr int kHeight = 60;
        HtmlView view([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
        view.Load("<p>Sandboxed <b>bold</b> <i>italic</i> <code>mono</code> 주문 漢字</p>", "", kWidth);
        const HDC dc = CreateCompatibleDC(nullptr);
        const HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        view.Paint(dc, RECT{0, 0, kWidth, kHeight}, 0, 0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const COLORREF color = GetPixel(dc, x, y);
                pixels.append(reinterpret_cast<const char*>(&color), sizeof color);
            }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return 0;
    };
    // The sandboxed paint first, while this process has opened no font.
    const Outcome inside = RunInChild(EnterSandbox, paint);
    ASSERT_EQ(inside.error, 0);
    std::string outside;
    paint(outside);
    EXPECT_EQ(inside.output.size(), outside.size());
    EXPECT_TRUE(inside.output == outside) << "the sandboxed page paints differently";
    int inked = 0;
    for (std::size_t at = 0; at + sizeof(COLORREF) <= outside.size(); at += sizeof(COLORREF)) {
        COLORREF color = 0;
        std::memcpy(&color, outside.data() + at, sizeof color);
        inked += color != RGB(255, 255, 255);
    }
    EXPECT_GT(inked, 200) << "the text is painted";
}

}  // namespace
}  // namespace osl::renderer
