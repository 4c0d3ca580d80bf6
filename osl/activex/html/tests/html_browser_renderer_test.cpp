// The browser control over a renderer that fails: one that hangs past the
// deadline, crashes, asks for more memory than its cap, paints outside its
// picture, announces a reply of gigabytes, names a link that is not UTF-8,
// closes its socket and lives on, or is ended from outside. Each leaves
// the page's message in the window, tells the site of the page's failure
// once (with the reason), and the next page shows through a new renderer.
// Pages that make the layout engine take far too long end the same way
// within the deadline, the window answering all the while.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "osl/activex/html_browser.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/scroll.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "renderer_client_internal.h"

namespace osl {
namespace {

const bool kHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

// A bound for the waits, far past any deadline of these tests; no timing.
constexpr auto kSettleBound = std::chrono::seconds(60);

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
        parent = CreateWindowEx(0, u"RendererTestParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                nullptr, nullptr, nullptr);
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
    void ExpectFailedOnceThenNextPageShows(const std::string& url, const std::string& reason) {
        EXPECT_TRUE(owned->ShowsFailure());
        EXPECT_EQ(owned->RendererProcess(), -1) << "the renderer is gone";
        EXPECT_FALSE(site.busyNow);
        ASSERT_EQ(site.failed, std::vector<std::string>{url});
        EXPECT_NE(site.reasons[0].find(reason), std::string::npos) << site.reasons[0];
        // Nothing more reaches the site for that page.
        SendMessage(owned->Handle(), WM_SIZE, 0, 0);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(site.failed.size(), 1u);

        unsetenv("ZE_HTML_RENDERER");
        unsetenv("ZE_HTML_LOAD_DEADLINE_MS");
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

TEST_F(HtmlBrowserRendererTest, AFailingRendererLeavesTheMessageAndOneFailure) {
    struct Case {
        const char* mode;
        const char* reason;
        bool needsCap;  // the memory cap holds (not under the address sanitizer)
        const char* deadline = "300";
    } cases[] = {
        {"hang", "took longer than 300 ms to lay the page out", false},
        {"crash", "signal 6", false},
        {"hog", "memory cap of 268435456 bytes", true, "20000"},
        {"silent", "signal 9", false},
        {"rect", "painted outside its picture", false},
        {"huge", "longer than a reply may be", false},
        {"badlink", "link is not UTF-8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        if (c.needsCap && !renderer::kAddressSpaceCapApplies)
            continue;
        Setting program("ZE_HTML_RENDERER", ZE_RENDERER_STUB);
        Setting mode("ZE_RENDERER_STUB_MODE", c.mode);
        Setting deadline("ZE_HTML_LOAD_DEADLINE_MS", c.deadline);
        Setting cap("ZE_HTML_RENDERER_MEMORY_CAP", "268435456");
        Renew();
        const std::string url = std::string("http://h/") + c.mode + ".html";
        Open(url, "<p>page</p>");
        ASSERT_TRUE(Settle());
        if (std::string(c.mode) == "badlink") {
            EXPECT_FALSE(owned->ShowsFailure());
            Tap(5, 5);
            ASSERT_TRUE(Settle());
        }
        ExpectFailedOnceThenNextPageShows(url, c.reason);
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
    const auto until = std::chrono::steady_clock::now() + kSettleBound;
    MSG msg;
    while (!owned->ShowsFailure() && std::chrono::steady_clock::now() < until) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ExpectFailedOnceThenNextPageShows("http://h/a.html", "signal 9");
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
        {"floats", Times(5000, "<div style='float:left;width:7px'>f</div>"), true},
        {"nested-tables", Times(10, "<table><tr><td>") + "<table>" + rows + "</table>" + Times(10, "</td></tr></table>"),
         false},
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
            EXPECT_NE(site.reasons[0].find("took longer than 1500 ms"), std::string::npos) << site.reasons[0];
        } else {
            EXPECT_FALSE(c.tooSlow) << "laid out within the deadline";
            EXPECT_GT(owned->ContentHeight(), 0);
            EXPECT_TRUE(site.failed.empty());
        }
    }
}

// A cap or deadline setting that is no plain positive number keeps its
// default: "-1" would otherwise wrap to no cap at all.
TEST(RendererSettings, SettingsThatAreNoPlainNumbersKeepTheDefaults) {
    const renderer::Settings defaults;
    for (const char* text : {"-1", " 5", "5k", "0", "18446744073709551616"}) {
        Setting cap("ZE_HTML_RENDERER_MEMORY_CAP", text);
        Setting load("ZE_HTML_LOAD_DEADLINE_MS", text);
        const renderer::Settings read = renderer::Settings::FromEnvironment();
        EXPECT_EQ(read.memoryCap, defaults.memoryCap) << text;
        EXPECT_EQ(read.loadDeadlineMs, defaults.loadDeadlineMs) << text;
    }
    Setting cap("ZE_HTML_RENDERER_MEMORY_CAP", "268435456");
    EXPECT_EQ(renderer::Settings::FromEnvironment().memoryCap, 268435456u);
}

}  // namespace
}  // namespace osl
