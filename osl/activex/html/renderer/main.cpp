// ze_html_renderer: lays out and paints the page of one browser control
// for the program that started it, over the socket on descriptor 3. It
// ends with the program's thread that started it (--parent=PID names the
// program), caps its own address space (--memory-cap=BYTES, 0 for none),
// warms up, then drops its rights (as root switching to --user=UID and
// --group=GID), tells the program it is ready, and ends with code 3 when
// the cap refuses it memory, or 5 when it could not drop its privileges.
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "osl/kernel/debug_output.h"
#include "protocol/renderer_lifeline_internal.h"
#include "renderer_client/renderer_client_internal.h"
#include "renderer_client/renderer_launch_internal.h"
#include "renderer_sandbox.h"
#include "renderer_session.h"
#include "renderer_warm_up.h"

namespace {

std::optional<std::uint64_t> NumberOption(int argc, char** argv, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, length) == 0)
            return std::strtoull(argv[i] + length, nullptr, 10);
    return std::nullopt;
}

std::optional<osl::renderer::Identity> RunAs(int argc, char** argv) {
    const std::optional<std::uint64_t> user = NumberOption(argc, argv, osl::renderer::kUserOption);
    const std::optional<std::uint64_t> group = NumberOption(argc, argv, osl::renderer::kGroupOption);
    if (!user || !group)
        return std::nullopt;
    return osl::renderer::Identity{static_cast<uid_t>(*user), static_cast<gid_t>(*group)};
}

void Log(const std::string& text) {
    std::u16string wide;
    if (osl::Utf8ToUtf16("HTML renderer: " + text + "\n", wide))
        osl::OutputDebugStringW(wide.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    osl::renderer::EndWithParent(argc, argv);
    const std::uint64_t cap = NumberOption(argc, argv, "--memory-cap=").value_or(0);
    if (cap != 0) {
        const rlimit limit{cap, cap};
        (void)setrlimit(RLIMIT_AS, &limit);
    }
    setenv("ZE_DISPLAY", "headless", 1);
    try {
        osl::renderer::WarmUp();
        const osl::renderer::SandboxReport report = osl::renderer::DropRights(RunAs(argc, argv));
        Log(report.Text());
        if (report.parentGone)
            std::_Exit(osl::renderer::kExitParentGone);
        if (!report.unprivileged)
            std::_Exit(osl::renderer::kExitPrivileged);
        if (!osl::renderer::AnnounceReady(osl::renderer::kRendererFd))
            return 0;
        return osl::renderer::Serve(osl::renderer::kRendererFd);
    } catch (const std::bad_alloc&) {
        std::_Exit(osl::renderer::kExitMemoryCap);
    }
}
