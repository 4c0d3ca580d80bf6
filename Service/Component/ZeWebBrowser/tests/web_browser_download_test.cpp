// A page still on its way when its browser goes: the reply arrives, and
// only the loader sees it; a browser that stays shows the page. Receivers
// go as their downloads end, whether they arrive or fail. Only the page's
// own failure reaches the form; only the page's request carries the header
// lines, and a resource's reply is bounded by the cap the control gives
// (within the picture file cap), a page's is cut past what the view reads.
// A page the renderer fails on is the form's
// error once, and the next page shows.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "browser_fetch.h"
#include "browser_settle.h"
#include "download_form_test_support.h"
#include "osl/ui/keys.h"
#include "osl/ui/messages.h"
#include "osl/ui/window.h"
#include "web_address.h"
#include "web_browser.h"
#include "ze_adapter_codes.h"
#include "ze_context_codes.h"

namespace {

// Tests serve canned files, start a navigation with Navigate and then pump the loop. Navigate
// returns with the request made and no reply delivered yet, so a test can look at the loader and
// its request terms first, and at what the browser shows only after pumping. What the page asked
// for in its turn is read back with context.Asked.
class WebBrowserDownloadTest : public DownloadFormTest {
protected:
    // properties are set before run, after PageUrl.
    std::unique_ptr<Ze_WebBrowser> Navigate(
        const char16_t* url, std::initializer_list<std::pair<const char16_t*, const char16_t*>> properties = {}) {
        Ze_NamedStrList attrs = Attributes({{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"100"}, {u"Height", u"80"}});
        auto browser = std::make_unique<Ze_WebBrowser>();
        (void)browser->InitObject(&context);
        EXPECT_EQ(browser->SuperCreateComponent(u"web", &attrs, nullptr, 10, 0).GetLastCode(), 0);
        EXPECT_EQ(browser->SetProperty(nullptr, u"PageUrl", nullptr, Ze_Variant(url)).GetLastCode(), 0);
        // These have to be in place when run makes the request: the HeadVal and PostData that
        // tests pass here are already in the loader's terms when Navigate returns.
        for (const auto& [name, value] : properties)
            EXPECT_EQ(browser->SetProperty(nullptr, name, nullptr, Ze_Variant(value)).GetLastCode(), 0);
        Ze_VariantList none;
        EXPECT_EQ(browser->Action(u"run", 3, &none, nullptr).GetLastCode(), 0);
        return browser;
    }
    // The adapter answers the scheme's addresses too, from the same files
    // ("http://pages/x" from "pages/x"): an http page names http resources.
    void ServeScheme(const char16_t* scheme = u"http") {
        Ze_NamedStrList root;
        root.AddStr(Ze_WString(u"Root"), Ze_WString(loop.Canned().string().c_str(), -1, 65001), 0);
        ASSERT_EQ(loop.adapters.CreateProtocol(scheme, u"ZeLoopAdp", u"ZeLoopAdp", &root, nullptr, -1, 0).GetLastCode(),
                  0);
        // Names such as "pages/next.html" lie in this folder, so tests call ServeScheme before
        // they serve one. A second call for another scheme finds the folder there, which
        // create_directories does not count as an error.
        std::filesystem::create_directories(loop.Canned() / "pages");
    }
    // Pumps until every loader has its reply and the browser's renderer has
    // nothing in hand (a layout may ask for more).
    bool PumpUntilShown(const Ze_WebBrowser& browser) {
        return context.PumpUntil(
            [&] {
                // Neither half is enough alone. With all replies in, the renderer may still be
                // laying out a page whose pictures have not been asked for; with the renderer
                // idle, a reply may still be due. A picture asked for late makes the first half
                // false again. A browser without a view yet counts as idle, so the wait then rests
                // on the loaders.
                return context.GetScriptLoaders().IsDownLoadCompleted() == 1 &&
                       (browser.GetBrowser() == nullptr || !browser.GetBrowser()->Busy());
            },
            std::chrono::seconds(30));
    }
    int FormErrors() const {
        // The events are counted from the start of the test and for every browser on the form, so
        // a later expectation gives the running total and not what the last page added.
        return static_cast<int>(std::count_if(context.events.begin(), context.events.end(),
                                              [](const auto& event) { return event.eventId == ze_FormOnError; }));
    }
};

TEST_F(WebBrowserDownloadTest, AReplyAfterTheBrowserWentReachesOnlyItsLoader) {
    Serve("kept.html", "<p>kept</p>");
    Serve("gone.html", "<p>gone</p>");
    std::unique_ptr<Ze_WebBrowser> kept = Navigate(u"loop://kept.html");
    std::unique_ptr<Ze_WebBrowser> gone = Navigate(u"loop://gone.html");
    // The executor is checked before the browser goes, so that the null found afterwards shows
    // that the destruction cleared it and not that it was never set.
    ASSERT_NE(Loader(u"loop://gone.html"), nullptr);
    ASSERT_NE(Loader(u"loop://gone.html")->GetExecutor(), nullptr);

    (void)gone->DestroyComponent();
    // The object is freed while its reply is still due. The loader stays, as the next line reads
    // it, but must have let go of the browser by now, or the reply pumped below would be handed to
    // freed memory.
    gone.reset();
    EXPECT_EQ(Loader(u"loop://gone.html")->GetExecutor(), nullptr);
    EXPECT_NE(Loader(u"loop://kept.html")->GetExecutor(), nullptr);

    ASSERT_TRUE(PumpUntilEveryReply());
    ASSERT_NE(kept->GetBrowser(), nullptr);
    EXPECT_EQ(kept->GetBrowser()->PageUrl(), "loop://kept.html") << "the browser that stayed shows its page";
    (void)kept->DestroyComponent();
}

TEST_F(WebBrowserDownloadTest, ReceiversGoAsTheirDownloadsEnd) {
    ServeScheme();
    std::string page = "<html><body><h1>Many</h1>";
    // Twelve pictures arrive but cannot be decoded, and the two names added after the loop are
    // never served and so fail. With the page that makes 15 downloads, ended in both ways, and
    // each has to give up its receiver.
    for (int i = 0; i < 12; ++i) {
        const std::string name = "pic" + std::to_string(i) + ".bmp";
        Serve("pages/" + name, "not a picture");
        page += "<img src=\"" + name + "\" width=\"4\" height=\"4\">";
    }
    page += "<img src=\"missing.png\"><link rel=\"stylesheet\" href=\"missing.css\"></body></html>";
    Serve("pages/many.html", page);
    Serve("pages/next.html", "<p>next</p>");

    std::unique_ptr<Ze_WebBrowser> browser = Navigate(u"http://pages/many.html");
    EXPECT_EQ(browser->FetchCount(), 1u) << "the page is on its way";
    ASSERT_TRUE(PumpUntilShown(*browser));
    ASSERT_NE(browser->GetBrowser(), nullptr);
    EXPECT_EQ(browser->GetBrowser()->PageUrl(), "http://pages/many.html");
    // The last picture and the style sheet must really have been asked for; otherwise a count of
    // zero receivers would also fit a page that fetched nothing.
    ASSERT_TRUE(context.Asked(u"http://pages/pic11.bmp")) << "the page's pictures were asked for";
    ASSERT_TRUE(context.Asked(u"http://pages/missing.css"));
    EXPECT_EQ(browser->FetchCount(), 0u) << "arrived and failed downloads leave no receiver";

    // The same browser navigates again, which shows that the ended downloads of the first page do
    // not keep the second from loading or leave anything in its count.
    EXPECT_EQ(browser->SetProperty(nullptr, u"PageUrl", nullptr, Ze_Variant(u"http://pages/next.html")).GetLastCode(),
              0);
    Ze_VariantList none;
    EXPECT_EQ(browser->Action(u"run", 3, &none, nullptr).GetLastCode(), 0);
    ASSERT_TRUE(PumpUntilShown(*browser));
    EXPECT_EQ(browser->GetBrowser()->PageUrl(), "http://pages/next.html");
    EXPECT_EQ(browser->FetchCount(), 0u);
    (void)browser->DestroyComponent();
}

TEST_F(WebBrowserDownloadTest, OnlyThePagesOwnFailureReachesTheForm) {
    ServeScheme();
    context.reportsReachTheForm = true;
    std::string page = "<html><head><link rel=\"stylesheet\" href=\"gone.css\"></head><body>";
    // With the style sheet this makes 31 failed downloads for one page, and the form must hear of
    // none of them.
    for (int i = 0; i < 30; ++i)
        page += "<img src=\"gone" + std::to_string(i) + ".png\" width=\"4\" height=\"4\">";
    Serve("pages/holes.html", page + "</body></html>");

    std::unique_ptr<Ze_WebBrowser> browser = Navigate(u"http://pages/holes.html");
    ASSERT_TRUE(PumpUntilShown(*browser));
    ASSERT_TRUE(context.Asked(u"http://pages/gone29.png")) << "the missing pictures were asked for";
    ASSERT_TRUE(context.Asked(u"http://pages/gone.css"));
    EXPECT_EQ(browser->GetBrowser()->PageUrl(), "http://pages/holes.html");
    EXPECT_EQ(FormErrors(), 0) << "missing pictures and style sheets are shown as missing";

    // The first browser stays open, so the single error counted below is the total for both pages:
    // none from the 31 missing resources and one from the missing page.
    std::unique_ptr<Ze_WebBrowser> lost = Navigate(u"http://pages/absent.html");
    ASSERT_TRUE(PumpUntilShown(*lost));
    EXPECT_EQ(FormErrors(), 1) << "a page that cannot be had is the form's error";
    (void)lost->DestroyComponent();
    (void)browser->DestroyComponent();
}

// An http page asks for no local file, and no link of it leads to one; the
// application's own navigation still opens the device's pages. The site
// holds the rule too, reading addresses as its loader does.
TEST_F(WebBrowserDownloadTest, AnHttpPageAsksForNoLocalFile) {
    ServeScheme();
    // With this scheme answered as well, a request for a file address would get its reply, so the
    // absence of such requests below comes from the rule for pages and not from a missing adapter.
    ServeScheme(u"file");  // the application could read device files
    Serve("secret.bmp", "local bytes");
    Serve("secret.txt", "local text");
    Serve("pages/ok.bmp", "not a picture");
    Serve("pages/local.html",
          "<html><head><link rel=\"stylesheet\" href=\"file:///secret.css\"></head><body style=\"margin:0\">"
          "<a href=\"file:///secret.txt\" style=\"display:block;height:40px\">secret</a>"
          "<img src=\"file:///secret.bmp\"><img src=\"ok.bmp\"></body></html>");
    std::unique_ptr<Ze_WebBrowser> browser = Navigate(u"http://pages/local.html");
    ASSERT_TRUE(PumpUntilShown(*browser));
    EXPECT_TRUE(context.Asked(u"http://pages/ok.bmp"));
    EXPECT_FALSE(context.Asked(u"file:///secret.bmp"));
    EXPECT_FALSE(context.Asked(u"file:///secret.css"));

    const osl::HWND window = browser->GetBrowser()->Handle();
    // The low half of the last argument is x and the high half y, so this presses at (5, 10). The
    // body has no margin and the link is a block 40 pixels high at the top, so the point lies on
    // the link, and the release at the same point makes it a click.
    osl::SendMessage(window, osl::WM_LBUTTONDOWN, 0, (10 << 16) | 5);
    osl::SendMessage(window, osl::WM_LBUTTONUP, 0, (10 << 16) | 5);
    ASSERT_TRUE(PumpUntilShown(*browser));
    EXPECT_FALSE(context.Asked(u"file:///secret.txt"));
    EXPECT_EQ(browser->GetBrowser()->PageUrl(), "http://pages/local.html");

    // This is the address the click did not open. Set as PageUrl it does get a loader, so the rule
    // depends on who asks and not on the address alone.
    EXPECT_EQ(browser->SetProperty(nullptr, u"PageUrl", nullptr, Ze_Variant(u"file:///secret.txt")).GetLastCode(), 0);
    Ze_VariantList none;
    EXPECT_EQ(browser->Action(u"run", 3, &none, nullptr).GetLastCode(), 0);
    EXPECT_NE(Loader(u"file:///secret.txt"), nullptr) << "the application opens its own files";
    ASSERT_TRUE(PumpUntilShown(*browser));
    (void)browser->DestroyComponent();

    for (const char* address : {"file:///secret.txt", "http:\\\\secret.txt", "http:secret.txt", "loop://secret.txt",
                                "secret.txt", "C:\\secret.txt", "main::secret.txt"})
        EXPECT_FALSE(ZePageMayFetch("http://pages/links.html", address)) << address;
    // The page's scheme is matched without regard to case, and another host is no obstacle. A page
    // that is itself a file may name files.
    EXPECT_TRUE(ZePageMayFetch("HTTPS://pages/links.html", "http://other/x.png"));
    EXPECT_TRUE(ZePageMayFetch("file:///pages/a.html", "file:///pages/b.html"));
}

TEST_F(WebBrowserDownloadTest, ThePageRequestCarriesTheCheckedHeaderLines) {
    ServeScheme();
    Serve("pages/headed.html", "<html><body><img src=\"pic.bmp\"></body></html>");
    Serve("pages/pic.bmp", "not a picture");
    // Of the six lines given, two survive. Dropped are the one without a colon, the one with a
    // lone CR inside, Host, and the one that begins with a space. Lines may end in LF or CR LF;
    // those kept are trimmed, so "Accept-Language:  ko " becomes "Accept-Language: ko", and all
    // end in CR LF.
    std::unique_ptr<Ze_WebBrowser> browser = Navigate(
        u"http://pages/headed.html", {{u"HeadVal",
                                       u"X-Token: abc\r\nno colon here\nX-Split: a\rInjected: 1\r\nHost: elsewhere\r\n"
                                       u" X-Indented: 1\nAccept-Language:  ko \n"},
                                      {u"Start_fg", u"false"}});
    ASSERT_NE(Loader(u"http://pages/headed.html"), nullptr);
    EXPECT_EQ(Loader(u"http://pages/headed.html")->GetRequestTerms().headerLines,
              "X-Token: abc\r\nAccept-Language: ko\r\n");
    EXPECT_EQ(Loader(u"http://pages/headed.html")->GetRequestTerms().replyCap, (8LL << 20) + 1)
        << "a page's reply is cut a byte past what the view reads, which then shows the cut line";
    EXPECT_TRUE(Loader(u"http://pages/headed.html")->GetRequestTerms().cutReply);
    ASSERT_TRUE(PumpUntilShown(*browser));
    const std::optional<Ze_RequestTerms> picture = context.Asked(u"http://pages/pic.bmp");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->headerLines, "") << "resources go without them";
    EXPECT_EQ(picture->replyCap, 16LL << 20) << "a first fetch has its share of the 64 MiB the browser holds at once";
    EXPECT_FALSE(picture->cutReply) << "a resource past it is left out";
    (void)browser->DestroyComponent();
}

