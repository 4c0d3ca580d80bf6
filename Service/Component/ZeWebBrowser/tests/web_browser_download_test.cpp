// A page still on its way when its browser goes: the reply arrives, and
// only the loader sees it; a browser that stays shows the page.
#include <memory>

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

}  // namespace
