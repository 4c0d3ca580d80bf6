// The browser control over a renderer that fails: one that never answers
// (past the backstop), spins past its deadline of processor time, crashes,
// asks for more memory than its cap, paints outside its picture, announces
// a reply of gigabytes, names a link that is not UTF-8, asks for or names
// an address the page does not name, closes its socket and lives on, ends
// while a child of its own holds its socket, answers twice, works on while
// no request is out, or is ended from outside. Each leaves the page's
// message in the window, tells the site of the page's failure once (with
// the reason), leaves no process of its group behind, and the next page
// shows through a new renderer. Pages
// that make the layout engine take far too long end the same way within
// the deadline, the window answering all the while. Then the renderer's
// containment and environment, the client letting a renderer go without
// waiting for it or failing a request to a renderer that has ended, a
// renderer that leaves every paint unfinished, and one that names more
// pictures than a page fetches.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "captured_standard_error.h"
#include "osl/activex/html_browser.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/scroll.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "protocol/renderer_lifeline_internal.h"
#include "renderer_client/renderer_client_internal.h"
#include "renderer_client/renderer_launch_internal.h"

namespace osl {
namespace {

const bool kHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

// A bound for the waits, far past any deadline or backstop of these tests
// (the load's backstop is 60 s by default); no timing.
constexpr auto kSettleBound = std::chrono::seconds(300);

// Whether a process is in the group that is not a zombie.
bool GroupHasLiveProcess(pid_t group) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A process may end while it is read: plain reads, no stream errors.
        const int file = open((entry.path() / "stat").c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            continue;
        char buffer[1024];
        const ssize_t got = read(file, buffer, sizeof buffer - 1);
        close(file);
        if (got <= 0)
            continue;
        const std::string stat(buffer, static_cast<std::size_t>(got));
        // pid (name) state ppid pgrp ...: the name may hold anything but the
        // last parenthesis.
        const std::size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(nameEnd + 1));
        char state = 0;
        long long parent = 0;
        long long processGroup = 0;
        if (rest >> state >> parent >> processGroup && processGroup == group && state != 'Z')
            return true;
    }
    return false;
}