TEST_F(WebBrowserDownloadTest, AResourcePastTheFileCapIsLeftOut) {
    ServeScheme();
    // A style sheet of 4 096 bytes that makes the page 500 pixels high.
    std::string sheet = "body { margin: 0; height: 500px } /*";
    sheet += std::string(4096 - sheet.size() - 2, '.') + "*/";
    Serve("pages/tall.css", sheet);
    Serve("pages/tall.html", "<html><head><link rel=\"stylesheet\" href=\"tall.css\"></head><body>x</body></html>");
    struct Case {
        const char* cap;
        bool applied;
    } cases[] = {{"4096", true}, {"4095", false}};
    // The cap is inclusive: 4096 bytes pass under 4096 and not under 4095. As the height rule
    // stands at the front of the sheet, a sheet merely cut at the cap would still apply it; a page
    // lower than 500 pixels shows that the whole sheet was left out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        ASSERT_EQ(setenv("ZE_IMAGE_FILE_CAP", c.cap, 1), 0);
        std::unique_ptr<Ze_WebBrowser> browser = Navigate(u"http://pages/tall.html");
        ASSERT_TRUE(PumpUntilShown(*browser));
        EXPECT_EQ(browser->GetBrowser()->ContentHeight() >= 500, c.applied);
        ASSERT_TRUE(context.Asked(u"http://pages/tall.css"));
        EXPECT_EQ(context.Asked(u"http://pages/tall.css")->replyCap, std::atoll(c.cap));
        (void)browser->DestroyComponent();
    }
    // The environment is shared by the whole process, so a cap left set would bound the fetches of
    // tests that run later.
    unsetenv("ZE_IMAGE_FILE_CAP");
}

