// The web browser component: its texts and flag, run asking the form's
// BeforeNavigate first (an answer of 1 keeps the page), the page arriving
// as NavigateComplete, link taps taking the same road, WindowClosing
// refused every time, and page bytes read in the charset they name.
#include <string>

#include "browser_fetch.h"
#include "browser_settle.h"
#include "context_test_support.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/window.h"
#include "web_browser.h"

namespace {

// Drives a real Ze_WebBrowser inside the form fixture and checks it through its properties, its
// current page and the events it fires. A test writes PageUrl, calls Run, hands the page bytes in
// with Receive where a download would deliver them, and then reads BrowserEvents, where 200 is the
// question before navigating, 210 the arrival and 291 the close request. The last test stands
// apart from the fixture and checks only the charset decoding of page bytes.
class WebBrowserTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        context.reportsReachTheForm = true;
        Ze_NamedStrList attrs = Attributes({{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"200"}, {u"Height", u"150"}});
        (void)browser.InitObject(&context);
        // The name "web" given here is the sender that BrowserEvents filters on, so the two have
        // to change together.
        ASSERT_EQ(browser.SuperCreateComponent(u"web", &attrs, nullptr, 10, 0).GetLastCode(), 0);
        ASSERT_NE(browser.GetBrowser(), nullptr);
    }
    // The component goes before the base fixture is torn down, because it was initialised with
    // that fixture's context.
    void TearDown() override {
        (void)browser.DestroyComponent();
        FormTest::TearDown();
    }
    std::string Read(const char16_t* name) {
        Ze_Variant out;
        (void)browser.GetProperty(nullptr, name, nullptr, out);
        return Utf8(out.ToString());
    }
    void Write(const char16_t* name, const char16_t* value) {
        // A fatal assertion in a helper leaves only the helper, so after a refused write the test
        // body still runs on.
        ASSERT_EQ(browser.SetProperty(nullptr, name, nullptr, Ze_Variant(value)).GetLastCode(), 0);
    }
    Ze_Result Run() {
        Ze_VariantList none;
        return browser.Action(u"run", 3, &none, nullptr);
    }
    // The browser's own events (not the form's error reports) as
    // "id:args" texts.
    std::vector<std::string> BrowserEvents() const {
        std::vector<std::string> out;
        for (const RecordedEvent& e : context.events) {
            if (Utf8(e.sender) != "web")
                continue;
            std::string text = std::to_string(e.eventId);
            for (const std::string& a : e.args)
                text += ":" + a;
            out.push_back(text);
        }
        return out;
    }

    Ze_WebBrowser browser;
};

TEST_F(WebBrowserTest, TextsAndFlagReadBack) {
    // Nothing has written these two yet and SetUp passes only the geometry, so the values are the
    // component's defaults.
    EXPECT_EQ(Read(u"Start_fg"), "true");
    EXPECT_EQ(Read(u"Border"), "SUNKEN");
    Write(u"Start_fg", u"0");
    EXPECT_EQ(Read(u"Start_fg"), "false");
    Write(u"Start_fg", u"True");
    EXPECT_EQ(Read(u"Start_fg"), "true");
    Write(u"HeadVal", u"X-A: 1");
    Write(u"PostData", u"a=1");
    EXPECT_EQ(Read(u"HeadVal"), "X-A: 1");
    EXPECT_EQ(Read(u"PostData"), "a=1");
}

TEST_F(WebBrowserTest, PageUrlWaitsForRunWhichAsksFirst) {
    Write(u"PageUrl", u"http://h/a.html");
    EXPECT_TRUE(BrowserEvents().empty()) << "writing PageUrl loads nothing";
    EXPECT_EQ(Run().GetLastCode(), 0);
    ASSERT_EQ(BrowserEvents(), std::vector<std::string>{"200:http://h/a.html:"});
    browser.Receive("http://h/a.html", "<html><body>page</body></html>");
    EXPECT_EQ(BrowserEvents().back(), "210:http://h/a.html");
    EXPECT_EQ(browser.GetBrowser()->PageUrl(), "http://h/a.html");
}

