// Pages a careless or hostile server may send, served over http by the loop
// adapter and shown by the component: style sheets that import themselves
// or each other, pages nested far deeper than any real page and pages that
// leave their end tags out. Each shows as a page once its replies are in.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "browser_fetch.h"
#include "browser_settle.h"
#include "download_form_test_support.h"
#include "web_browser.h"

namespace {

// A page of `count` copies of `unit`.
std::string Times(int count, std::string_view unit) {
    std::string page;
    while (count-- > 0)
        page.append(unit);
    return page;
}

class WebBrowserHostilePageTest : public DownloadFormTest {
protected:
    void SetUp() override {
        DownloadFormTest::SetUp();
        Ze_NamedStrList root;
        root.AddStr(Ze_WString(u"Root"), Ze_WString(loop.Canned().string().c_str(), -1, 65001), 0);
        ASSERT_EQ(
            loop.adapters.CreateProtocol(u"http", u"ZeLoopAdp", u"ZeLoopAdp", &root, nullptr, -1, 0).GetLastCode(), 0);
        std::filesystem::create_directories(loop.Canned() / "site");
    }

    // Shows http://site/<name> and answers every fetch.
    std::unique_ptr<Ze_WebBrowser> Show(const std::string& name) {
        Ze_NamedStrList attrs = Attributes({{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"200"}, {u"Height", u"150"}});
        auto browser = std::make_unique<Ze_WebBrowser>();
        (void)browser->InitObject(&context);
        EXPECT_EQ(browser->SuperCreateComponent(u"web", &attrs, nullptr, 10, 0).GetLastCode(), 0);
        const std::u16string url = u"http://site/" + std::u16string(name.begin(), name.end());
        EXPECT_EQ(browser->SetProperty(nullptr, u"PageUrl", nullptr, Ze_Variant(url.c_str())).GetLastCode(), 0);
        Ze_VariantList none;
        EXPECT_EQ(browser->Action(u"run", 3, &none, nullptr).GetLastCode(), 0);
        EXPECT_TRUE(PumpUntilEveryReply());
        // The posted layouts of what arrived, and the sheets that a restyled
        // page asked for in turn.
        for (int round = 0; round < 3; ++round) {
            context.PumpBriefly();
            EXPECT_TRUE(PumpUntilEveryReply());
            EXPECT_TRUE(SettleBrowser(*browser));
        }
        return browser;
    }
};

TEST_F(WebBrowserHostilePageTest, PagesShowAndTheProgramStands) {
    Serve("site/loop.css", "@import url(loop.css); p { color: red }");
    Serve("site/a.css", "@import url(b.css);");
    Serve("site/b.css", "@import url(a.css);");
    struct Case {
        const char* name;
        std::string page;
        int minHeight;
    };
    const Case cases[] = {
        {"itself.html", "<link rel=stylesheet href=loop.css><p>text</p>", 10},
        {"each-other.html", "<link rel=stylesheet href=a.css><p>text</p>", 10},
        {"inline.html", "<style>@import url(loop.css);</style><p>text</p>", 10},
        {"self-closing.html", Times(10000, "<div/>") + "bottom", 10},
        {"comments.html", Times(30000, "<div><!--</div>-->") + "bottom", 10},
        {"items.html", "<ul>" + Times(300, "<li>item") + "</ul>", 300 * 14},
    };
    for (const Case& c : cases) {
        Serve(std::string("site/") + c.name, c.page);
        std::unique_ptr<Ze_WebBrowser> browser = Show(c.name);
        ASSERT_NE(browser->GetBrowser(), nullptr) << c.name;
        EXPECT_EQ(browser->GetBrowser()->PageUrl(), std::string("http://site/") + c.name);
        EXPECT_FALSE(browser->GetBrowser()->ShowsPlainText()) << c.name;
        EXPECT_GE(browser->GetBrowser()->ContentHeight(), c.minHeight) << c.name;
        (void)browser->DestroyComponent();
    }
}

}  // namespace