// Waits until no live process is left in the group.
bool GroupEnds(pid_t group) {
    const auto until = std::chrono::steady_clock::now() + kSettleBound;
    while (GroupHasLiveProcess(group)) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class FailureSite : public HtmlBrowserSite {
public:
    bool BeforeNavigate(const std::string&, const std::string&) override { return false; }
    void NavigateComplete(const std::string&) override {}
    bool WindowClosing(bool) override { return true; }
    void Fetch(const std::string&, HtmlFetch, std::uint64_t) override {}
    std::string DecodePage(const std::string& bytes) override { return bytes; }
    void PageFailed(const std::string& url, const std::string& reason) override {
        failed.push_back(url);
        reasons.push_back(reason);
    }
    void RendererBusy(bool busy) override { busyNow = busy; }

    std::vector<std::string> failed;
    std::vector<std::string> reasons;
    bool busyNow = false;
};

// Sets an environment variable for the scope.
class Setting {
public:
    Setting(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
    ~Setting() { unsetenv(name_); }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    const char* name_;
};

class HtmlBrowserRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASS existing;
        if (!GetClassInfo(nullptr, u"RendererTestParent", &existing)) {
            WNDCLASS wc;
            wc.lpfnWndProc = &DefWindowProc;
            wc.lpszClassName = u"RendererTestParent";
            RegisterClass(&wc);
        }
        parent = CreateWindowEx(0, u"RendererTestParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr,
                                nullptr, nullptr);
        Renew();
    }
    void TearDown() override {
        owned.reset();
        DestroyWindow(parent);
    }
    // A browser of its own, whose first page starts a renderer as the
    // settings then say.
    void Renew() {
        owned.reset();
        site.failed.clear();
        site.reasons.clear();
        owned = std::make_unique<HtmlBrowser>(site);
        ASSERT_NE(owned->Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 120}, parent, 5), nullptr);
    }

    // Takes the window's messages until the renderer has nothing in hand.
    bool Settle() {
        const auto until = std::chrono::steady_clock::now() + kSettleBound;
        MSG msg;
        do {
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            if (!owned->Busy())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }
    // Takes the window's messages until it shows the page's failure.
    bool AwaitFailure() {
        const auto until = std::chrono::steady_clock::now() + kSettleBound;
        MSG msg;
        while (!owned->ShowsFailure() && std::chrono::steady_clock::now() < until) {
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return owned->ShowsFailure();
    }
    void Open(const std::string& url, const std::string& page) {
        ASSERT_TRUE(owned->Navigate(url));
        owned->Deliver(url, page);
    }
    void Tap(int x, int y) {
        const LPARAM at = static_cast<LPARAM>((y << 16) | x);
        SendMessage(owned->Handle(), WM_LBUTTONDOWN, 0, at);
        SendMessage(owned->Handle(), WM_LBUTTONUP, 0, at);
    }
    // The page failed once, the window shows the message, and the next page
    // shows through the renderer of the build.
    void ExpectFailedOnceThenNextPageShows(const std::string& url, const std::string& reason, pid_t group) {
        EXPECT_TRUE(owned->ShowsFailure());
        EXPECT_EQ(owned->RendererProcess(), -1) << "the renderer is gone";
        EXPECT_TRUE(GroupEnds(group)) << "nothing the renderer started is left";
        EXPECT_FALSE(site.busyNow);
        ASSERT_EQ(site.failed, std::vector<std::string>{url});
        EXPECT_NE(site.reasons[0].find(reason), std::string::npos) << site.reasons[0];
        // Nothing more reaches the site for that page.
        SendMessage(owned->Handle(), WM_SIZE, 0, 0);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(site.failed.size(), 1u);

        unsetenv("ZE_HTML_RENDERER");
        unsetenv("ZE_HTML_LOAD_DEADLINE_MS");
        unsetenv("ZE_HTML_LOAD_BACKSTOP_MS");
        Open("http://h/next.html", "<body style='margin:0'><div style='height:700px'>next</div></body>");
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(owned->ShowsFailure());
        EXPECT_EQ(owned->ContentHeight(), 700);
        EXPECT_EQ(site.failed.size(), 1u);
    }

    HWND parent = nullptr;
    FailureSite site;
    std::unique_ptr<HtmlBrowser> owned;
};

// Only the cases about deadlines shorten them: the others cannot reach 10 s
// of processor time or the backstop of 60 s on any machine.
TEST_F(HtmlBrowserRendererTest, AFailingRendererLeavesTheMessageAndOneFailure) {
    struct Case {
        const char* mode;
        const char* reason;
        bool needsCap = false;  // the memory cap holds (not under the address sanitizer)
        const char* deadline = nullptr;
        const char* backstop = nullptr;
        bool tap = false;  // the failure comes with a link looked up
    } cases[] = {
        {"hang", "did not lay the page out within 300 ms", false, nullptr, "300"},
        {"spin", "took more than 300 ms of processor time to lay the page out", false, "300"},
        {"crash", "signal 6"},
        {"hog", "memory cap of 268435456 bytes", true},
        {"silent", "signal 9"},
        {"orphan", "ended with code 7"},
        {"rect", "painted outside its picture"},
        {"huge", "longer than a reply may be"},
        {"badlink", "link is not UTF-8", false, nullptr, nullptr, true},
        {"wants", "asked for http://h/file/internal.txt?leak=stolen, which neither the page nor"},
        {"filelink", "a link to file:///secret.txt, which neither the page nor", false, nullptr, nullptr, true},
        {"form", "a form's action http://h/stolen, which neither the page nor", false, nullptr, nullptr, true},
        {"", "a link to http://h/next.html, which neither the page nor", false, nullptr, nullptr, true},
        {"twice", "the renderer sent a reply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        if (c.needsCap && !renderer::kAddressSpaceCapApplies)
            continue;
        Setting program("ZE_HTML_RENDERER", ZE_RENDERER_STUB);
        Setting mode("ZE_HTML_RENDERER_STUB_MODE", c.mode);
        Setting cap("ZE_HTML_RENDERER_MEMORY_CAP", "268435456");
        std::optional<Setting> deadline;
        std::optional<Setting> backstop;
        if (c.deadline != nullptr)
            deadline.emplace("ZE_HTML_LOAD_DEADLINE_MS", c.deadline);
        if (c.backstop != nullptr)
            backstop.emplace("ZE_HTML_LOAD_BACKSTOP_MS", c.backstop);
        Renew();
        const std::string url = std::string("http://h/") + c.mode + ".html";
        Open(url, "<p>page</p>");
        const pid_t group = owned->RendererProcess();
        ASSERT_GT(group, 0);
        ASSERT_TRUE(Settle());
        if (c.tap) {
            EXPECT_FALSE(owned->ShowsFailure());
            Tap(5, 5);
            ASSERT_TRUE(Settle());
        }
        ExpectFailedOnceThenNextPageShows(url, c.reason, group);
    }
}

TEST_F(HtmlBrowserRendererTest, ARendererEndedFromOutsideLeavesTheMessage) {
    Open("http://h/a.html", "<p>shown</p>");
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(owned->ShowsFailure());
    const int pid = owned->RendererProcess();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    // The window learns of it at once, not at its next request.
    ASSERT_TRUE(Settle());
    AwaitFailure();
    ExpectFailedOnceThenNextPageShows("http://h/a.html", "signal 9", pid);
}

// Processor time of the children this process reaped.
std::chrono::milliseconds ReapedChildrenTime() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto time = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return std::chrono::duration_cast<std::chrono::milliseconds>(time(usage.ru_utime) + time(usage.ru_stime));
}

// A renderer whose threads spin once the page is shown, with no request
// out, is ended within its allowance of processor time (and a little more
// for its start and the time to look), not at the program's end.
TEST_F(HtmlBrowserRendererTest, ARendererWorkingWhileNoRequestIsOutIsEnded) {
    constexpr int kAllowanceMs = 200;
    Setting program("ZE_HTML_RENDERER", ZE_RENDERER_STUB);
    Setting mode("ZE_HTML_RENDERER_STUB_MODE", "busy");
    Setting allowance("ZE_HTML_IDLE_ALLOWANCE_MS", std::to_string(kAllowanceMs));
    Renew();
    const auto before = ReapedChildrenTime();
    Open("http://h/busy.html", "<p>page</p>");
    const pid_t group = owned->RendererProcess();
    ASSERT_GT(group, 0);
    ASSERT_TRUE(AwaitFailure());
    // The renderer is reaped before its failure is told. What it spent counts
    // its start and the page too, and its four threads run on while the
    // watch waits for a processor on a busy machine: the bound only tells an
    // allowance kept from none.
    const auto spent = ReapedChildrenTime() - before;
    EXPECT_LT(spent.count(), 10 * kAllowanceMs) << "processor time the renderer spent";
    ExpectFailedOnceThenNextPageShows("http://h/busy.html", "while no request was out", group);
}

// A page that names more pictures than a page may fetch says so once in the
// debug output, however often the renderer names them again.
TEST_F(HtmlBrowserRendererTest, PicturesPastTheMostAPageFetchesAreLoggedOnce) {
    Setting program("ZE_HTML_RENDERER", ZE_RENDERER_STUB);
    Setting mode("ZE_HTML_RENDERER_STUB_MODE", "many");
    Setting debug("ZE_DEBUG", "1");
    Renew();
    std::string output;
    {
        const CapturedStandardError captured;
        std::string page = "<p>page</p>";
        for (int i = 0; i < 300; ++i)
            page += "<img src=\"p" + std::to_string(i) + ".png\">";
        Open("http://h/many.html", page);
        ASSERT_TRUE(Settle());
        SendMessage(owned->Handle(), WM_SIZE, 0, 0);
        ASSERT_TRUE(Settle());
        output = captured.Text();
    }
    const std::string line = "http://h/many.html names more than 256 resources: http://h/p256.png and those after it";
    const std::size_t first = output.find(line);
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find("names more than 256 resources", first + line.size()), std::string::npos) << output;
    EXPECT_FALSE(owned->ShowsFailure());
}