TEST_F(WebBrowserDownloadTest, APageTheRendererFailsOnIsTheFormsErrorOnce) {
    ServeScheme();
    context.reportsReachTheForm = true;
    Serve("pages/crash.html", "<p>the renderer ends on this one</p>");
    Serve("pages/next.html", "<p>next</p>");
    ASSERT_EQ(setenv("ZE_HTML_RENDERER", ZE_RENDERER_STUB, 1), 0);
    ASSERT_EQ(setenv("ZE_HTML_RENDERER_STUB_MODE", "crash", 1), 0);
    std::unique_ptr<Ze_WebBrowser> browser = Navigate(u"http://pages/crash.html");
    ASSERT_TRUE(PumpUntilShown(*browser));
    unsetenv("ZE_HTML_RENDERER");
    unsetenv("ZE_HTML_RENDERER_STUB_MODE");
    EXPECT_TRUE(browser->GetBrowser()->ShowsFailure());
    EXPECT_EQ(FormErrors(), 1);

    EXPECT_EQ(browser->SetProperty(nullptr, u"PageUrl", nullptr, Ze_Variant(u"http://pages/next.html")).GetLastCode(),
              0);
    Ze_VariantList none;
    EXPECT_EQ(browser->Action(u"run", 3, &none, nullptr).GetLastCode(), 0);
    ASSERT_TRUE(PumpUntilShown(*browser));
    EXPECT_FALSE(browser->GetBrowser()->ShowsFailure());
    EXPECT_GT(browser->GetBrowser()->ContentHeight(), 0);
    EXPECT_EQ(FormErrors(), 1);
    (void)browser->DestroyComponent();
}

}  // namespace

