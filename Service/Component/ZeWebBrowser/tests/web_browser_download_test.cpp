// A page still on its way when its browser goes: the reply arrives, and
// only the loader sees it; a browser that stays shows the page. Receivers
// go as their downloads end, whether they arrive or fail.
#include <filesystem>
#include <memory>
#include <string>

#include "browser_fetch.h"
#include "download_form_test_support.h"
#include "web_browser.h"

namespace {

class WebBrowserDownloadTest : public DownloadFormTest {
protected:
    std::unique_ptr<Ze_WebBrowser> Navigate(const char16_t* url) {
        Ze_NamedStrList attrs = Attributes({{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"100"}, {u"Height", u"80"}});
        auto browser = std::make_unique<Ze_WebBrowser>();
        (void)browser->InitObject(&context);
        EXPECT_EQ(browser->SuperCreateComponent(u"web", &attrs, nullptr, 10, 0).GetLastCode(), 0);
        EXPECT_EQ(browser->SetProperty(nullptr, u"PageUrl", nullptr, Ze_Variant(url)).GetLastCode(), 0);
        Ze_VariantList none;
        EXPECT_EQ(browser->Action(u"run", 3, &none, nullptr).GetLastCode(), 0);
        return browser;
    }
};

TEST_F(WebBrowserDownloadTest, AReplyAfterTheBrowserWentReachesOnlyItsLoader) {
    Serve("kept.html", "<p>kept</p>");
    Serve("gone.html", "<p>gone</p>");
    std::unique_ptr<Ze_WebBrowser> kept = Navigate(u"loop://kept.html");
    std::unique_ptr<Ze_WebBrowser> gone = Navigate(u"loop://gone.html");
    ASSERT_NE(Loader(u"loop://gone.html"), nullptr);
    ASSERT_NE(Loader(u"loop://gone.html")->GetExecutor(), nullptr);

    (void)gone->DestroyComponent();
    gone.reset();
    EXPECT_EQ(Loader(u"loop://gone.html")->GetExecutor(), nullptr);
    EXPECT_NE(Loader(u"loop://kept.html")->GetExecutor(), nullptr);

    ASSERT_TRUE(PumpUntilEveryReply());
    ASSERT_NE(kept->GetBrowser(), nullptr);
    EXPECT_EQ(kept->GetBrowser()->PageUrl(), "loop://kept.html") << "the browser that stayed shows its page";
    (void)kept->DestroyComponent();
}

TEST_F(WebBrowserDownloadTest, ReceiversGoAsTheirDownloadsEnd) {
    // The browser fetches what a page names over http only: the adapter
    // answers those addresses from the same files.
    Ze_NamedStrList root;
    root.AddStr(Ze_WString(u"Root"), Ze_WString(loop.Canned().string().c_str(), -1, 65001), 0);
    ASSERT_EQ(loop.adapters.CreateProtocol(u"http", u"ZeLoopAdp", u"ZeLoopAdp", &root, nullptr, -1, 0).GetLastCode(),
              0);
    std::filesystem::create_directories(loop.Canned() / "pages");
    std::string page = "<html><body><h1>Many</h1>";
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
    ASSERT_TRUE(PumpUntilEveryReply());
    ASSERT_NE(browser->GetBrowser(), nullptr);
    EXPECT_EQ(browser->GetBrowser()->PageUrl(), "http://pages/many.html");
    ASSERT_NE(Loader(u"http://pages/pic11.bmp"), nullptr) << "the page's pictures were asked for";
    ASSERT_NE(Loader(u"http://pages/missing.css"), nullptr);
    EXPECT_EQ(browser->FetchCount(), 0u) << "arrived and failed downloads leave no receiver";

    EXPECT_EQ(browser->SetProperty(nullptr, u"PageUrl", nullptr, Ze_Variant(u"http://pages/next.html")).GetLastCode(),
              0);
    Ze_VariantList none;
    EXPECT_EQ(browser->Action(u"run", 3, &none, nullptr).GetLastCode(), 0);
    ASSERT_TRUE(PumpUntilEveryReply());
    EXPECT_EQ(browser->GetBrowser()->PageUrl(), "http://pages/next.html");
    EXPECT_EQ(browser->FetchCount(), 0u);
    (void)browser->DestroyComponent();
}

}  // namespace