std::string Times(int count, const std::string& unit) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += unit;
    return out;
}

// Pages whose layout costs grow far faster than their size: each shows, or
// ends within the deadline with the message, and while the renderer works
// the window takes its messages.
TEST_F(HtmlBrowserRendererTest, PagesTooSlowToLayOutEndInTheMessage) {
    std::string nthRules;
    for (int n = 2; n < 22; ++n)
        nthRules += "li:nth-child(" + std::to_string(n) + "n+1){color:red}";
    std::string rows;
    for (int i = 0; i < 2000; ++i)
        rows += "<tr><td>" + std::to_string(i) + "</td><td>cell</td></tr>";
    // tooSlow: the page takes the engine far past the deadline here; the
    // others take it longer than their size warrants, within the deadline
    // while the page's bounds cut them.
    const struct {
        const char* name;
        std::string page;
        bool tooSlow;
    } cases[] = {
        {"descendants", "<style>p div div div div div div div div{color:red}</style><p>" + Times(60, "<div>") + "x",
         true},
        {"siblings", "<style>p~div~div~div~div{color:red}</style><p>" + Times(300, "<div></div>"), false},
        {"nth-child", "<style>" + nthRules + "</style><ul>" + Times(20000, "<li>item") + "</ul>", true},
        {"floats", Times(20000, "<div style='float:left;width:7px'>f</div>"), true},
        {"nested-tables",
         Times(10, "<table><tr><td>") + "<table>" + rows + "</table>" + Times(10, "</td></tr></table>"), false},
    };
    Setting deadline("ZE_HTML_LOAD_DEADLINE_MS", "1500");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        const std::string url = std::string("http://h/") + c.name + ".html";
        Open(url, c.page);
        EXPECT_TRUE(owned->Busy()) << "the window does not wait for the layout";
        SendMessage(owned->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
        ASSERT_TRUE(Settle());
        if (owned->ShowsFailure()) {
            ASSERT_EQ(site.failed, std::vector<std::string>{url});
            EXPECT_NE(site.reasons[0].find("took more than 1500 ms of processor time"), std::string::npos)
                << site.reasons[0];
        } else {
            EXPECT_FALSE(c.tooSlow) << "laid out within the deadline";
            EXPECT_GT(owned->ContentHeight(), 0);
            EXPECT_TRUE(site.failed.empty());
        }
    }
}

