// The browser control: a navigation asks the site first (and a cancel keeps
// the page), the page and the resources it names come through the site,
// taps on links of the followed schemes navigate, the window refuses to
// close when the site says so, and the page scrolls within its height.
// The page is laid out and painted by the renderer process: each step waits
// until the renderer has answered.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "osl/activex/html_browser.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/scroll.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

// After the platform's headers (see the file).
#include "captured_standard_error.h"
#include "image_samples.h"
#include "protocol/renderer_protocol_internal.h"

namespace osl {
namespace {

const bool kHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

class RecordingSite : public HtmlBrowserSite {
public:
    bool BeforeNavigate(const std::string& url, const std::string& frame) override {
        trail.push_back("before " + url + " [" + frame + "]");
        return cancel;
    }
    void NavigateComplete(const std::string& url) override { trail.push_back("complete " + url); }
    bool WindowClosing(bool isChild) override {
        trail.push_back(isChild ? "closing child" : "closing");
        return refuseClose;
    }
    void Fetch(const std::string& url, HtmlFetch kind, std::uint64_t replyCap) override {
        fetched.push_back(url);
        if (kind == HtmlFetch::kPage) {
            pages.push_back(url);
            posts.push_back(browser != nullptr ? browser->PendingPost() : std::string());
        } else
            out.emplace_back(url, replyCap);
        if (kind == HtmlFetch::kResource && failResourcesOf != nullptr)
            failResourcesOf->FetchFailed(url, false, 0);
    }
    std::string DecodePage(const std::string& bytes) override { return bytes; }
    void PageFailed(const std::string& url, const std::string& reason) override {
        failed.push_back(url);
        reasons.push_back(reason);
    }
    void RendererBusy(bool busy) override { busyNow = busy; }

