// The addresses a page names: every form a page or a style sheet writes a
// reference in gives the address a browser would fetch, the view asks for
// exactly those, and the program's scan of the same bytes names each of
// them and nothing a renderer might make up.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "browser/html_named_addresses_internal.h"
#include "osl/activex/html_view.h"

namespace osl {
namespace {

using html_detail::NamedAddresses;

constexpr const char* kPageUrl = "http://h/f/page.html";

// A page shown by the view in process, with the style sheets it may fetch:
// the addresses it asked for, sheets answered with their text.
struct Shown {
    std::set<std::string> asked;
    NamedAddresses named;
};

Shown ShowPage(const std::string& page, const std::map<std::string, std::string>& sheets) {
    Shown shown;
    std::map<std::string, std::string> arrived;
    HtmlView view([&](const std::string& url) -> std::optional<std::string> {
        shown.asked.insert(url);
        const auto found = arrived.find(url);
        return found == arrived.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    shown.named.StartPage(kPageUrl, page);
    view.Load(page, kPageUrl, 300);
    // Sheets arrive as the program hands them over, a round at a time.
    for (int round = 0; round < 4; ++round) {
        std::vector<std::string> urls;
        for (const std::string& url : shown.asked)
            if (const auto sheet = sheets.find(url); sheet != sheets.end() && arrived.count(url) == 0) {
                shown.named.Fetched(url, sheet->second);
                arrived[url] = sheet->second;
                urls.push_back(url);
            }
        if (urls.empty())
            break;
        view.ResourcesArrived(urls, 300);
    }
    return shown;
}

TEST(HtmlNamedAddresses, EveryFormOfAReferenceGivesTheAddressABrowserFetches) {
    const struct Case {
        const char* what;
        std::string page;
        std::set<std::string> asked;
    } cases[] = {
        {"import of a double-quoted string", "<style>@import \"imp_a.css\";</style>", {"http://h/f/imp_a.css"}},
        {"import of a single-quoted string", "<style>@import 'imp_b.css';</style>", {"http://h/f/imp_b.css"}},
        {"import of a string, no space", "<style>@import\"imp_c.css\";</style>", {"http://h/f/imp_c.css"}},
        {"import of url()", "<style>@import url(imp_d.css);</style>", {"http://h/f/imp_d.css"}},
        {"import of url() with a quoted string and spaces",
         "<style>@import url( \"imp_e.css\" ) screen;</style>",
         {"http://h/f/imp_e.css"}},
        {"url() with a quoted string and spaces",
         "<div style='width:5px;height:5px;background-image:url( \"bg.png\" )'></div>",
         {"http://h/f/bg.png"}},
        {"url() with single quotes", "<style>p{background:url('q.png')}</style><p>x</p>", {"http://h/f/q.png"}},
        {"url() unquoted", "<style>p{background:url(u.png)}</style><p>x</p>", {"http://h/f/u.png"}},
        {"attributes with white space around",
         "<link rel=stylesheet href=\"\t s.css\n \"><img src=\"  p.png \" width=4 height=4>",
         {"http://h/f/s.css", "http://h/f/p.png"}},
        {"a space and bytes a URI may not hold",
         "<img src=\"sp ace.png\" width=4 height=4><img src=\"a|b\xC3\xA9.png\" width=4 height=4>",
         {"http://h/f/sp%20ace.png", "http://h/f/a%7Cb%C3%A9.png"}},
        {"character references", "<img src=\"a.png?x=1&amp;y=2\" width=4 height=4>", {"http://h/f/a.png?x=1&y=2"}},
        {"a base of the page",
         "<base href=\" /other/ \"><img src=\"b.png\" width=4 height=4>",
         {"http://h/other/b.png"}},
        {"a sheet's references against the sheet",
         "<link rel=stylesheet href=\"css/main.css\"><p>x</p>",
         {"http://h/f/css/main.css", "http://h/f/css/deep.css", "http://h/f/img/from_sheet.png"}},
    };
    const std::map<std::string, std::string> sheets{
        {"http://h/f/css/main.css", "@import \"deep.css\";"},
        {"http://h/f/css/deep.css", "p { background: url( '../img/from_sheet.png' ) }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shown shown = ShowPage("<html><head></head><body>" + c.page + "</body></html>", sheets);
        EXPECT_EQ(shown.asked, c.asked);
        for (const std::string& url : shown.asked)
            EXPECT_TRUE(shown.named.Names(url)) << url;
    }
}

TEST(HtmlNamedAddresses, AddressesThePageDoesNotNameAreNotNamed) {
    NamedAddresses named;
    named.StartPage(kPageUrl,
                    "<link rel=stylesheet href=s.css><a href=\"next.html\">n</a><img src=p.png>"
                    "<style>p{background:url(bg.png)}</style><p title=\"http://evil/x\">t</p>"
                    "<img src=\"http://h/png/a b?x=1 2\">");
    for (const char* url : {"http://h/f/s.css", "http://h/f/next.html", "http://h/f/p.png", "http://h/f/bg.png",
                            "http://h/png/a%20b?x=1%202"})
        EXPECT_TRUE(named.Names(url)) << url;
    // An absolute address is named only in the form it is fetched in: with
    // its space as written it would reach the request line.
    for (const char* url : {"http://evil/x", "http://h/f/p.png?leak=secret", "http://h/internal.txt",
                            "http://h/f/from_sheet.png", "", "next.html", "http://h/png/a b?x=1 2"})
        EXPECT_FALSE(named.Names(url)) << url;
    EXPECT_TRUE(named.Complete());
    // A sheet's references are named once its bytes arrived; a resource
    // that is not a sheet names nothing.
    named.Fetched("http://h/f/p.png", "url(from_picture.png)");
    EXPECT_FALSE(named.Names("http://h/f/from_picture.png"));
    named.Fetched("http://h/f/s.css", "@import url(more.css); p { background: url(from_sheet.png) }");
    EXPECT_TRUE(named.Names("http://h/f/from_sheet.png"));
    EXPECT_TRUE(named.Names("http://h/f/more.css"));
    named.Fetched("http://h/f/more.css", "p { background: url(third.png) }");
    EXPECT_TRUE(named.Names("http://h/f/third.png"));
    // A new page forgets the last.
    named.StartPage("http://h/g.html", "<p>plain</p>");
    EXPECT_FALSE(named.Names("http://h/f/s.css"));
}

// A page that names more addresses than the program keeps costs it no more:
// the first ones are named, and the set says it is not complete.
TEST(HtmlNamedAddresses, APageOfVeryManyReferencesKeepsTheFirst) {
    std::string page;
    const std::size_t count = NamedAddresses::kMaxReferences + 10;
    for (std::size_t i = 0; i < count; ++i)
        page += "<img src=p" + std::to_string(i) + ".png>";
    NamedAddresses named;
    named.StartPage(kPageUrl, page);
    EXPECT_FALSE(named.Complete());
    EXPECT_TRUE(named.Names("http://h/f/p0.png"));
    EXPECT_FALSE(named.Names("http://h/f/p" + std::to_string(count - 1) + ".png"));
    named.StartPage(kPageUrl, "<img src=p.png>");
    EXPECT_TRUE(named.Complete());
}

}  // namespace
}  // namespace osl