// A renderer that leaves every paint unfinished is asked again a bounded
// number of times: the window goes idle with the page shown.
TEST_F(HtmlBrowserRendererTest, ARendererThatNeverFinishesAPaintLetsTheWindowGoIdle) {
    Setting program("ZE_HTML_RENDERER", ZE_RENDERER_STUB);
    Setting mode("ZE_HTML_RENDERER_STUB_MODE", "unfinished");
    Renew();
    Open("http://h/unfinished.html", "<p>page</p>");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(owned->ShowsFailure());
    EXPECT_FALSE(site.busyNow);
    EXPECT_GT(owned->RendererProcess(), 0);
    // A change of the page's size still asks for a paint, and ends idle too.
    SendMessage(owned->Handle(), WM_SIZE, 0, 0);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(owned->ShowsFailure());
}

// The next event of a client, waited for (bounded).
std::optional<renderer::Event> NextEvent(renderer::Client& client) {
    const auto until = std::chrono::steady_clock::now() + kSettleBound;
    std::optional<renderer::Event> event;
    while (!(event = client.Take()) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return event;
}

const renderer::Client::Expect kLayOut{renderer::Kind::kLaidOut, 0, 0, 600000, 600000, "lay the page out"};

// A request handed to a renderer that has ended (here: it answered, then
// closed its socket, and is given a moment to end by itself) fails: the
// client stays busy until the failure is queued, and the failure comes.
TEST(RendererClient, ARequestToAnEndedRendererFailsAndTheClientStaysBusyUntilThen) {
    Setting program("ZE_HTML_RENDERER", ZE_RENDERER_STUB);
    Setting mode("ZE_HTML_RENDERER_STUB_MODE", "leave");
    renderer::Client client(renderer::Settings::FromEnvironment(), [] {});
    std::string reason;
    ASSERT_TRUE(client.Start(&reason)) << reason;
    client.Send(renderer::EncodeLoad(100, "http://h/", "<p>page</p>"), kLayOut);
    std::optional<renderer::Event> event = NextEvent(client);
    ASSERT_TRUE(event && std::holds_alternative<renderer::Reply>(*event));
    // The reader sees the socket closed and waits for the renderer to end.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    client.Send(renderer::EncodeResize(120), kLayOut);
    std::optional<renderer::Event> failure;
    const auto until = std::chrono::steady_clock::now() + kSettleBound;
    while (!(failure = client.Take()) && std::chrono::steady_clock::now() < until) {
        ASSERT_TRUE(client.Busy()) << "idle before the failure came";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(failure && std::holds_alternative<renderer::Failure>(*failure));
    EXPECT_FALSE(client.Busy());
    // Asked again once the failure was taken, the request fails in turn.
    client.Send(renderer::EncodeResize(140), kLayOut);
    EXPECT_TRUE(client.Busy());
    failure = client.Take();
    ASSERT_TRUE(failure && std::holds_alternative<renderer::Failure>(*failure));
}

// The renderer starts with none of the program's environment but what
// fonts, locale and its own settings need.
TEST(RendererLaunch, TheRendererSeesLittleOfTheProgramsEnvironment) {
    Setting program("ZE_HTML_RENDERER", ZE_RENDERER_STUB);
    Setting mode("ZE_HTML_RENDERER_STUB_MODE", "environ");
    Setting token("ZE_TEST_SESSION_TOKEN", "secret");
    Setting locale("LC_PAPER", "C");
    renderer::Client client(renderer::Settings::FromEnvironment(), [] {});
    std::string reason;
    ASSERT_TRUE(client.Start(&reason)) << reason;
    client.Send(renderer::EncodeLoad(100, "http://h/", "<p>page</p>"), kLayOut);
    const std::optional<renderer::Event> event = NextEvent(client);
    ASSERT_TRUE(event && std::holds_alternative<renderer::Reply>(*event));
    const std::string names = " " + std::get<renderer::LaidOut>(std::get<renderer::Reply>(*event)).title;
    EXPECT_EQ(names.find(" ZE_TEST_SESSION_TOKEN "), std::string::npos) << names;
    EXPECT_EQ(names.find(" PATH "), std::string::npos) << names;
    EXPECT_NE(names.find(" LC_PAPER "), std::string::npos) << names;
    EXPECT_NE(names.find(" ZE_HTML_RENDERER_STUB_MODE "), std::string::npos) << names;
}

// Waits (bounded) until the process ended; how it ended, or -1.
int EndStatus(pid_t pid, int pidFd) {
    pollfd ended{pidFd, POLLIN, 0};
    if (poll(&ended, 1, static_cast<int>(std::chrono::milliseconds(kSettleBound).count())) != 1)
        return -1;
    int status = 0;
    return waitpid(pid, &status, 0) == pid ? status : -1;
}

// The renderer runs in a group of its own and ends with the thread that
// launched it, whatever that thread leaves undone.
TEST(RendererContainment, ARendererEndsWithTheThreadThatLaunchedIt) {
    renderer::Settings settings;
    settings.program = ZE_RENDERER_STUB;
    renderer::Launched launched;
    std::thread([&] {
        std::string reason;
        launched = renderer::Launch(settings, &reason);
        // Once it is ready its parent-death signal holds; then the thread
        // ends without ending it.
        char ready[renderer::kHeaderBytes];
        if (launched.pid > 0)
            (void)recv(launched.socket, ready, sizeof ready, MSG_WAITALL);
    }).join();
    ASSERT_GT(launched.pid, 0);
    ASSERT_GE(launched.pidFd, 0);
    EXPECT_EQ(getpgid(launched.pid), launched.pid);
    const int status = EndStatus(launched.pid, launched.pidFd);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    close(launched.socket);
    close(launched.pidFd);
}

// A renderer whose program ended before it asked for the signal ends at
// once: its parent is not the program named on its command line.
TEST(RendererContainment, ARendererWhoseProgramIsGoneEndsAtOnce) {
    std::string parent = renderer::kParentOption + std::to_string(getpid() + 1);
    std::string program = ZE_RENDERER_STUB;
    char* arguments[] = {program.data(), parent.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments, environ), 0);
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    ASSERT_GE(pidFd, 0);
    const int status = EndStatus(pid, pidFd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == renderer::kExitParentGone) << status;
    close(pidFd);
}

// Letting a client go returns while its reader is still held inside the
// owner's wake, before the renderer is ended: the reader ends and reaps it
// afterwards, on its own.
TEST(RendererClient, LettingAClientGoDoesNotWaitForItsRenderer) {
    Setting program("ZE_HTML_RENDERER", ZE_RENDERER_STUB);
    struct Hold {
        std::promise<void> entered;
        std::promise<void> release;
        std::atomic<bool> returned{false};
        std::atomic<bool> first{true};
    };
    const auto hold = std::make_shared<Hold>();
    auto client = std::make_unique<renderer::Client>(renderer::Settings::FromEnvironment(), [hold] {
        if (!hold->first.exchange(false))
            return;
        hold->entered.set_value();
        (void)hold->release.get_future().wait_for(kSettleBound);
        hold->returned = true;
    });
    std::string reason;
    ASSERT_TRUE(client->Start(&reason)) << reason;
    const pid_t pid = client->Pid();
    client->Send(renderer::EncodeLoad(100, "http://h/", "<p>page</p>"),
                 {renderer::Kind::kLaidOut, 0, 0, 600000, 600000, "lay the page out"});
    ASSERT_EQ(hold->entered.get_future().wait_for(kSettleBound), std::future_status::ready);

    client.reset();
    EXPECT_FALSE(hold->returned) << "the client waited for its reader";
    siginfo_t state{};
    EXPECT_EQ(waitid(P_PID, static_cast<id_t>(pid), &state, WEXITED | WNOHANG | WNOWAIT), 0);
    EXPECT_EQ(state.si_pid, 0) << "the renderer was ended on the owner's thread";

    hold->release.set_value();
    EXPECT_TRUE(GroupEnds(pid));
    const auto until = std::chrono::steady_clock::now() + kSettleBound;
    while (waitid(P_PID, static_cast<id_t>(pid), &state, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(errno, ECHILD) << "the reader reaps the renderer";
}

// A cap or deadline setting that is no plain positive number keeps its
// default: "-1" would otherwise wrap to no cap at all.
TEST(RendererSettings, SettingsThatAreNoPlainNumbersKeepTheDefaults) {
    const renderer::Settings defaults;
    for (const char* text : {"-1", " 5", "5k", "0", "18446744073709551616"}) {
        Setting cap("ZE_HTML_RENDERER_MEMORY_CAP", text);
        Setting load("ZE_HTML_LOAD_DEADLINE_MS", text);
        Setting backstop("ZE_HTML_PAINT_BACKSTOP_MS", text);
        const renderer::Settings read = renderer::Settings::FromEnvironment();
        EXPECT_EQ(read.memoryCap, defaults.memoryCap) << text;
        EXPECT_EQ(read.loadDeadlineMs, defaults.loadDeadlineMs) << text;
        EXPECT_EQ(read.paintBackstopMs, defaults.paintBackstopMs) << text;
    }
    Setting cap("ZE_HTML_RENDERER_MEMORY_CAP", "268435456");
    EXPECT_EQ(renderer::Settings::FromEnvironment().memoryCap, 268435456u);
}

}  // namespace
}  // namespace osl
