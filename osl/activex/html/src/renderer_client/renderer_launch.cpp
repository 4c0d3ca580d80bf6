// Starting the renderer program and reading its settings.
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "osl/kernel/debug_output.h"
#include "osl/kernel/number_setting.h"
#include "osl/kernel/utf8.h"
#include "protocol/renderer_lifeline_internal.h"
#include "renderer_client/renderer_environment_internal.h"
#include "renderer_client/renderer_launch_internal.h"
#include "renderer_client/renderer_run_as_internal.h"

// Reads the renderer's settings from the environment and spawns the renderer with one end of a
// socket pair. Launch prepares all that the child gets (descriptors, arguments, environment,
// process group) before the spawn, because nothing of the program's runs in the child afterwards.
// The address-space limit and the cgroup need a process id and so follow the spawn. The caller
// receives the process id, its own socket end, a pidfd and the cgroup, and has to end and reap the
// process.
extern char** environ;

namespace osl::renderer {

namespace {

// A setting that is no plain positive number keeps the default: "-1" must
// not lift the cap.
std::uint64_t NumberSetting(const char* name, std::uint64_t fallback) {
    return PositiveNumberSetting(name).value_or(fallback);
}

int MillisecondSetting(const char* name, int fallback) {
    const std::uint64_t value = NumberSetting(name, static_cast<std::uint64_t>(fallback));
    // More than a day (86400000 ms) falls back to the default rather than being cut to the limit;
    // whatever passes fits an int.
    return value > 24ull * 3600 * 1000 ? fallback : static_cast<int>(value);
}

// Ties the spawn actions to a scope, so that each return from Launch frees them.
struct FileActions {
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    posix_spawn_file_actions_t actions;
};

// A process group of its own, so that ending the renderer ends whatever it
// started.
struct OwnGroup {
    OwnGroup() {
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group whose id is the child's own process id.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    ~OwnGroup() { posix_spawnattr_destroy(&attributes); }
    posix_spawnattr_t attributes;
};

// The renderer in a capped cgroup of its own where the machine offers one;
// where not, the debug output says so once.
std::optional<RendererCgroup> CapInCgroup(pid_t pid, std::uint64_t memoryCap) {
    std::string why;
    std::optional<RendererCgroup> group = RendererCgroup::Make(pid, {memoryCap, kRendererTasks}, &why);
    static std::once_flag told;
    if (!group)
        std::call_once(told, [&] {
            std::u16string wide;
            if (Utf8ToUtf16("HTML renderer: not capped in a cgroup (" + why + "); its other caps hold\n", wide))
                OutputDebugStringW(wide.c_str());
        });
    return group;
}

}  // namespace

Settings Settings::FromEnvironment() {
    Settings settings;
    const char* program = std::getenv("ZE_HTML_RENDERER");
    // An empty variable counts as unset, here and for the user and group below.
    settings.program = program != nullptr && *program != '\0' ? program : DefaultRendererProgram();
    settings.memoryCap = NumberSetting("ZE_HTML_RENDERER_MEMORY_CAP", settings.memoryCap);
    settings.loadDeadlineMs = MillisecondSetting("ZE_HTML_LOAD_DEADLINE_MS", settings.loadDeadlineMs);
    settings.paintDeadlineMs = MillisecondSetting("ZE_HTML_PAINT_DEADLINE_MS", settings.paintDeadlineMs);
    settings.loadBackstopMs = MillisecondSetting("ZE_HTML_LOAD_BACKSTOP_MS", settings.loadBackstopMs);
    settings.paintBackstopMs = MillisecondSetting("ZE_HTML_PAINT_BACKSTOP_MS", settings.paintBackstopMs);
    settings.idleAllowanceMs = MillisecondSetting("ZE_HTML_IDLE_ALLOWANCE_MS", settings.idleAllowanceMs);
    settings.pageBudgetMs = MillisecondSetting("ZE_HTML_PAGE_BUDGET_MS", settings.pageBudgetMs);
    for (auto [name, value] :
         {std::pair{"ZE_HTML_RENDERER_USER", &settings.user}, std::pair{"ZE_HTML_RENDERER_GROUP", &settings.group}})
        if (const char* text = std::getenv(name); text != nullptr && *text != '\0')
            *value = text;
    return settings;
}

std::string DefaultRendererProgram() {
    Dl_info info{};
    // Looks up the loaded file that holds this very function: from "/opt/app/libhtml.so" the
    // result is "/opt/app/ze_html_renderer". A path without a slash gives the bare name, which
    // posix_spawn takes relative to the current folder, as it does not search PATH.
    if (dladdr(reinterpret_cast<void*>(&DefaultRendererProgram), &info) == 0 || info.dli_fname == nullptr)
        return "ze_html_renderer";
    std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "ze_html_renderer";
}

Launched Launch(const Settings& settings, std::string* reason) {
    // Settled before any descriptor is opened, so a refusal has nothing to clean up.
    std::optional<std::vector<std::string>> runAs = RunAsArguments(settings, reason);
    if (!runAs)
        return {};
    int ends[2];
    // Close-on-exec on both ends keeps them out of other programs that the process starts at the
    // same time.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        *reason = std::string("no socket for the renderer: ") + std::strerror(errno);
        return {};
    }
    int child = ends[1];
    // dup2 onto its own number would leave close-on-exec set.
    if (child == kRendererFd) {
        // Asks for a number above kRendererFd, so that the dup2 below really copies and thereby
        // clears close-on-exec.
        child = fcntl(ends[1], F_DUPFD_CLOEXEC, kRendererFd + 1);
        close(ends[1]);
    }
    const char* debug = std::getenv("ZE_DEBUG");
    const bool keepErrors = debug != nullptr && std::strcmp(debug, "1") == 0;
    FileActions files;
    // The child carries these actions out in the order they are added. Its error output stays the
    // program's own only when ZE_DEBUG is exactly "1".
    posix_spawn_file_actions_addopen(&files.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files.actions, 1, "/dev/null", O_WRONLY, 0);
    if (!keepErrors)
        posix_spawn_file_actions_addopen(&files.actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files.actions, child, kRendererFd);
    // Has to follow the dup2, which needs the higher-numbered original. It also closes descriptors
    // that were opened elsewhere in the program without close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&files.actions, kRendererFd + 1);

