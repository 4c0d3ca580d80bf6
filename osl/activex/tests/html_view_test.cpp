// The HTML view: references resolved against the page, a page with a
// heading, a link, a picture and Korean text laid out and painted, what the
// page fetches, links found under a point, and pages shown as plain text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"

// After the platform's headers (see the file).
#include "image_samples.h"

namespace osl {
namespace {

// Each row joins a reference to a page's address. The base loses its last segment first, so
// page.html gives way to pic.png. Steps above the root stop there: three "../" from /a/b/ still
// give /x. A lone "#end" replaces only the fragment, a lone "?q=2" keeps page.html, and an empty
// reference gives the base back.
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
    // The bitmap must be selected before anything is painted, since a new memory DC holds only a 1
    // x 1 bitmap. At 32 bits a pixel, colours can be compared exactly.
    Canvas() : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(200, 300, 1, 32, nullptr)) {
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        // The first bitmap goes back in before the deletes, because GDI does not delete a bitmap
        // still selected into a DC.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would free the same DC and bitmap twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    RECT area() const { return RECT{0, 0, 200, 300}; }
    // Right and bottom edges are left out, so RECT{0, 60, 30, 80} covers 30 x 20 = 600 pixels.
    // Only exact matches count; blended glyph edges do not.
    int CountPixels(const RECT& box, COLORREF color) const {
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                count += GetPixel(dc_, x, y) == color;
        return count;
    }
    // Found by subtraction, so the box must stay inside the canvas: GetPixel answers CLR_INVALID
    // outside it, which would count as non-white.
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

    // The loader keeps a pointer to this Fetcher, which must therefore outlive the view using it.
    HtmlResourceLoader Loader() {
        return [this](const std::string& url) -> std::optional<std::string> {
            // Noted before the lookup, so requests for missing files are recorded too.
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
    // The keys are full addresses, so a file is found only if the view resolves its reference
    // against the page before asking.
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
    // The given heights add up to 40 + 20 + 20 + 30 = 110.
    EXPECT_GE(view.ContentHeight(), 110);
    EXPECT_NE(std::find(fetcher.asked.begin(), fetcher.asked.end(), "http://h/site/style.css"), fetcher.asked.end());

    Canvas canvas;
    view.Paint(canvas.dc(), canvas.area(), 0, 0);
    EXPECT_GT(canvas.CountNonWhite(RECT{0, 0, 200, 40}), 50) << "heading text";
    // The picture, scaled to 30 x 20, below the heading and the link.
    EXPECT_EQ(canvas.CountPixels(RECT{0, 60, 30, 80}, RGB(255, 0, 0)), 600);
    // The style sheet's blue box behind the Korean line, with white glyphs in it.
    const int blue = canvas.CountPixels(RECT{0, 84, 200, 110}, RGB(0, 0, 255));
    // The box holds 200 x 26 = 5200 pixels. Over 2000 pure blue ones show that the sheet was
    // applied; fewer than 5200 show that something is drawn over the blue.
    EXPECT_GT(blue, 2000);
    EXPECT_LT(blue, 200 * 26);

    EXPECT_EQ(view.LinkAt(5, 50), "http://h/site/next.html?id=7");
    EXPECT_EQ(view.LinkAt(5, 20), "");
    // Same line as the link but right of its text: a link answers only where its content lies, not
    // across the whole row.
    EXPECT_EQ(view.LinkAt(190, 50), "");

    // Scrolled by 40 pixels, the link's line comes to the top.
    Canvas scrolled;
    view.Paint(scrolled.dc(), scrolled.area(), 0, 40);
    // The picture's rows 60 to 80 move up by 40, to 20 to 40.
    EXPECT_EQ(scrolled.CountPixels(RECT{0, 20, 30, 40}, RGB(255, 0, 0)), 600);
}

TEST(HtmlView, MissingPicturesAndSheetsLeaveThePageStanding) {
    Fetcher nothing;
    HtmlView view(nothing.Loader());
    view.Load(kPage, "http://h/site/index.html", 200);
    Canvas canvas;
    view.Paint(canvas.dc(), canvas.area(), 0, 0);
    // The loader answers nullopt for both files, so no red may appear.
    EXPECT_EQ(canvas.CountPixels(RECT{0, 0, 200, 300}, RGB(255, 0, 0)), 0);
    EXPECT_FALSE(view.ShowsPlainText());
    EXPECT_GT(view.ContentHeight(), 0);
}

TEST(HtmlView, DeepNestingAndTextShowAsPlainText) {
    std::string deep;
    // The divs are never closed, so each nests in the one before, 5000 deep, and the view falls
    // back to plain text.
    for (int i = 0; i < 5000; ++i)
        deep += "<div>";
    deep += "bottom";
    HtmlView view(nullptr);
    view.Load(deep, "http://h/", 200);
    EXPECT_TRUE(view.ShowsPlainText());
    EXPECT_GT(view.ContentHeight(), 0);

    view.LoadPlainText("a < b & c\nsecond line", "http://h/", 200);
    EXPECT_TRUE(view.ShowsPlainText());
    Canvas canvas;
    view.Paint(canvas.dc(), canvas.area(), 0, 0);
    EXPECT_GT(canvas.CountNonWhite(canvas.area()), 30);

    // Back to a page, at another width.
    view.Load("<p>short</p>", "http://h/", 200);
    // The same view is reused, so Load must also clear the plain-text state left by the calls
    // before.
    EXPECT_FALSE(view.ShowsPlainText());
    view.Layout(50);
    EXPECT_LE(view.ContentWidth(), 200);
}

}  // namespace
}  // namespace osl