TEST(BrowserFetchFailure, AReplyPastItsCapIsKnownUnderTheRequestLayersCode) {
    Ze_Result alone;
    alone.AddMsg(ze_ErrReplyBodyTooLarge);
    Ze_Result wrapped = alone;
    wrapped.AddMsg(static_cast<int>(0x83b01200), u"http://pages/big.png");
    Ze_Result other;
    other.AddMsg(static_cast<int>(0x83b04018));
    // The top code is the same as in the wrapped result and only the one beneath differs, so the
    // check has to look through the whole result and not at its last code.
    other.AddMsg(static_cast<int>(0x83b01200), u"http://pages/big.png");
    EXPECT_TRUE(ZeReplyPassedItsCap(alone));
    EXPECT_TRUE(ZeReplyPassedItsCap(wrapped)) << "the transport adds its own code on top";
    EXPECT_FALSE(ZeReplyPassedItsCap(other));
    EXPECT_FALSE(ZeReplyPassedItsCap(Ze_Result()));
}

namespace {

// run posts PostData (in the process code page) to PageUrl; a page's form
// posts its data encoded in the page's charset, a character the charset
// cannot hold as a numeric character reference; other requests post
// nothing.
TEST_F(WebBrowserDownloadTest, PostDataAndAPagesFormArePosted) {
    ServeScheme();
    // The value is the EUC-KR bytes C7 D1, a space and U+1F600, which EUC-KR cannot hold.
    Serve("pages/login.html",
          "<html><head><meta charset=\"euc-kr\"></head><body><form method=\"post\" action=\"send.html\">"
          "<input name=\"q\" value=\"\xC7\xD1 &#128512;\"></form><img src=\"pic.bmp\"></body></html>");
    Serve("pages/pic.bmp", "not a picture");
    Serve("pages/send.html", "<p>sent</p>");
    std::unique_ptr<Ze_WebBrowser> browser = Navigate(u"http://pages/login.html", {{u"PostData", u"user=ann&x=1"}});
    ASSERT_NE(Loader(u"http://pages/login.html"), nullptr);
    EXPECT_EQ(Loader(u"http://pages/login.html")->GetRequestTerms().postBody, "user=ann&x=1");
    ASSERT_TRUE(PumpUntilShown(*browser));
    const std::optional<Ze_RequestTerms> picture = context.Asked(u"http://pages/pic.bmp");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->postBody, "");
    const osl::HWND window = browser->GetBrowser()->Handle();
    // Tab moves the focus to the form's only field, and Return there submits the form, which has
    // no button. The pump between them lets the focus settle before the second key arrives.
    osl::SendMessage(window, osl::WM_KEYDOWN, osl::VK_TAB, 0);
    ASSERT_TRUE(PumpUntilShown(*browser));
    osl::SendMessage(window, osl::WM_KEYDOWN, osl::VK_RETURN, 0);
    ASSERT_TRUE(PumpUntilShown(*browser));
    const std::optional<Ze_RequestTerms> sent = context.Asked(u"http://pages/send.html");
    ASSERT_TRUE(sent);
    // The two bytes go out as %C7%D1 and the space as +. The last character is first written as
    // "&#128512;", whose &, # and ; are then escaped as %26, %23 and %3B.
    EXPECT_EQ(sent->postBody, "q=%C7%D1+%26%23128512%3B");
    (void)browser->DestroyComponent();
}

}  // namespace