TEST_F(WebBrowserTest, AnswerOfOneCancelsAndKeepsThePage) {
    Write(u"PageUrl", u"http://h/a.html");
    (void)Run();
    browser.Receive("http://h/a.html", "<p>first</p>");
    // Set only after the first page is in, so the answer of 1 meets the second run alone.
    context.answers[Ze_WebBrowser::kBeforeNavigate] = Ze_Variant(1);
    Write(u"PageUrl", u"http://h/b.html");
    EXPECT_EQ(Run().GetLastCode(), 0);
    browser.Receive("http://h/b.html", "<p>second</p>");
    // The bytes for b.html were delivered all the same, yet the page stays a.html and no 210
    // follows the question.
    EXPECT_EQ(browser.GetBrowser()->PageUrl(), "http://h/a.html");
    EXPECT_EQ(BrowserEvents().back(), "200:http://h/b.html:");
}

TEST_F(WebBrowserTest, LinkTapTakesTheSameRoad) {
    Write(u"PageUrl", u"http://h/dir/a.html");
    (void)Run();
    // Without a margin the 40-pixel block link starts at the top left corner, so a tap at x 5, y
    // 10 lands on it.
    browser.Receive("http://h/dir/a.html",
                    "<html><body style=\"margin:0\"><a href=\"b.html\" style=\"display:block;height:40px\">next</a>"
                    "</body></html>");
    ASSERT_TRUE(SettleBrowser(browser));
    const osl::HWND window = browser.GetBrowser()->Handle();
    // The position is packed with y in the high word and x in the low word.
    osl::SendMessage(window, osl::WM_LBUTTONDOWN, 0, (10 << 16) | 5);
    osl::SendMessage(window, osl::WM_LBUTTONUP, 0, (10 << 16) | 5);
    ASSERT_TRUE(SettleBrowser(browser));
    EXPECT_EQ(BrowserEvents().back(), "200:http://h/dir/b.html:");
    browser.Receive("http://h/dir/b.html", "<p>b</p>");
    EXPECT_EQ(BrowserEvents().back(), "210:http://h/dir/b.html");
}

TEST_F(WebBrowserTest, WindowClosingIsAlwaysRefused) {
    const osl::HWND window = browser.GetBrowser()->Handle();
    // Closing twice shows that the first refusal does not let a later request through.
    for (int i = 0; i < 2; ++i)
        osl::SendMessage(window, osl::WM_CLOSE, 0, 0);
    EXPECT_TRUE(osl::IsWindow(window));
    EXPECT_EQ(BrowserEvents(), (std::vector<std::string>{"291:0", "291:0"}));
}

TEST(BrowserPage, BytesAreReadInTheCharsetTheyName) {
    const std::string hangul = "\xC7\xD1\xB1\xDB";  // "한글" in code page 949
    const std::string hangulUtf8 = "\xED\x95\x9C\xEA\xB8\x80";
    struct Case {
        std::string bytes;
        // The code page for bytes that name no charset. Rows that name one pass 1252, which would
        // garble the Hangul, so they prove that the page's own charset wins; in the café row 1252
        // turns E9 into the UTF-8 pair C3 A9.
        unsigned int fallback;
        std::string expected;
    } cases[] = {
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\">" + hangul, 1252,
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\">" + hangulUtf8},
        {"<p>" + hangul + "</p>", 949, "<p>" + hangulUtf8 + "</p>"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" + hangulUtf8, 1252,
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" + hangulUtf8},
        {"<p>caf\xE9</p>", 1252, "<p>caf\xC3\xA9</p>"},
        {"", 1252, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZeDecodeHtmlPage(c.bytes, c.fallback), c.expected) << c.bytes;
}

}  // namespace