    bool cancel = false;
    bool busyNow = false;
    std::vector<std::string> failed;
    std::vector<std::string> reasons;
    bool refuseClose = true;
    std::vector<std::string> trail;
    std::vector<std::string> fetched;
    std::vector<std::string> pages;
    // Each page's posted body (empty for a GET), when browser is set.
    std::vector<std::string> posts;
    const HtmlBrowser* browser = nullptr;
    // Resource fetches not answered yet, with their caps.
    std::vector<std::pair<std::string, std::uint64_t>> out;
    // When set, every resource fetch fails at once.
    HtmlBrowser* failResourcesOf = nullptr;
};

// A bound for the tests' waits, far past any renderer's answer; no timing.
constexpr auto kSettleBound = std::chrono::seconds(30);

bool SettleBrowser(const HtmlBrowser& browser) {
    const auto until = std::chrono::steady_clock::now() + kSettleBound;
    MSG msg;
    do {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        if (!browser.Busy())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

LPARAM Point(int x, int y) {
    return static_cast<LPARAM>((y << 16) | (x & 0xFFFF));
}

class HtmlBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASS existing;
        if (!GetClassInfo(nullptr, u"BrowserTestParent", &existing)) {
            WNDCLASS wc;
            wc.lpfnWndProc = &DefWindowProc;
            wc.lpszClassName = u"BrowserTestParent";
            RegisterClass(&wc);
        }
        parent = CreateWindowEx(0, u"BrowserTestParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(browser.Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 120}, parent, 5), nullptr);
    }
    void TearDown() override { DestroyWindow(parent); }
    // Navigates to url and answers the fetch with page.
    void Show(const std::string& url, const std::string& page) {
        ASSERT_TRUE(browser.Navigate(url));
        browser.Deliver(url, page);
        Settle();
    }
    void Tap(int x, int y) {
        SendMessage(browser.Handle(), WM_LBUTTONDOWN, 0, Point(x, y));
        SendMessage(browser.Handle(), WM_LBUTTONUP, 0, Point(x, y));
        Settle();
    }
    // Keys pressed and text typed (UTF-16 units as the window gets them),
    // each taken by the renderer before the next.
    void Keys(std::initializer_list<int> keys) {
        for (int key : keys) {
            SendMessage(browser.Handle(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
            Settle();
        }
    }
    void Type(std::u16string_view text) {
        for (char16_t unit : text)
            SendMessage(browser.Handle(), WM_CHAR, unit, 0);
        Settle();
    }
    // The last page fetched and its post body.
    std::string LastPage() const { return site.pages.empty() ? std::string() : site.pages.back(); }
    std::string LastPost() const { return site.posts.empty() ? std::string() : site.posts.back(); }
    bool TabStaysInThePage() const {
        return (SendMessage(browser.Handle(), WM_GETDLGCODE, VK_TAB, 0) & DLGC_WANTTAB) != 0;
    }
    // Takes the window's messages until the renderer has nothing in hand.
    void Settle() { ASSERT_TRUE(SettleBrowser(browser)); }

    HWND parent = nullptr;
    RecordingSite site;
    HtmlBrowser browser{site};
};

// A page whose fields the form tests fill in.
class HtmlBrowserFormTest : public HtmlBrowserTest {
protected:
    void SetUp() override {
        HtmlBrowserTest::SetUp();
        site.browser = &browser;
    }
};

TEST_F(HtmlBrowserTest, NavigationAsksFirstThenFetchesAndCompletes) {
    Show("http://h/a.html", "<html><body><p>one</p></body></html>");
    EXPECT_EQ(site.trail, (std::vector<std::string>{"before http://h/a.html []", "complete http://h/a.html"}));
    EXPECT_EQ(site.fetched, std::vector<std::string>{"http://h/a.html"});
    EXPECT_EQ(browser.PageUrl(), "http://h/a.html");

    site.cancel = true;
    EXPECT_FALSE(browser.Navigate("http://h/b.html"));
    browser.Deliver("http://h/b.html", "<p>never asked for</p>");
    EXPECT_EQ(browser.PageUrl(), "http://h/a.html") << "a cancelled navigation keeps the page";
    EXPECT_EQ(site.fetched.size(), 1u);
}

TEST_F(HtmlBrowserTest, ResourcesOfThePageComeThroughTheSite) {
    Show("http://h/dir/page.html",
         "<html><head><link rel=\"stylesheet\" href=\"s.css\"></head>"
         "<body><img src=\"/p.png\" width=\"10\" height=\"10\"><img src=\"javascript:x\"></body></html>");
    const std::vector<std::string> expected{"http://h/dir/page.html", "http://h/dir/s.css", "http://h/p.png"};
    std::vector<std::string> fetched = site.fetched;
    std::sort(fetched.begin() + 1, fetched.end());
    EXPECT_EQ(fetched, expected);
    // A resource nobody asked for is dropped; one asked for joins the page
    // and is not fetched again.
    browser.Deliver("http://h/other.css", "body{}");
    browser.Deliver("http://h/dir/s.css", "p { margin: 0 }");
    Settle();
    EXPECT_EQ(site.fetched.size(), expected.size());
}

TEST_F(HtmlBrowserTest, APageLoadsResourcesOnlyFromAddressesOfItsKind) {
    const std::string hostile =
        "<html><head><link rel=\"stylesheet\" href=\"file:///etc/passwd\"><style>@import url(file:///i.css);"
        "@import url(https://s/i.css);</style></head><body style=\"background:url(FILE:///bg.png)\">"
        "<img src=\"file:///registry.txt\"><img src=\"local.png\"><img src=\"https://s/p.png\">"
        "<img src=\"loop://x/p.png\"><img src=\"ftp://s/p.png\"></body></html>";
    struct Case {
        const char* page;
        std::vector<std::string> resources;
    } cases[] = {
        {"http://h/a.html", {"http://h/local.png", "https://s/i.css", "https://s/p.png"}},
        {"https://h/a.html", {"https://h/local.png", "https://s/i.css", "https://s/p.png"}},
        {"file:///pages/a.html",
         {"file:///bg.png", "file:///etc/passwd", "file:///i.css", "file:///pages/local.png", "file:///registry.txt"}},
        {"loop://pages/a.html", {}},
    };
    // Each fails at once, so that all are asked for.
    site.failResourcesOf = &browser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        site.fetched.clear();
        site.pages.clear();
        Show(c.page, hostile);
        std::vector<std::string> resources(site.fetched.begin() + 1, site.fetched.end());
        std::sort(resources.begin(), resources.end());
        EXPECT_EQ(resources, c.resources);
        EXPECT_EQ(site.pages, std::vector<std::string>{c.page}) << "only the page is fetched as a page";
    }
    EXPECT_TRUE(HtmlBrowser::MayLoad("HTTPS://h/", "http://x/"));
    EXPECT_FALSE(HtmlBrowser::MayLoad("http://h/", "file:///x"));
    EXPECT_FALSE(HtmlBrowser::MayLoad("file:///a", "https://x/"));
    EXPECT_FALSE(HtmlBrowser::MayLoad("no-scheme", "no-scheme"));
}

// A page from the network leads only to the network: no link of it opens
// the device's files, however the address is written; a page from a file
// may lead to files and to the network.
TEST_F(HtmlBrowserTest, TapsOnLinksNavigateWhereThePageMayLead) {
    struct Case {
        const char* page;
        const char* href;
        const char* follows;  // the address navigated to, or null
    } cases[] = {
        {"http://h/a.html", "next.html", "http://h/next.html"},
        {"http://h/a.html", " https://s/x ", "https://s/x"},
        {"http://h/a.html", "file:///secret.txt", nullptr},
        {"https://h/a.html", "FILE:///secret.txt", nullptr},
        {"http://h/a.html", "file:secret.txt", nullptr},
        // Read as browsers read them, these are network addresses.
        {"http://h/a.html", "http:\\\\secret.txt", "http://secret.txt/"},
        {"http://h/a.html", "http:secret.txt", "http://h/secret.txt"},
        {"http://h/a.html", "loop://pages/x.html", nullptr},
        {"http://h/a.html", "mailto:a@b", nullptr},
        {"http://h/a.html", "javascript:alert(1)", nullptr},
        {"file:///data/a.html", "x.html", "file:///data/x.html"},
        {"file:///data/a.html", "http://h/x.html", "http://h/x.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " -> " + c.href);
        Show(c.page, std::string("<html><body style=\"margin:0\"><a href=\"") + c.href +
                         "\" style=\"display:block;height:40px\">link</a></body></html>");
        site.trail.clear();
        site.pages.clear();
        Tap(5, 10);
        EXPECT_FALSE(browser.ShowsFailure());
        if (c.follows == nullptr) {
            EXPECT_TRUE(site.trail.empty());
            EXPECT_TRUE(site.pages.empty());
        } else {
            ASSERT_FALSE(site.trail.empty());
            EXPECT_EQ(site.trail[0], std::string("before ") + c.follows + " []");
            EXPECT_EQ(site.pages, std::vector<std::string>{c.follows});
        }
    }
    EXPECT_TRUE(HtmlBrowser::Followable("HTTP://X"));
    EXPECT_FALSE(HtmlBrowser::Followable("ftp://x"));
    EXPECT_FALSE(HtmlBrowser::Followable("no-scheme"));
    EXPECT_TRUE(HtmlBrowser::MayOpen("HTTPS://h/", "http://x/"));
    EXPECT_FALSE(HtmlBrowser::MayOpen("http://h/", "file:///x"));
    EXPECT_TRUE(HtmlBrowser::MayOpen("file:///a", "FILE:///b"));
}

// The control follows neither a page's refresh nor its forms: an http
// page that redirects to a device file or submits a form to one leads
// nowhere.
TEST_F(HtmlBrowserTest, NoRedirectOrFormOfAnHttpPageLeadsToAFile) {
    Show("http://h/a.html",
         "<html><head><meta http-equiv=\"refresh\" content=\"0; url=file:///secret.txt\"></head>"
         "<body style=\"margin:0\"><form action=\"file:///secret.txt\" method=\"get\">"
         "<input type=\"submit\" value=\"Send\" style=\"display:block;height:40px\"></form></body></html>");
    site.trail.clear();
    site.pages.clear();
    Tap(5, 10);
    EXPECT_TRUE(site.trail.empty());
    EXPECT_TRUE(site.pages.empty());
    EXPECT_FALSE(browser.ShowsFailure());
}

// What a fetched style sheet names is fetched in turn, resolved against the
// sheet: the renderer's wishes are what the page and its sheets name.
TEST_F(HtmlBrowserTest, AStyleSheetsOwnReferencesAreFetchedOnceItArrived) {
    Show("http://h/site/p.html",
         "<html><head><link rel=stylesheet href=\" css/s.css \"></head><body><p>x</p></body></html>");
    ASSERT_EQ(site.out.size(), 1u);
    EXPECT_EQ(site.out[0].first, "http://h/site/css/s.css");
    site.out.clear();
    browser.Deliver("http://h/site/css/s.css", "@import 'more.css'; p { background: url( \"../img/bg.png\" ) }");
    Settle();
    std::vector<std::string> asked;
    for (const auto& [url, cap] : site.out)
        asked.push_back(url);
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"http://h/site/css/more.css", "http://h/site/img/bg.png"}));
    EXPECT_FALSE(browser.ShowsFailure());
    EXPECT_TRUE(site.failed.empty());
}

// Another site's style sheet reaches the renderer only when it is served
// as one (or untyped and no document by its first bytes); otherwise the
// page gets it empty, and the debug output says which and why. The page's
// own site's resources are handed over as they come.
TEST_F(HtmlBrowserTest, AnotherSitesSheetReachesThePageOnlyAsASheet) {
    const struct DebugOutput {
        DebugOutput() { setenv("ZE_DEBUG", "1", 1); }
        ~DebugOutput() { unsetenv("ZE_DEBUG"); }
    } debug;
    const struct {
        const char* sheet;
        const char* type;
        const char* body;
        bool applies;
    } cases[] = {
        {"http://h/own.css", "text/html", "p { height: 300px }", true},
        {"http://other/s.css", "text/css; charset=utf-8", "p { height: 300px }", true},
        {"http://other/s.css", "", "p { height: 300px }", true},
        {"http://other/s.css", "text/plain", "p { height: 300px }", false},
        {"http://other/secret.html", "text/html", "<html><body>{}p { height: 300px }</body></html>", false},
        {"http://other/secret.html", "", "<html><body>{}p { height: 300px }</body></html>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " as " + c.type);
        const CapturedStandardError output;
        Show("http://h/p.html", std::string("<html><head><link rel=stylesheet href=\"") + c.sheet +
                                    "\"></head><body style=\"margin:0\"><p>x</p></body></html>");
        ASSERT_EQ(site.out.size(), 1u);
        site.out.clear();
        browser.Deliver(c.sheet, c.body, c.type);
        Settle();
        EXPECT_EQ(browser.ContentHeight() >= 300, c.applies) << browser.ContentHeight();
        const bool logged =
            output.Text().find(std::string("resource ") + c.sheet +
                               " of another site reaches the page as an empty resource") != std::string::npos;
        EXPECT_EQ(logged, !c.applies) << output.Text();
    }
}

TEST_F(HtmlBrowserTest, CloseIsRefusedWhenTheSiteSaysSo) {
    SendMessage(browser.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(browser.Handle()));
    EXPECT_EQ(site.trail, std::vector<std::string>{"closing"});
}

TEST_F(HtmlBrowserTest, PageScrollsWithinItsHeight) {
    Show("http://h/long.html", "<html><body style=\"margin:0\"><div style=\"height:1000px\">tall</div></body></html>");
    EXPECT_EQ(browser.ScrollY(), 0);
    SendMessage(browser.Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_GT(browser.ScrollY(), 0);
    SendMessage(browser.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(browser.ScrollY(), browser.ContentHeight() - 120);
    browser.ScrollTo(-50);
    EXPECT_EQ(browser.ScrollY(), 0);
    // A new page starts at the top.
    browser.ScrollTo(300);
    Show("http://h/short.html", "<p>x</p>");
    EXPECT_EQ(browser.ScrollY(), 0);
}

// The keys of a keypad scroll the page: each key of the table from where
// the page was, and the window asks its dialog for the arrows.
TEST_F(HtmlBrowserTest, KeysScrollThePage) {
    Show("http://h/long.html", "<html><body style=\"margin:0\"><div style=\"height:1000px\">tall</div></body></html>");
    const int bottom = browser.ContentHeight() - 120;
    const int page = 120 - 16;
    struct Case {
        int key;
        int from;
        int to;
    } cases[] = {
        {VK_DOWN, 0, 16},
        {VK_UP, 100, 84},
        {VK_UP, 0, 0},
        {VK_NEXT, 0, page},
        {VK_PRIOR, 300, 300 - page},
        {VK_END, 0, bottom},
        {VK_HOME, 500, 0},
        {VK_SPACE, 0, page},
        {VK_DOWN, bottom, bottom},
        {'A', 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        browser.ScrollTo(c.from);
        SendMessage(browser.Handle(), WM_KEYDOWN, static_cast<WPARAM>(c.key), 0);
        EXPECT_EQ(browser.ScrollY(), c.to);
    }
    EXPECT_NE(SendMessage(browser.Handle(), WM_GETDLGCODE, VK_DOWN, 0) & DLGC_WANTARROWS, 0);
}

// Style values that make the page taller or wider than a reply may say:
// the page shows (as far as a reply reaches) and scrolls to its end.
TEST_F(HtmlBrowserTest, PagesOfExtremeSizesShow) {
    for (const char* page :
         {"<p>top</p><p style=\"line-height:100000000\">y</p>", "<p>top</p><p style=\"font-size:1000000px\">y</p>",
          "<p>top</p><div style=\"width:2000000000px;height:2000000000px\">wide</div>"}) {
        SCOPED_TRACE(page);
        site.failed.clear();
        Show("http://h/extreme.html", page);
        EXPECT_FALSE(browser.ShowsFailure());
        EXPECT_TRUE(site.failed.empty());
        EXPECT_GT(browser.ContentHeight(), 1'000'000);
        EXPECT_LE(browser.ContentHeight(), renderer::kMaxScroll);
        SendMessage(browser.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
        Settle();
        EXPECT_EQ(browser.ScrollY(), browser.ContentHeight() - 120);
        EXPECT_FALSE(browser.ShowsFailure());
    }
}

TEST_F(HtmlBrowserTest, ResizingLaysThePageOutAgain) {
    Show("http://h/w.html", "<html><body><p>" + std::string(400, 'w') + " word word word word word</p></body></html>");
    const int narrowHeight = browser.ContentHeight();
    MoveWindow(browser.Handle(), 0, 0, 300, 120, TRUE);
    Settle();
    EXPECT_LE(browser.ContentHeight(), narrowHeight);
    EXPECT_GE(browser.ContentWidth(), 1);
}

std::string Png(int width, int height) {
    const image_samples::Bytes bytes = image_samples::EncodePng(image_samples::Solid(width, height, 0xFF00FF00), false);
    return std::string(bytes.begin(), bytes.end());
}

// Resources that arrive together cost the page one layout, made when the
// window next takes its messages (or paints): pictures lay it out again and
// a style sheet styles it again.
TEST_F(HtmlBrowserTest, ArrivedResourcesShowTogetherOnceTaken) {
    Show("http://h/p.html",
         "<html><head><link rel=stylesheet href=s.css></head><body style='margin:0'>"
         "<img src=a.png><img src=b.png><div class=tall></div></body></html>");
    const int before = browser.ContentHeight();
    browser.Deliver("http://h/a.png", Png(10, 60));
    browser.Deliver("http://h/b.png", Png(10, 80));
    browser.Deliver("http://h/s.css", ".tall { height: 500px }");
    EXPECT_EQ(browser.ContentHeight(), before) << "nothing is laid out while they arrive";
    Settle();
    EXPECT_GE(browser.ContentHeight(), 580);

    browser.Deliver("http://h/other.png", Png(10, 900));
    Settle();
    EXPECT_LT(browser.ContentHeight(), 900) << "a resource nobody asked for is dropped";
}

// Replies a site wrote into shared memory on their fetches' threads join
// the page as replies handed over as bytes do, each as it is; both kinds
// may wait together.
TEST_F(HtmlBrowserTest, RepliesWrittenOnTheirFetchesThreadsShowAsTheyAre) {
    Show("http://h/p.html",
         "<html><head><link rel=stylesheet href=s.css></head><body style='margin:0'>"
         "<img src=a.png><img src=b.png><div class=tall></div></body></html>");
    const int before = browser.ContentHeight();
    browser.DeliverFile("http://h/a.png", HtmlReplyFile::Write(Png(10, 60)));
    browser.Deliver("http://h/s.css", ".tall { height: 500px }");
    browser.DeliverFile("http://h/b.png", HtmlReplyFile::Write(Png(10, 80)));
    EXPECT_EQ(browser.ContentHeight(), before) << "nothing is laid out while they arrive";
    Settle();
    EXPECT_GE(browser.ContentHeight(), 580);

    browser.DeliverFile("http://h/other.png", HtmlReplyFile::Write(Png(10, 900)));
    Settle();
    EXPECT_LT(browser.ContentHeight(), 900) << "a resource nobody asked for is dropped";
}

// The page's resource budget for the tests of one scope: fetches at once,
// bytes held at once and bytes of the whole page.
class ResourceBudgetSettings {
public:
    ResourceBudgetSettings(const char* atOnce, const char* held, const char* page) {
        setenv("ZE_HTML_FETCHES_AT_ONCE", atOnce, 1);
        setenv("ZE_HTML_RESOURCE_HELD_BYTES", held, 1);
        setenv("ZE_HTML_PAGE_RESOURCE_BYTES", page, 1);
    }
    ~ResourceBudgetSettings() {
        for (const char* name :
             {"ZE_HTML_FETCHES_AT_ONCE", "ZE_HTML_RESOURCE_HELD_BYTES", "ZE_HTML_PAGE_RESOURCE_BYTES"})
            unsetenv(name);
    }
    ResourceBudgetSettings(const ResourceBudgetSettings&) = delete;
    ResourceBudgetSettings& operator=(const ResourceBudgetSettings&) = delete;
};

// A page of six small pictures, a.png to f.png.
std::string SixPictures() {
    std::string page = "<html><body>";
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        page += std::string("<img src=") + name + ".png width=4 height=4>";
    return page + "</body></html>";
}

// Two fetches at once, 8000 bytes held (a first fetch's share is 4000) and
// 10000 for the page; every resource has 5000 bytes and the site answers
// as a transport does: a reply past its cap fails. Each first fetch fails;
// a second, alone, has all the page may still take; the page's total
// reached, the rest are not fetched again and show as missing.
TEST_F(HtmlBrowserTest, ResourcesAreFetchedAFewAtATimeWithinThePagesBudget) {
    const ResourceBudgetSettings settings("2", "8000", "10000");
    Show("http://h/many.html", SixPictures());

    std::vector<std::pair<std::string, std::uint64_t>> asked;
    std::size_t mostOut = 0;
    std::size_t answered = 0;
    while (!site.out.empty() && answered < 100) {
        mostOut = std::max(mostOut, site.out.size());
        const auto [url, cap] = site.out.front();
        site.out.erase(site.out.begin());
        asked.emplace_back(url.substr(9), cap);
        ++answered;
        if (cap < 5000)
            browser.FetchFailed(url, true, 0);
        else
            browser.Deliver(url, std::string(5000, 'x'));
        Settle();
    }
    const std::vector<std::pair<std::string, std::uint64_t>> expected{
        {"a.png", 4000}, {"b.png", 4000}, {"c.png", 4000}, {"d.png", 4000},
        {"e.png", 4000}, {"f.png", 4000}, {"a.png", 8000}, {"b.png", 5000},
    };
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(mostOut, 2u);
    EXPECT_FALSE(browser.ShowsFailure());
}

// Replies read past their caps spend the page's total: the resources still
// waiting are left out, and the browser tells its site it has nothing more
// in hand (the form would otherwise wait on the page for ever).
TEST_F(HtmlBrowserTest, APageWhoseTotalIsSpentTellsItsSiteItIsDone) {
    const ResourceBudgetSettings settings("2", "8000", "10000");
    Show("http://h/many.html", SixPictures());

    std::size_t answered = 0;
    while (!site.out.empty() && answered < 100) {
        const auto [url, cap] = site.out.front();
        site.out.erase(site.out.begin());
        ++answered;
        browser.FetchFailed(url, true, cap + 1);
        Settle();
    }
    EXPECT_EQ(answered, 3u);
    EXPECT_FALSE(browser.Busy());
    EXPECT_FALSE(site.busyNow);
}

// Whether the process has ended (gone, or a zombie not yet reaped).
bool ProcessEnded(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return true;
    const std::size_t nameEnd = text.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < text.size() && text[nameEnd + 2] == 'Z';
}

bool ProcessEnds(int pid) {
    const auto until = std::chrono::steady_clock::now() + kSettleBound;
    while (!ProcessEnded(pid)) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A renderer serves the pages of one site (scheme and registrable domain):
// a page of another site, a device file's page after a web page, or a page
// of no site at all gets a new renderer, and the old one ends.
TEST_F(HtmlBrowserTest, ARendererServesThePagesOfOneSiteOnly) {
    const struct {
        const char* url;
        bool sameRenderer;  // as the page before
    } steps[] = {
        {"http://a.example/1.html", false},
        {"http://www.a.example:8080/2.html", true},
        {"http://b.example/3.html", false},
        {"https://b.example/4.html", false},
        {"https://x.b.example/5.html", true},
        {"http://x.a.co.uk/6.html", false},
        {"http://y.a.co.uk/7.html", true},
        {"http://b.co.uk/8.html", false},
        {"http://127.0.0.1/9.html", false},
        {"http://127.0.0.2/10.html", false},
        {"file:///data/a.html", false},
        {"file:///data/b.html", true},
        {"about:blank", false},
        {"about:blank", false},
        {"http://a.example/11.html", false},
    };
    int before = -1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.url);
        Show(step.url, "<p>page</p>");
        const int now = browser.RendererProcess();
        ASSERT_GT(now, 0);
        EXPECT_FALSE(browser.ShowsFailure());
        if (step.sameRenderer) {
            EXPECT_EQ(now, before);
        } else {
            EXPECT_NE(now, before);
            if (before > 0) {
                EXPECT_TRUE(ProcessEnds(before)) << "the last site's renderer ends";
            }
        }
        before = now;
    }
}

// How many times the renderer says it laid the page at url out.
int LayoutsSaid(const std::string& output, const std::string& url) {
    const std::string mark = "HTML renderer: " + url + " laid out ";
    const std::size_t last = output.rfind(mark);
    return last == std::string::npos ? 0 : std::atoi(output.c_str() + last + mark.size());
}

// A page is laid out again only for what changes a box: pictures that come
// to nothing (bytes that are no picture, fetches that fail) leave it as it
// was, and pictures that end together join one layout.
TEST_F(HtmlBrowserTest, OnlyResourcesThatChangeABoxLayThePageOutAgain) {
    // The renderer (started for the first page) says what it does.
    const struct DebugOutput {
        DebugOutput() { setenv("ZE_DEBUG", "1", 1); }
        ~DebugOutput() { unsetenv("ZE_DEBUG"); }
    } debug;
    const CapturedStandardError output;
    std::string page = "<html><body>";
    for (const char* name : {"b0", "b1", "b2", "m0", "m1", "g0", "g1", "g2"})
        page += std::string("<img src=\"") + name + ".png\">";
    Show("http://h/pics.html", page + "</body></html>");
    EXPECT_EQ(LayoutsSaid(output.Text(), "http://h/pics.html"), 1);

    std::vector<std::string> good;
    for (std::size_t answered = 0; !site.out.empty() && answered < 16; ++answered) {
        const std::string url = site.out.front().first;
        site.out.erase(site.out.begin());
        if (url.find("/g") != std::string::npos) {
            good.push_back(url);
        } else {
            if (url.find("/b") != std::string::npos)
                browser.Deliver(url, "not a picture");
            else
                browser.FetchFailed(url, false, 0);
        }
        // Fetches waiting for room start as these end.
        Settle();
    }
    EXPECT_EQ(LayoutsSaid(output.Text(), "http://h/pics.html"), 1) << output.Text();
    ASSERT_EQ(good.size(), 3u);
    for (const std::string& url : good)
        browser.Deliver(url, Png(10, 40));
    Settle();
    EXPECT_EQ(LayoutsSaid(output.Text(), "http://h/pics.html"), 2) << output.Text();
    EXPECT_GE(browser.ContentHeight(), 40);
}

}  // namespace
}  // namespace osl

namespace osl {
namespace {

// Tab moves through links and fields in document order, Return follows the
// focused link; past the last the dialog gets Tab back.
TEST_F(HtmlBrowserFormTest, TabMovesThroughLinksAndFieldsAndReturnFollowsALink) {
    Show("http://h/a.html",
         "<html><body style=\"margin:0\"><a href=\"one.html\">one</a> <input name=\"q\">"
         "<div style=\"height:600px\"></div><a href=\" two.html \">two</a></body></html>");
    EXPECT_TRUE(TabStaysInThePage());
    Keys({VK_TAB, VK_TAB, VK_TAB});
    EXPECT_GT(browser.ScrollY(), 0) << "the focused link far down shows";
    EXPECT_FALSE(TabStaysInThePage()) << "the last stop lets Tab leave the page";
    site.trail.clear();
    Keys({VK_RETURN});
    ASSERT_FALSE(site.trail.empty());
    EXPECT_EQ(site.trail[0], "before http://h/two.html []");
    EXPECT_EQ(LastPage(), "http://h/two.html");
    EXPECT_EQ(LastPost(), "");
    EXPECT_FALSE(browser.ShowsFailure());
    // A form hands its focused control Tab first: past the last stop the
    // page leaves it to the form.
    MSG tab;
    tab.hwnd = browser.Handle();
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    EXPECT_EQ(SendMessage(browser.Handle(), WM_FORWARDMSG, 0, reinterpret_cast<LPARAM>(&tab)), 0);
    // The window loses the focus: Tab into it starts at the first stop.
    SendMessage(browser.Handle(), WM_KILLFOCUS, 0, 0);
    Settle();
    EXPECT_TRUE(TabStaysInThePage());
    site.trail.clear();
    EXPECT_EQ(SendMessage(browser.Handle(), WM_FORWARDMSG, 0, reinterpret_cast<LPARAM>(&tab)), 1);
    Settle();
    Keys({VK_RETURN});
    ASSERT_FALSE(site.trail.empty());
    EXPECT_EQ(site.trail[0], "before http://h/one.html []");
}

// A log-in page filled in by keys posts its fields in order, the default
// button with them; Return in a field submits as the button does.
TEST_F(HtmlBrowserFormTest, ALogInPageFilledInByKeysPostsItsData) {
    Show("http://h/site/a.html",
         "<html><body><form action=\"/login?from=page\" method=\"POST\">"
         "<input name=\"user\" size=\"8\"><input type=\"password\" name=\"pass\" maxlength=\"9\">"
         "<input type=\"submit\" name=\"go\" value=\"Log in\"></form></body></html>");
    Keys({VK_TAB});
    Type(u"ann");
    Keys({VK_TAB});
    Type(u"s&cret x\u00FC12345");
    Keys({VK_LEFT, VK_BACK, VK_RETURN});
    EXPECT_EQ(LastPage(), "http://h/login?from=page");
    // Nine characters at most; the one before the last deleted.
    EXPECT_EQ(LastPost(), "user=ann&pass=s%26cret+%C3%BC&go=Log+in");
}

// A search form's GET replaces the action's query and fragment with its
// data; a tap on the button submits it too.
TEST_F(HtmlBrowserFormTest, ASearchFormSubmitsItsQueryByGet) {
    Show("http://h/a.html",
         "<html><body style=\"margin:0\"><form action=\"find?old=1#top\">"
         "<input name=\"q\" style=\"display:block;height:30px\">"
         "<input type=\"submit\" style=\"display:block;height:30px;width:80px\"></form></body></html>");
    Tap(10, 10);
    Type(u"a b/\uD55C");
    Tap(10, 45);
    EXPECT_EQ(LastPage(), "http://h/find?q=a+b%2F%ED%95%9C");
    EXPECT_EQ(LastPost(), "");
}

// Check boxes, a radio group, a drop-down list and a text area submit what
// the user chose; reset puts the page's values back; fields without a name
// or disabled send nothing.
TEST_F(HtmlBrowserFormTest, ChoicesSubmitWhatTheUserChoseAndResetRestores) {
    Show("http://h/a.html",
         "<html><body style=\"margin:0\"><form action=\"send\">"
         "<select name=\"s\" style=\"display:block;height:20px;width:120px\">"
         "<option>one<option value=\"2\" selected>two<option>three &amp; more</select>"
         "<input type=\"checkbox\" name=\"a\" checked><input type=\"checkbox\" name=\"b\" value=\"yes\">"
         "<input type=\"radio\" name=\"r\" value=\"x\" checked><input type=\"radio\" name=\"r\" value=\"y\">"
         "<textarea name=\"t\">first</textarea><input type=\"hidden\" name=\"h\" value=\"kept\">"
         "<input name=\"off\" value=\"no\" disabled><input value=\"nameless\">"
         "<input type=\"reset\"><input type=\"submit\" name=\"go\" value=\"Send\"></form></body></html>");
    const std::string initial = "http://h/send?s=2&a=on&r=x&t=first&h=kept&go=Send";
    // The list: opened by a tap, an option tapped; then by keys.
    Tap(10, 10);
    Tap(10, 20 + 2 * 19 + 10);
    // a off, b on, the second radio button, a line more.
    Keys({VK_TAB, VK_SPACE, VK_TAB, VK_SPACE, VK_TAB, VK_TAB, VK_SPACE, VK_TAB, VK_END, VK_RETURN});
    Type(u"line");
    // Past the nameless field and reset to the button.
    Keys({VK_TAB, VK_TAB, VK_TAB, VK_RETURN});
    EXPECT_EQ(LastPage(), "http://h/send?s=three+%26+more&b=yes&r=y&t=first%0D%0Aline&h=kept&go=Send");
    // Out of the page and round to reset, then the button.
    Keys({VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_RETURN, VK_TAB, VK_RETURN});
    EXPECT_EQ(LastPage(), initial);
}

// A before-navigate handler that cancels a submission keeps the page and
// what was typed into it.
TEST_F(HtmlBrowserFormTest, ACancelledSubmissionKeepsThePage) {
    Show("http://h/a.html", "<html><body><form method=\"post\"><input name=\"q\"></form></body></html>");
    Keys({VK_TAB});
    Type(u"kept");
    site.cancel = true;
    site.pages.clear();
    Keys({VK_RETURN});
    EXPECT_TRUE(site.pages.empty());
    EXPECT_EQ(browser.PageUrl(), "http://h/a.html");
    site.cancel = false;
    Keys({VK_RETURN});
    EXPECT_EQ(LastPage(), "http://h/a.html") << "a form without an action goes to its page";
    EXPECT_EQ(LastPost(), "q=kept");
}

}  // namespace
}  // namespace osl
