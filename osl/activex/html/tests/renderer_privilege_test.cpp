// The real renderer holds no privilege once it serves: no capability in any
// set, no-new-privileges, its filter loaded and, started by a program
// running as root, the unprivileged user and group of the settings; it
// still ends with the thread that launched it, and a root program whose
// settings name no usable user starts no renderer.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "protocol/renderer_protocol_internal.h"
#include "renderer_client/renderer_client_internal.h"
#include "renderer_client/renderer_launch_internal.h"
#include "renderer_client_waits.h"

namespace osl::renderer {
namespace {

// Reads the kernel's status file of a process into a map from field name to value, cutting each
// line at its first colon. Blanks and tabs go from both ends of a value but stay inside it, so the
// four ids of "Uid" keep the tabs that AllFour() writes between them. If the file cannot be opened
// the map is empty, and a test's at() then throws instead of comparing nothing.
std::map<std::string, std::string> Status(pid_t pid) {
    std::map<std::string, std::string> fields;
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(file, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        // A value of blanks alone is already empty here: find_last_not_of() gives npos, npos + 1
        // wraps to 0, and erasing from 0 is still in range.
        value.erase(value.find_last_not_of(" \t") + 1);
        fields[line.substr(0, colon)] = value;
    }
    return fields;
}

bool Root() {
    return geteuid() == 0;
}

// "1000\t1000\t1000\t1000": the real, effective, saved and file-system ids.
std::string AllFour(unsigned id) {
    const std::string text = std::to_string(id);
    return text + "\t" + text + "\t" + text + "\t" + text;
}

TEST(RendererPrivileges, AServingRendererHoldsNoPrivilege) {
    Settings settings;
    settings.program = DefaultRendererProgram();
    Client client(settings, [] {});
    std::string reason;
    ASSERT_TRUE(client.Start(&reason)) << reason;
    client.Send(EncodeLoad(100, "http://h/", "<p>page</p>"),
                {Kind::kLaidOut, 0, 0, 600000, 600000, "lay the page out"});
    // The status is read only after a reply to the load, so it shows the renderer while it serves,
    // not while it is still starting.
    const std::optional<Event> event = NextEvent(client);
    ASSERT_TRUE(event && std::holds_alternative<Reply>(*event));

    const std::map<std::string, std::string> status = Status(client.Pid());
    for (const char* set : {"CapInh", "CapPrm", "CapEff", "CapAmb"})
        EXPECT_EQ(status.at(set), "0000000000000000") << set;
    EXPECT_EQ(status.at("NoNewPrivs"), "1");
    // 2 is the kernel's filter mode; 0 would mean no seccomp and 1 the strict mode.
    EXPECT_EQ(status.at("Seccomp"), "2");
    // Emptying the bounding set and switching user both take privileges that an ordinary user's
    // process lacks, so the checks below hold only for root.
    if (!Root())
        return;
    EXPECT_EQ(status.at("CapBnd"), "0000000000000000");
    const passwd* user = getpwnam(settings.user.c_str());
    const group* group = getgrnam(settings.group.c_str());
    ASSERT_TRUE(user != nullptr && group != nullptr);
    EXPECT_EQ(status.at("Uid"), AllFour(user->pw_uid));
    EXPECT_EQ(status.at("Gid"), AllFour(group->gr_gid));
    // The supplementary list must be the one group and nothing else, which shows that root's own
    // groups were not carried over.
    EXPECT_EQ(status.at("Groups"), std::to_string(group->gr_gid));
}

// Switching its user clears a process's parent-death signal: the renderer
// asks for it again.
TEST(RendererPrivileges, ASwitchedRendererStillEndsWithTheThreadThatLaunchedIt) {
    if (!Root())
        GTEST_SKIP() << "only a renderer started as root switches its user";
    Settings settings;
    settings.program = DefaultRendererProgram();
    Launched launched;
    // The kernel sends the parent-death signal when the thread that made the child ends, not when
    // the whole process does, so a launch in a short-lived thread is enough to set it off. The
    // wait for a header's worth of bytes keeps that thread alive until the renderer has spoken or
    // closed its end.
    std::thread([&] {
        std::string reason;
        launched = Launch(settings, &reason);
        char ready[kHeaderBytes];
        if (launched.pid > 0)
            (void)recv(launched.socket, ready, sizeof ready, MSG_WAITALL);
    }).join();
    ASSERT_GT(launched.pid, 0);
    ASSERT_GE(launched.pidFd, 0);
    pollfd ended{launched.pidFd, POLLIN, 0};
    // The descriptor of a process becomes readable when the process ends; poll() gives 1 for that
    // and 0 if the bound of 300 seconds passes first.
    ASSERT_EQ(poll(&ended, 1, static_cast<int>(std::chrono::milliseconds(kSettleBound).count())), 1);
    int status = 0;
    ASSERT_EQ(waitpid(launched.pid, &status, 0), launched.pid);
    // The socket is still open at this point, so the end cannot come from the program hanging up;
    // SIGKILL tells it from an ordinary exit.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    close(launched.socket);
    close(launched.pidFd);
}

TEST(RendererPrivileges, ARootProgramStartsNoRendererAsRootOrAnUnknownUser) {
    if (!Root())
        GTEST_SKIP() << "the settings apply to a program running as root";
    struct Case {
        const char* user;
        const char* group;
    };
    // Each case spoils one half of the pair: root as the user, root as the group beside an
    // ordinary user, and a user name that is not expected to exist.
    for (const Case& c : {Case{"root", "nogroup"}, Case{"nobody", "root"}, Case{"no-such-user-here", "nogroup"}}) {
        Settings settings;
        settings.program = DefaultRendererProgram();
        settings.user = c.user;
        settings.group = c.group;
        std::string reason;
        const Launched launched = Launch(settings, &reason);
        EXPECT_EQ(launched.pid, -1) << c.user << ":" << c.group;
        EXPECT_NE(reason.find("cannot run as"), std::string::npos) << reason;
    }
}

}  // namespace
}  // namespace osl::renderer
