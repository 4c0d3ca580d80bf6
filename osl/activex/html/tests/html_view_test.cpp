// The HTML view: references resolved against the page, a page with a
// heading, a link, a picture and Korean text laid out and painted, what the
// page fetches, links found under a point, and pages shown as plain text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "html_page_samples.h"
#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"

// After the platform's headers (see the file).
#include "image_samples.h"

namespace osl {
namespace {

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
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveUrl(c.base, c.reference), c.resolved) << c.base << " + " << c.reference;
}

// A 200 x 300 white canvas the page is painted on.
class Canvas {
public:
    Canvas() : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(200, 300, 1, 32, nullptr)) {
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    RECT area() const { return RECT{0, 0, 200, 300}; }
    int CountPixels(const RECT& box, COLORREF color) const {
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                count += GetPixel(dc_, x, y) == color;
        return count;
    }
    int CountNonWhite(const RECT& box) const {
        return (box.right - box.left) * (box.bottom - box.top) - CountPixels(box, RGB(255, 255, 255));
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_ = nullptr;
};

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

// A page of more elements or table cells than a page may have is cut where
// it runs over.
TEST(HtmlView, LongPagesAreCut) {
    struct Case {
        const char* name;
        std::string page;
        int lines;  // that the whole page would take
    };
    const Case cases[] = {
        {"paragraphs", Repeated("<p style='margin:0'>x</p>", 200000), 200000},
        {"table cells", "<table>" + Repeated("<tr><td>a</td><td>b</td></tr>", 50000) + "</table>", 50000},
        {"words", Repeated("word ", 400000), 400000 / 8},
    };
    for (const Case& c : cases) {
        HtmlView view(nullptr);
        view.Load(c.page, "http://h/", 200);
        EXPECT_GT(view.ContentHeight(), 1000) << c.name;
        EXPECT_LT(view.ContentHeight(), c.lines * 14 / 2) << c.name;
    }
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

// A page's style text is bounded: a sheet beyond its share is cut.
TEST(HtmlView, StyleSheetsPastThePagesShareAreCut) {
    Fetcher fetcher;
    const std::string rule = "div { background-color: #0000FF; height: 20px }";
    fetcher.files["http://h/small.css"] = rule;
    fetcher.files["http://h/large.css"] = "/*" + std::string(300 * 1024, ' ') + "*/" + rule;
    for (const char* sheet : {"small.css", "large.css"}) {
        HtmlView view(fetcher.Loader());
        view.Load(std::string("<link rel=stylesheet href=") + sheet + "><body style='margin:0'><div></div>",
                  "http://h/page.html", 200);
        Canvas canvas;
        view.Paint(canvas.dc(), canvas.area(), 0, 0);
        EXPECT_EQ(canvas.CountPixels(RECT{0, 0, 200, 20}, RGB(0, 0, 255)), sheet[0] == 's' ? 200 * 20 : 0) << sheet;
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
