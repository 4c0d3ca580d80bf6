// The HTML view: references resolved against the page, a page with a
// heading, a link, a picture and Korean text laid out and painted, what the
// page fetches, links found under a point, and pages shown as plain text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "html_canvas.h"
#include "html_page_samples.h"
#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"

// After the platform's headers (see the file).
#include "image_samples.h"

namespace osl {
namespace {

// A loader's string is taken as it is: its bytes are not copied (a string
// too long to be held inline keeps its buffer), copies share them, and an
// empty string is an empty resource, not a missing one.
TEST(HtmlView, ResourceBytesTakeTheLoadersStringWithoutACopy) {
    for (const std::size_t length : {std::size_t{0}, std::size_t{5}, std::size_t{70000}}) {
        std::string text(length, 'x');
        const char* const buffer = text.data();
        const bool onTheHeap = length > 64;  // not held inline by the string
        const HtmlResourceBytes taken(std::move(text));
        ASSERT_TRUE(taken) << length;
        EXPECT_EQ(*taken, std::string(length, 'x'));
        if (onTheHeap) {
            EXPECT_EQ(taken->data(), buffer) << length;
        }
        const HtmlResourceBytes copy = taken;
        EXPECT_EQ(copy->data(), taken->data()) << length;
        std::optional<std::string> optional(std::string(length, 'y'));
        const char* const optionalBuffer = optional->data();
        const HtmlResourceBytes fromOptional(std::move(optional));
        ASSERT_TRUE(fromOptional) << length;
        EXPECT_EQ(*fromOptional, std::string(length, 'y'));
        if (onTheHeap) {
            EXPECT_EQ(fromOptional->data(), optionalBuffer) << length;
        }
    }
    EXPECT_FALSE(HtmlResourceBytes(std::optional<std::string>()));
    EXPECT_FALSE(HtmlResourceBytes(std::nullopt));
}

TEST(HtmlView, ReferencesResolveAgainstThePage) {
    struct Case {
        const char* base;
        const char* reference;
        const char* resolved;
    } cases[] = {
        {"http://h/a/b/page.html", "pic.png", "http://h/a/b/pic.png"},
        {"http://h/a/b/page.html", "../c/pic.png", "http://h/a/c/pic.png"},
        {"http://h/a/b/page.html", "../../../x", "http://h/x"},
        {"http://h/a/b/page.html", "./d/./e", "http://h/a/b/d/e"},
        {"http://h/a/b/page.html", "/root.css", "http://h/root.css"},
        {"http://h/a/b/page.html", "//other/x.png", "http://other/x.png"},
        {"http://h/a/b/page.html", "https://s/y", "https://s/y"},
        {"http://h/a/b/page.html?q=1#top", "#end", "http://h/a/b/page.html?q=1#end"},
        {"http://h/a/b/page.html", "?q=2", "http://h/a/b/page.html?q=2"},
        {"http://h", "x.png", "http://h/x.png"},
        {"file:///data/pages/index.html", "img/a.gif", "file:///data/pages/img/a.gif"},
        {"http://h/a/", "", "http://h/a/"},
        // The examples of generic URI syntax, normal and abnormal.
        {"http://a/b/c/d;p?q", "g:h", "g:h"},
        {"http://a/b/c/d;p?q", "g/", "http://a/b/c/g/"},
        {"http://a/b/c/d;p?q", "//g", "http://g/"},
        {"http://a/b/c/d;p?q", "?y", "http://a/b/c/d;p?y"},
        {"http://a/b/c/d;p?q", "g?y#s", "http://a/b/c/g?y#s"},
        {"http://a/b/c/d;p?q", ";x", "http://a/b/c/;x"},
        {"http://a/b/c/d;p?q", "", "http://a/b/c/d;p?q"},
        {"http://a/b/c/d;p?q", ".", "http://a/b/c/"},
        {"http://a/b/c/d;p?q", "..", "http://a/b/"},
        {"http://a/b/c/d;p?q", "../..", "http://a/"},
        {"http://a/b/c/d;p?q", "/./g", "http://a/g"},
        {"http://a/b/c/d;p?q", "/../g", "http://a/g"},
        {"http://a/b/c/d;p?q", "g.", "http://a/b/c/g."},
        {"http://a/b/c/d;p?q", "..g", "http://a/b/c/..g"},
        {"http://a/b/c/d;p?q", "./g/.", "http://a/b/c/g/"},
        {"http://a/b/c/d;p?q", "g;x=1/../y", "http://a/b/c/y"},
        {"http://a/b/c/d;p?q", "g?y/./x", "http://a/b/c/g?y/./x"},
        {"http://a/b/c/d;p?q", "g#s/../x", "http://a/b/c/g#s/../x"},
        // An http reference is read as browsers read it: "http:g" on an
        // http page is relative, backslashes are slashes, the host is
        // in lower case and a number-form host is an IPv4 address.
        {"http://a/b/c/d;p?q", "http:g", "http://a/b/c/g"},
        {"http://h/d/p.html", "\\\\x\\hello", "http://x/hello"},
        {"http://h/d/p.html", "/a/%2e%2E/b", "http://h/b"},
        {"http://h/d/p.html", "//0x7f.1:8/x", "http://127.0.0.1:8/x"},
        // One it refuses stays as written, which nothing fetches.
        {"http://h/d/p.html", "//u@h/x", "//u@h/x"},
        // White space around a reference goes, tabs and line breaks inside
        // go, and bytes a URI may not hold are percent-encoded.
        {"http://h/d/p.html", " \t\n x.png \f\r", "http://h/d/x.png"},
        {"http://h/d/p.html", "li\nne.png", "http://h/d/line.png"},
        {"http://h/d/p.html", "sp ace.png", "http://h/d/sp%20ace.png"},
        {"http://h/d/p.html", "a\"b<c>d`e{f}g|h^i", "http://h/d/a%22b%3Cc%3Ed%60e%7Bf%7Dg%7Ch%5Ei"},
        {"http://h/d/p.html", "caf\xC3\xA9.png?q=\x01\x02y", "http://h/d/caf%C3%A9.png?q=%01%02y"},
        {"http://h/d/p.html", "http:\\\\evil\\x", "http://evil/x"},
        {"http://h/d/p.html", "%41b.png", "http://h/d/%41b.png"},
        {"http://h/d/p.html", "HTTP://X/a/../b", "http://x/b"},
        {"http://h/sp ace/p.html", "x.png", "http://h/sp%20ace/x.png"},
        // A device file's path is read as written.
        {"file:///My Documents/a.html", " img/b c\xED\x95\x9C.png ", "file:///My Documents/img/b c\xED\x95\x9C.png"},
        {"http://h/d/p.html", "file:///My Documents/x.png", "file:///My Documents/x.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveUrl(c.base, c.reference), c.resolved) << c.base << " + " << c.reference;
}

constexpr const char* kPage = R"(<html><head><title>Orders</title>
<link rel="stylesheet" href="style.css"></head>
<body style="margin:0">
<h1 style="margin:0;height:40px">Heading</h1>
<p style="margin:0;height:20px"><a href="next.html?id=7">Next page</a></p>
<img src="img/red.png" width="30" height="20">
<div class="korean" style="height:30px">주문 목록</div>
</body></html>)";

struct Fetcher {
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;

    HtmlResourceLoader Loader() {
        return [this](const std::string& url) -> std::optional<std::string> {
            asked.push_back(url);
            const auto found = files.find(url);
            if (found == files.end())
                return std::nullopt;
            return found->second;
        };
    }
};

Fetcher PageFiles() {
    const image_samples::Bytes red = image_samples::EncodePng(image_samples::Solid(3, 2, 0xFFFF0000), false);
    Fetcher fetcher;
    fetcher.files["http://h/site/img/red.png"] = std::string(red.begin(), red.end());
    fetcher.files["http://h/site/style.css"] = ".korean { background-color: #0000FF; color: white; }";
    return fetcher;
}

TEST(HtmlView, PageIsLaidOutAndPainted) {
    Fetcher fetcher = PageFiles();
    HtmlView view(fetcher.Loader());
    view.Load(kPage, "http://h/site/index.html", 200);
    EXPECT_FALSE(view.ShowsPlainText());
    EXPECT_EQ(view.Title(), "Orders");
    EXPECT_GE(view.ContentHeight(), 110);
    EXPECT_NE(std::find(fetcher.asked.begin(), fetcher.asked.end(), "http://h/site/style.css"), fetcher.asked.end());

    Canvas canvas;
    view.Paint(canvas.dc(), canvas.area(), 0, 0);
    EXPECT_GT(canvas.CountNonWhite(RECT{0, 0, 200, 40}), 50) << "heading text";
    // The picture, scaled to 30 x 20, below the heading and the link.
    EXPECT_EQ(canvas.CountPixels(RECT{0, 60, 30, 80}, RGB(255, 0, 0)), 600);
    // The style sheet's blue box behind the Korean line, with white glyphs in it.
    const int blue = canvas.CountPixels(RECT{0, 84, 200, 110}, RGB(0, 0, 255));
    EXPECT_GT(blue, 2000);
    EXPECT_LT(blue, 200 * 26);

    EXPECT_EQ(view.LinkAt(5, 50), "http://h/site/next.html?id=7");
    EXPECT_EQ(view.LinkAt(5, 20), "");
    EXPECT_EQ(view.LinkAt(190, 50), "");

    // Scrolled by 40 pixels, the link's line comes to the top.
    Canvas scrolled;
    view.Paint(scrolled.dc(), scrolled.area(), 0, 40);
    EXPECT_EQ(scrolled.CountPixels(RECT{0, 20, 30, 40}, RGB(255, 0, 0)), 600);
}

// Each line break ends a line, an empty one too when breaks follow each
// other; a break that ends the text makes no line of its own.
TEST(HtmlView, ConsecutiveBreaksMakeEmptyLines) {
    const struct {
        const char* body;
        int lines;
    } cases[] = {
        {"first<br>after", 2},
        {"first<br><br>after", 3},
        {"first<br/><br/><br/>after", 4},
        {"<span>first<br></span><br>after", 3},
        {"<div>first</div><br><br><div>after</div>", 4},
        {"first<br>", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        HtmlView view(nullptr);
        view.Load(std::string("<body style='margin:0;line-height:20px'>") + c.body, "http://h/", 200);
        EXPECT_EQ(view.ContentHeight(), 20 * c.lines);
    }
    // The line between the two words shows empty.
    HtmlView view(nullptr);
    view.Load("<body style='margin:0;line-height:20px'>first<br><br>after", "http://h/", 200);
    Canvas canvas;
    view.Paint(canvas.dc(), canvas.area(), 0, 0);
    EXPECT_GT(canvas.CountNonWhite(RECT{0, 0, 200, 20}), 10);
    EXPECT_EQ(canvas.CountNonWhite(RECT{0, 20, 200, 40}), 0);
    EXPECT_GT(canvas.CountNonWhite(RECT{0, 40, 200, 60}), 10);
}

TEST(HtmlView, MissingPicturesAndSheetsLeaveThePageStanding) {
    Fetcher nothing;
    HtmlView view(nothing.Loader());
    view.Load(kPage, "http://h/site/index.html", 200);
    Canvas canvas;
    view.Paint(canvas.dc(), canvas.area(), 0, 0);
    EXPECT_EQ(canvas.CountPixels(RECT{0, 0, 200, 300}, RGB(255, 0, 0)), 0);
    EXPECT_FALSE(view.ShowsPlainText());
    EXPECT_GT(view.ContentHeight(), 0);
}

TEST(HtmlView, TextShowsAsPlainText) {
    HtmlView view(nullptr);
    view.LoadPlainText("a < b & c\nsecond line", "http://h/", 200);
    EXPECT_TRUE(view.ShowsPlainText());
    Canvas canvas;
    view.Paint(canvas.dc(), canvas.area(), 0, 0);
    EXPECT_GT(canvas.CountNonWhite(canvas.area()), 30);

    // Back to a page, at another width.
    view.Load("<p>short</p>", "http://h/", 200);
    EXPECT_FALSE(view.ShowsPlainText());
    view.Layout(50);
    EXPECT_LE(view.ContentWidth(), 200);
}

using html_samples::Repeated;

// Style sheets that import themselves or each other, chains deeper than a
// page may go and more sheets than a page may have: each sheet is asked for
// within the bounds, and the page stands.
TEST(HtmlView, StyleSheetImportsEndOnCyclesDepthAndCount) {
    struct Case {
        const char* name;
        std::string page;
        std::map<std::string, std::string> files;
        std::size_t asked;
    };
    std::string manyLinks;
    for (int i = 0; i < 100; ++i)
        manyLinks += "<link rel=stylesheet href=s" + std::to_string(i) + ".css>";
    std::map<std::string, std::string> chain;
    for (int i = 0; i < 9; ++i)
        chain["http://h/c" + std::to_string(i) + ".css"] = "@import url(c" + std::to_string(i + 1) + ".css);";
    const Case cases[] = {
        {"itself", "<link rel=stylesheet href=loop.css><p>x</p>", {{"http://h/loop.css", "@import url(loop.css);"}}, 1},
        {"each other",
         "<link rel=stylesheet href=a.css><p>x</p>",
         {{"http://h/a.css", "@import url(b.css);"}, {"http://h/b.css", "@import url(a.css);"}},
         2},
        {"inline", "<style>@import url(a.css);</style><p>x</p>", {{"http://h/a.css", "@import url(a.css);"}}, 1},
        {"the page", "<style>@import url(page.html);</style><p>x</p>", {}, 0},
        {"deep chain", "<link rel=stylesheet href=c0.css><p>x</p>", chain, 5},
        {"many sheets", manyLinks + "<p>x</p>", {}, 64},
    };
    for (const Case& c : cases) {
        Fetcher fetcher;
        fetcher.files = c.files;
        fetcher.files["http://h/page.html"] = "@import url(page.html);";
        HtmlView view(fetcher.Loader());
        view.Load(c.page, "http://h/page.html", 200);
        EXPECT_EQ(fetcher.asked.size(), c.asked) << c.name;
        EXPECT_FALSE(view.ShowsPlainText()) << c.name;
        EXPECT_GT(view.ContentHeight(), 0) << c.name;
    }
}

TEST(HtmlView, SheetImportedTwiceWithoutACycleApplies) {
    Fetcher fetcher;
    fetcher.files["http://h/x.css"] = "@import url(z.css);";
    fetcher.files["http://h/y.css"] = "@import url(z.css);";
    fetcher.files["http://h/z.css"] = "div { background-color: #0000FF; height: 20px }";
    HtmlView view(fetcher.Loader());
    view.Load("<style>@import url(x.css); @import url(y.css);</style><body style='margin:0'><div></div>",
              "http://h/page.html", 200);
    Canvas canvas;
    view.Paint(canvas.dc(), canvas.area(), 0, 0);
    EXPECT_EQ(canvas.CountPixels(RECT{0, 0, 200, 20}, RGB(0, 0, 255)), 200 * 20);
}

// Pages nested deeper than a page may go show as pages, without what lies
// too deep (their text stays); pages that leave end tags out, as HTML
// allows, show as pages too.
TEST(HtmlView, NestingIsBoundOnTheParsedTree) {
    struct Case {
        const char* name;
        std::string page;
        int minHeight;
    };
    const Case cases[] = {
        {"self-closing divs", Repeated("<div/>", 10000) + "bottom", 10},
        {"end tags in comments", Repeated("<div><!--</div>-->", 30000) + "bottom", 10},
        {"open divs", Repeated("<div>", 5000) + "bottom", 10},
        {"stray end tags", Repeated("<div></span></b>", 3000) + "bottom", 10},
        {"list items", "<ul>" + Repeated("<li>item", 300) + "</ul>", 300 * 14},
        {"paragraphs", Repeated("<p>paragraph", 300), 300 * 14},
        {"table rows", "<table>" + Repeated("<tr><td>row", 128) + "</table>", 128 * 14},
    };
    for (const Case& c : cases) {
        HtmlView view(nullptr);
        view.Load("<body style='margin:0'>" + c.page, "http://h/", 200);
        EXPECT_FALSE(view.ShowsPlainText()) << c.name;
        EXPECT_GE(view.ContentHeight(), c.minHeight) << c.name;
        Canvas canvas;
        view.Paint(canvas.dc(), canvas.area(), 0, 0);
        EXPECT_GT(canvas.CountNonWhite(RECT{0, 0, 200, 20}), 10) << c.name;
    }
}

// Ordinary pages, long as they are, show whole: the link at their end is
// there.
TEST(HtmlView, OrdinaryPagesShowWhole) {
    const std::string words = "the order of the customer was sent to the warehouse on ";
    const std::string last = "<a href='last' style='display:block;height:20px'>end</a>";
    std::string article;
    for (int i = 0; article.size() < (2u << 20); ++i)
        article += (i % 10 == 0 ? "<h2>Section</h2>" : "") + ("<p>" + Repeated(words, 8) + "<b>x</b></p>\n");
    std::string pre;
    while (pre.size() < (1u << 20))
        pre += "    if (value &lt; limit) { total += value * 7; }  // " + words + "\n";
    const std::pair<const char*, std::string> cases[] = {
        {"article of 2 MB", article + last},
        {"list of 20 000 items",
         "<ul>" + Repeated("<li><a href='item'>Item</a> of the list</li>\n", 19999) + "<li>" + last + "</ul>"},
        {"table of 5 000 rows",
         "<table border=1>" + Repeated("<tr><td>1</td><td>name of it</td><td>the value</td><td>9.5</td></tr>", 4999) +
             "<tr><td colspan=4>" + last + "</table>"},
        {"1 MB <pre>", "<pre>" + pre + "</pre>" + last},
    };
    for (const auto& [name, page] : cases) {
        HtmlView view(nullptr);
        view.Load("<body style='margin:0'>" + page, "http://h/", 800);
        std::string link;
        for (int y = view.ContentHeight(); y > view.ContentHeight() - 60 && link.empty(); --y)
            link = view.LinkAt(60, y);
        EXPECT_EQ(link, "http://h/last") << name << ", " << view.ContentHeight() << " pixels high";
    }
}

// Runs `load` with the debug output on and gives what it wrote.
template <typename Load>
std::string DebugOutputOf(Load&& load) {
    ::setenv("ZE_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    load();
    const std::string output = testing::internal::GetCapturedStderr();
    ::unsetenv("ZE_DEBUG");
    return output;
}

// Whether the last lines of the page show text (the line saying it is cut).
bool BottomShowsText(HtmlView& view) {
    Canvas canvas;
    view.Paint(canvas.dc(), canvas.area(), 0, std::max(0, view.ContentHeight() - 300));
    return canvas.CountNonWhite(RECT{0, 260, 200, 300}) > 20;
}

// A page past its limits is cut where it runs over; a line at the cut says
// so, and the debug output says which limit it ran into.
TEST(HtmlView, LongPagesAreCutAndSaySo) {
    struct Case {
        const char* name;
        std::string page;
        int height;  // that the cut page stays below (the whole page takes twice that)
        const char* reason;
        std::size_t bytes = HtmlPageLimits{}.bytes;
    };
    const Case cases[] = {
        {"paragraphs", Repeated("<p style='margin:0'>x</p>", 200000), 200000 * 14 / 2, "more elements"},
        {"table cells", "<table>" + Repeated("<tr><td>a</td><td>b</td></tr>", 50000) + "</table>", 50000 * 14 / 2,
         "more elements"},
        {"words", Repeated("w ", 60000), 30000, "more elements"},
        {"bytes", "<p>" + Repeated(std::string(100, 'x') + " ", 6000) + "</p>", 6000 * 14 / 2, "longer than a page",
         200000},
    };
    HtmlPageLimits limits;
    limits.nodes = 25000;
    for (const Case& c : cases) {
        limits.bytes = c.bytes;
        HtmlView view(nullptr, limits);
        const std::string debug = DebugOutputOf([&] { view.Load(c.page, "http://h/p.html", 200); });
        EXPECT_LT(view.ContentHeight(), c.height) << c.name;
        EXPECT_NE(debug.find("HTML view: the page of http://h/p.html is cut: "), std::string::npos) << debug;
        EXPECT_NE(debug.find(c.reason), std::string::npos) << debug;
        EXPECT_TRUE(BottomShowsText(view)) << c.name;
    }
    // A page within its limits says nothing.
    HtmlView view(nullptr, limits);
    EXPECT_EQ(DebugOutputOf([&] { view.Load("<p>x</p>", "http://h/p.html", 200); }), "");
}

// A word longer than a word may be is cut at that bound, which the view's
// limits may set lower.
TEST(HtmlView, LongWordsAreCutAtTheirBound) {
    const std::string page = "<body style='margin:0'><p style='white-space:nowrap'>" + std::string(6000, 'x') + "</p>";
    const auto widthOf = [&](std::size_t wordBytes) {
        HtmlPageLimits limits;
        limits.wordBytes = wordBytes;
        HtmlView view(nullptr, limits);
        view.Load(page, "http://h/", 200);
        return view.ContentWidth();
    };
    const int whole = widthOf(HtmlPageLimits{}.wordBytes);
    const int cut = widthOf(100);
    EXPECT_GT(cut, 100 * 4);
    EXPECT_LT(cut, 100 * 12);
    EXPECT_GT(whole, 4096 * 4);
    EXPECT_LT(whole, 4096 * 12);
}

// Tables in tables cost threefold with each level: those nested deeper
// than a page may nest them, by markup or by style, are left out.
TEST(HtmlView, TablesNestedTooDeepAreLeftOut) {
    const std::string cases[] = {
        Repeated("<table><tr><td>", 40) + "inner",
        Repeated("<div style='display:table'><div style='display:table-cell'>", 40) + "inner",
    };
    for (const std::string& page : cases) {
        HtmlView view(nullptr);
        view.Load("<body style='margin:0'><p style='margin:0'>outer</p>" + page, "http://h/", 200);
        EXPECT_FALSE(view.ShowsPlainText());
        Canvas canvas;
        view.Paint(canvas.dc(), canvas.area(), 0, 0);
        EXPECT_GT(canvas.CountNonWhite(RECT{0, 0, 200, 16}), 10) << page.substr(0, 40);
    }
}

// A page's style text is bounded in bytes, whatever its elements: a sheet
// past the bound is cut, the page says so in a line and the debug output
// says why.
TEST(HtmlView, StyleSheetsPastTheBoundAreCutAndSaySo) {
    Fetcher fetcher;
    const std::string rule = "div { background-color: #0000FF; height: 20px }";
    fetcher.files["http://h/small.css"] = rule;
    fetcher.files["http://h/ordinary.css"] = "/*" + std::string(111 * 1024, ' ') + "*/" + rule;
    fetcher.files["http://h/large.css"] = "/*" + std::string(1100 * 1024, ' ') + "*/" + rule;
    const struct {
        const char* sheet;
        bool applies;
    } cases[] = {{"small.css", true}, {"ordinary.css", true}, {"large.css", false}};
    for (const auto& c : cases) {
        HtmlView view(fetcher.Loader());
        const std::string debug = DebugOutputOf([&] {
            view.Load(std::string("<link rel=stylesheet href=") + c.sheet + "><body style='margin:0'><div></div>" +
                          Repeated("<p style='margin:0;height:1px'></p>", 2000),
                      "http://h/page.html", 200);
        });
        Canvas canvas;
        view.Paint(canvas.dc(), canvas.area(), 0, 0);
        EXPECT_EQ(canvas.CountPixels(RECT{0, 0, 200, 20}, RGB(0, 0, 255)), c.applies ? 200 * 20 : 0) << c.sheet;
        EXPECT_EQ(debug.find("HTML view: a style sheet of http://h/page.html is cut: ") != std::string::npos,
                  !c.applies)
            << debug;
        EXPECT_EQ(BottomShowsText(view), !c.applies) << c.sheet;
    }
}

// Style values at the ends of the integer range lay out and paint, and the
// page around them still shows.
TEST(HtmlView, HugeStyleValuesPaint) {
    const char* styles[] = {
        "margin-left:-2147483648px",
        "margin-top:-2147483648px",
        "width:2147483647px",
        "height:2147483647px;padding-bottom:2147483647px",
        "position:absolute;left:2147483647px;top:2147483647px",
        "position:relative;left:-2147483648px",
        "padding-left:2147483647px;border-left:2147483647px solid red",
        "margin-left:-2147483648px;border-left:2836px solid red",
        "margin-top:-2147483648px;border-bottom:2836px solid red",
    };
    for (const char* style : styles) {
        HtmlView view(nullptr);
        view.Load(std::string("<body style='margin:0'><p style='margin:0'>shown</p><div style='") + style +
                      "'><span>x</span></div>",
                  "http://h/", 200);
        Canvas canvas;
        view.Paint(canvas.dc(), canvas.area(), 0, 0);
        EXPECT_GT(canvas.CountNonWhite(RECT{0, 0, 200, 16}), 10) << style;
        view.Paint(canvas.dc(), canvas.area(), 0, 100000);
        (void)view.LinkAt(10, 10);
    }
}

// A paint with a budget of one picture decodes one and shows the others as
// light boxes, answering false; each later paint decodes one more, and the
// last shows every picture in its colour and answers true.
TEST(HtmlView, PicturesPastAPaintsBudgetWaitAsLightBoxes) {
    Fetcher fetcher;
    const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    std::string page = "<body style='margin:0'>";
    for (int i = 0; i < 3; ++i) {
        const image_samples::Bytes bytes = image_samples::EncodePng(image_samples::Solid(64, 64, colours[i]), false);
        std::string name = "p";
        name.append(std::to_string(i)).append(".png");
        fetcher.files["http://h/" + name] = std::string(bytes.begin(), bytes.end());
        page.append("<img src='").append(name).append("' width='50' height='40' style='display:block'>");
    }
    HtmlView view(fetcher.Loader());
    view.Load(page + "</body>", "http://h/", 200);
    view.SetPictureBudget(1);
    const COLORREF placeholder = RGB(0xEE, 0xEE, 0xEE);
    for (int paint = 1; paint <= 3; ++paint) {
        SCOPED_TRACE(paint);
        Canvas canvas;
        EXPECT_EQ(view.Paint(canvas.dc(), canvas.area(), 0, 0), paint == 3);
        for (int i = 0; i < 3; ++i) {
            const RECT box{0, 40 * i, 50, 40 * i + 40};
            const COLORREF shown =
                i < paint ? RGB((colours[i] >> 16) & 0xFF, (colours[i] >> 8) & 0xFF, colours[i] & 0xFF) : placeholder;
            EXPECT_EQ(canvas.CountPixels(box, shown), 50 * 40) << "picture " << i;
        }
    }
    Canvas again;
    EXPECT_TRUE(view.Paint(again.dc(), again.area(), 0, 0)) << "nothing left to decode";
}

// A background repeated down a very tall box is drawn wherever the window
// shows the box, and not below it.
TEST(HtmlView, RepeatedBackgroundShowsDownATallBox) {
    const image_samples::Bytes dot = image_samples::EncodePng(image_samples::Solid(1, 1, 0xFFFF0000), false);
    Fetcher fetcher;
    fetcher.files["http://h/red.png"] = std::string(dot.begin(), dot.end());
    HtmlView view(fetcher.Loader());
    view.Load("<body style='margin:0'><div style='height:100000px;background:url(red.png) repeat-y 5px 0'></div>",
              "http://h/", 200);
    const struct {
        int scroll;
        int red;
    } cases[] = {{0, 300}, {50001, 300}, {99850, 150}};
    for (const auto& c : cases) {
        Canvas canvas;
        view.Paint(canvas.dc(), canvas.area(), 0, c.scroll);
        EXPECT_EQ(canvas.CountPixels(RECT{5, 0, 6, 300}, RGB(255, 0, 0)), c.red) << c.scroll;
        EXPECT_EQ(canvas.CountPixels(canvas.area(), RGB(255, 0, 0)), c.red) << c.scroll;
    }
}

}  // namespace
}  // namespace osl
