// Sites kept apart in one web view, over real HTTP with two sites on two
// loopback addresses: a host written as a number in another form is the
// IPv4 address it names (its site, its cookies, its renderer), a page's
// requests to another site carry no cookies, and another site's private
// page named as a style sheet and a picture never reaches the page's
// renderer.
#include <memory>
#include <string>

#include "browser_settle.h"
#include "download_form_test_support.h"
#include "loopback_site.h"
#include "web_browser.h"

namespace {

class WebBrowserSitesTest : public DownloadFormTest {
protected:
    void SetUp() override {
        DownloadFormTest::SetUp();
        ASSERT_NE(siteA.Port(), 0);
        ASSERT_NE(siteB.Port(), 0);
        Ze_NamedStrList path;
        path.AddStr(Ze_WString(u"Path"), Ze_WString(ZE_HTTPADP_PLUGIN_DIR), 0);
        (void)loop.adapters.LoadProtocol(u"ZeHttpAdp", &path);
        ASSERT_EQ(
            loop.adapters.CreateProtocol(u"http", u"ZeHttpAdp", u"ZeHttpAdp", nullptr, nullptr, -1, 0).GetLastCode(),
            0);
        // The program's container is the adapter's context, which connects
        // the network; the form's own context stands in for it.
        loop.adapters.GetSafeItem(loop.adapters.FindComponent(u"http"))->GetAdaptor()->SetContainer(&context);
        Ze_NamedStrList attrs = Attributes({{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"200"}, {u"Height", u"150"}});
        (void)browser.InitObject(&context);
        ASSERT_EQ(browser.SuperCreateComponent(u"web", &attrs, nullptr, 10, 0).GetLastCode(), 0);
        ASSERT_NE(browser.GetBrowser(), nullptr);
    }
    void TearDown() override {
        (void)browser.DestroyComponent();
        DownloadFormTest::TearDown();
    }

    // Shows the page at url and waits until it and what it names are in.
    void Show(const std::string& url) {
        const std::u16string wide(url.begin(), url.end());
        ASSERT_EQ(browser.SetProperty(nullptr, u"PageUrl", nullptr, Ze_Variant(wide.c_str())).GetLastCode(), 0);
        Ze_VariantList none;
        ASSERT_EQ(browser.Action(u"run", 3, &none, nullptr).GetLastCode(), 0);
        for (int round = 0; round < 4; ++round) {
            EXPECT_TRUE(PumpUntilEveryReply());
            context.PumpBriefly();
            EXPECT_TRUE(SettleBrowser(browser));
        }
    }

    static bool CarriesCookie(const std::string& head) { return head.find("\r\nCookie:") != std::string::npos; }

    LoopbackSite siteA{"127.0.0.1"};
    LoopbackSite siteB{"127.1.0.1"};
    Ze_WebBrowser browser;
};

// A page of a host written in hexadecimal sets a cookie for the domain its
// spelling ends in; the host is 127.0.0.1, so the cookie is refused, and a
// page of 127.1.0.1 (written in hexadecimal too) neither receives it nor
// shares the first page's renderer.
TEST_F(WebBrowserSitesTest, ANumberFormHostIsTheAddressItNames) {
    siteA.Answer("/", "text/html", "<p>first</p>", "Set-Cookie: X=v; Domain=0.1\r\nSet-Cookie: Own=a\r\n");
    siteA.Answer("/again", "text/html", "<p>again</p>");
    siteB.Answer("/", "text/html", "<p>second</p>");

    Show(siteA.Url("/", "0x7f.0.0.1"));
    EXPECT_EQ(browser.GetBrowser()->PageUrl(), siteA.Url("/", "0x7f.0.0.1"));
    const int firstRenderer = browser.GetBrowser()->RendererProcess();
    Show(siteA.Url("/again", "0x7f.0.1"));
    Show(siteB.Url("/", "0x7f.1.0.1"));
    const int secondRenderer = browser.GetBrowser()->RendererProcess();

    const std::vector<std::string> again = siteA.RequestsFor("/again");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].find("\r\nCookie: Own=a\r\n"), std::string::npos) << again[0];
    const std::vector<std::string> second = siteB.RequestsFor("/");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FALSE(CarriesCookie(second[0])) << second[0];
    EXPECT_NE(firstRenderer, -1);
    EXPECT_NE(secondRenderer, firstRenderer);
}

// A page of 127.1.0.1 names another site's private page (of localhost) as
// a style sheet and as a picture: the request carries none of that site's
// cookies, and its body never reaches the renderer (whose layout would
// take the rule hidden in it); the page's own picture is fetched with its
// cookie.
TEST_F(WebBrowserSitesTest, AnotherSitesPrivatePageNeverReachesThePage) {
    LoopbackSite& other = siteA;
    LoopbackSite& own = siteB;
    const std::string secret = other.Url("/secret.html", "localhost");
    other.Answer("/login", "text/html", "<p>signed in</p>", "Set-Cookie: SID=private\r\n");
    other.Answer("/secret.html", "text/html", "<html><body>{}p{height:400px}</body></html>");
    own.Answer("/page.html", "text/html",
               "<html><head><link rel=stylesheet href=\"" + secret +
                   "\"></head><body style=\"margin:0\"><p>text</p><img src=\"" + secret +
                   "\"><img src=\"own.bmp\"></body></html>",
               "Set-Cookie: OWN=a\r\n");
    // A 1 x 1 bitmap.
    const std::string bmp(
        "BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0"
        "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xFF\0",
        58);
    own.Answer("/own.bmp", "image/bmp", bmp);
    // The other site's own page sets its cookie.
    Show(other.Url("/login", "localhost"));
    ASSERT_EQ(other.RequestsFor("/login").size(), 1u);

    Show(own.Url("/page.html"));

    const std::vector<std::string> stolen = other.RequestsFor("/secret.html");
    ASSERT_EQ(stolen.size(), 1u);
    EXPECT_FALSE(CarriesCookie(stolen[0])) << stolen[0];
    const std::vector<std::string> ownPicture = own.RequestsFor("/own.bmp");
    ASSERT_EQ(ownPicture.size(), 1u);
    EXPECT_NE(ownPicture[0].find("\r\nCookie: OWN=a\r\n"), std::string::npos) << ownPicture[0];
    EXPECT_FALSE(browser.GetBrowser()->ShowsFailure());
    EXPECT_GT(browser.GetBrowser()->ContentHeight(), 0);
    EXPECT_LT(browser.GetBrowser()->ContentHeight(), 400);
}

}  // namespace