    // 0 stands for no address-space cap, in the argument and in the check before prlimit.
    const std::uint64_t cap = kAddressSpaceCapApplies ? settings.memoryCap : 0;
    std::string capArgument = "--memory-cap=" + std::to_string(cap);
    std::string parentArgument = kParentOption + std::to_string(getpid());
    // These pointers refer to settings, the two argument strings and runAs, none of which may
    // change before the spawn.
    std::vector<char*> arguments{const_cast<char*>(settings.program.c_str()), capArgument.data(),
                                 parentArgument.data()};
    for (std::string& argument : *runAs)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    std::vector<std::string> environment = RendererEnvironment(environ);
    const std::vector<char*> environmentPointers = EnvironmentPointers(environment);
    OwnGroup group;
    Launched launched;
    // If the duplicate above failed, no spawn is tried and the failure is reported as too many
    // open files.
    const int failed = child < 0 ? EMFILE
                                 : posix_spawn(&launched.pid, settings.program.c_str(), &files.actions,
                                               &group.attributes, arguments.data(), environmentPointers.data());
    // The program must not keep the child's end: while a copy is open here, the socket would never
    // report its end when the renderer exits.
    if (child >= 0)
        close(child);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (failed != 0) {
        close(ends[0]);
        *reason = "the renderer " + settings.program + " could not start: " + std::strerror(failed);
        return {};
    }
    // The cap holds before the renderer is asked anything; it sets the same
    // on itself as it starts.
    if (cap != 0) {
        const rlimit limit{cap, cap};
        (void)prlimit(launched.pid, RLIMIT_AS, &limit, nullptr);
    }
    // Uses the configured cap even where cap is 0, because a cgroup counts memory in use and not
    // reserved address space.
    launched.cgroup = CapInCgroup(launched.pid, settings.memoryCap);
    launched.socket = ends[0];
    // The id cannot have passed to another process, as the child is not reaped yet. A failed call
    // leaves -1 here and does not fail the launch.
    launched.pidFd = static_cast<int>(syscall(SYS_pidfd_open, launched.pid, 0));
    return launched;
}

}  // namespace osl::renderer
