// The culled painting walk paints exactly what litehtml's whole-tree drawing
// paints: pages with headings, links, pictures, tables, lists, floats,
// inline blocks, clipping boxes, positioned and fixed boxes stacked by
// z-index and Korean text, compared pixel for pixel at many scroll offsets
// and clip bands.
#include <gtest/gtest.h>
#include <litehtml/litehtml.h>

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "osl/gdi/gdi.h"
#include "view/html_culled_paint_internal.h"
#include "view/html_view_internal.h"

// After the platform's headers (see the file).
#include "image_samples.h"

namespace osl {
namespace {

// Lays a page out once and paints it twice, through litehtml's own draw and through the culled
// painter, then counts the pixels that differ. Page owns the container, the laid-out document and
// the painter built on its tree, so both runs share one layout. Page::Paint takes a new canvas per
// call, clips it to the band and returns its colours in a fixed order, which lets Differing
// compare by index. The tests pass the same scroll offsets and band to both runs and expect a
// count of zero.
constexpr int kWidth = 240;
constexpr int kHeight = 200;

// The colours of every pixel of a canvas of the test's size.
std::vector<COLORREF> Pixels(const testing::Canvas& canvas) {
    std::vector<COLORREF> pixels;
    pixels.reserve(kWidth * kHeight);
    // Rows go outermost, so pixel (x, y) lands at index y * 240 + x: (5, 2) is element 485.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(GetPixel(canvas.dc(), x, y));
    return pixels;
}

std::optional<std::string> Resource(const std::string& url) {
    // The end of the address decides, so the directory and the base URL play no part. Other
    // addresses get no bytes.
    if (url.ends_with("red.png")) {
        const auto bytes = image_samples::EncodePng(image_samples::Gradient(24, 16), false);
        return std::string(bytes.begin(), bytes.end());
    }
    return std::nullopt;
}

// One page laid out once, painted both ways.
class Page {
public:
    // The order matters: the style sheet, base address and client size are in place before the
    // document is created, and render() gives the boxes their positions before the painter is
    // built on the root.
    explicit Page(const std::string& html) : container_(Resource) {
        context_.load_master_stylesheet(html_detail::kMasterStyleSheet);
        container_.SetBaseUrl("http://h/page.html");
        container_.SetClientSize(kWidth, kHeight);
        document_ = litehtml::document::createFromUTF8(html.c_str(), &container_, &context_);
        document_->render(kWidth);
        painter_.emplace(document_->root());
    }
    // The painter was built on the document's tree and the document holds a pointer to the
    // container, so they go in that order. Destroying the members in reverse order of declaration
    // would do the same; moving the declarations must not undo it.
    ~Page() {
        painter_.reset();
        document_.reset();
    }

    int height() const { return document_->height(); }

    // Paints the page scrolled by `scrollY` into the band [top, bottom) of
    // the canvas, the way the view paints.
    std::vector<COLORREF> Paint(bool culled, int scrollX, int scrollY, int top, int bottom) {
        testing::Canvas canvas(kWidth, kHeight);
        const int saved = SaveDC(canvas.dc());
        IntersectClipRect(canvas.dc(), 0, top, kWidth, bottom);
        // The clip is given as a width and a height, while IntersectClipRect takes edges: band 60
        // to 61 becomes y 60, height 1.
        const litehtml::position clip(0, top, kWidth, bottom - top);
        const auto hdc = reinterpret_cast<litehtml::uint_ptr>(canvas.dc());
        if (culled) {
            litehtml::position client;
            container_.get_client_rect(client);
            // Offsets are negated because scrolling down moves the page up: with scrollY 59, page
            // row 59 is drawn at canvas row 0.
            painter_->Paint(hdc, -scrollX, -scrollY, clip, client);
        } else {
            document_->draw(hdc, -scrollX, -scrollY, &clip);
        }
        // The clip has to be lifted before the pixels are read, since GetPixel returns CLR_INVALID
        // for points outside the clipping region.
        RestoreDC(canvas.dc(), saved);
        return Pixels(canvas);
    }

private:
    html_detail::Container container_;
    litehtml::context context_;
    litehtml::document::ptr document_;
    std::optional<html_detail::CulledPainter> painter_;
};

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// The length of `a` sets the range, so `b` may not be shorter; both come from Pixels and hold 240
// * 200 colours.
int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

// Twelve copies make the page much taller than the canvas. The last block's negative margin pulls
// it 10 pixels over the clipping box above, so the order of painting shows in the result.
const std::string kFlowing = "<html><head><title>T</title></head><body>" +
                             Repeat(R"(<h1>Heading</h1><h2>Orders <i>this</i> week</h2>
<p>Text with a <a href="next.html">link</a> and <span style="background:#fc0;padding:6px;border:2px solid red">padded
inline</span> words that wrap over several lines of the narrow page.</p>
<img src="img/red.png" width="48" height="32"> <img src="img/red.png">
<ul><li>first</li><li>second <b>bold</b></li></ul><ol><li>one</li><li>two</li></ol>
<table border="1"><tr><td>Code</td><td style="background:#def">Name</td></tr>
<tr><td colspan="2">주문 목록 합계</td></tr></table>
<div style="float:right;width:60px;height:50px;background:#0a0">float</div>
<p>한국어 문장이 여기에 있습니다. <span style="display:inline-block;width:40px;height:30px;background:#aaf">ib</span></p>
<div style="overflow:hidden;height:30px;border:1px solid #000">clipped<br>clipped<br>clipped</div>
<div style="margin-top:-10px;background:#fdd">pulled up</div>)",
                                    12) +
                             "</body></html>";

// The "far up" box lies at 700 - 650 = 50 pixels from the top, far above the parent that holds it.
// Skipping a subtree because its parent's own box is out of view would lose it at scroll 0.
const std::string kPositioned = R"(<html><body style="margin:0">
<div style="position:relative;height:900px;background:#eee">
  <div style="position:absolute;top:40px;left:10px;width:100px;height:60px;background:#f00;z-index:2">two</div>
  <div style="position:absolute;top:60px;left:30px;width:100px;height:60px;background:#00f;z-index:-1">below</div>
  <div style="position:absolute;top:70px;left:50px;width:100px;height:60px;background:#0f0">zero</div>
  <div style="position:absolute;top:700px;left:20px;width:150px;height:300px;background:#f0f">
    <div style="position:absolute;top:-650px;left:10px;width:40px;height:40px;background:#0ff">far up</div>
  </div>
  <p style="position:relative;top:300px;left:8px">shifted 주문</p>
</div>
<div style="position:fixed;top:5px;left:180px;width:40px;height:20px;background:#999">fixed</div>
<p>after</p>
</body></html>)";

TEST(CulledPaint, MatchesWholeTreeDrawingAtEveryScroll) {
    for (const std::string* html : {&kFlowing, &kPositioned}) {
        Page page(*html);
        ASSERT_GT(page.height(), kHeight);
        // The last offsets lie less than 59 pixels from the page's end, so the area below the page
        // is compared as well.
        for (int scroll = 0; scroll < page.height(); scroll += 59) {
            const auto whole = page.Paint(false, 0, scroll, 0, kHeight);
            const auto culled = page.Paint(true, 0, scroll, 0, kHeight);
            ASSERT_EQ(Differing(whole, culled), 0) << "scrolled to " << scroll;
        }
    }
}

TEST(CulledPaint, MatchesWholeTreeDrawingInClipBands) {
    // The bands include single rows, a sideways scroll of 30 and a scroll of -40, which leaves 40
    // rows above the page's top in view.
    struct Band {
        int scrollX;
        int scrollY;
        int top;
        int bottom;
    } bands[] = {{0, 0, 0, 1},      {0, 120, 60, 61},  {0, 500, 20, 40},
                 {0, 37, 150, 200}, {30, 200, 0, 200}, {0, -40, 0, 80}};
    for (const std::string* html : {&kFlowing, &kPositioned}) {
        Page page(*html);
        for (const Band& band : bands) {
            const auto whole = page.Paint(false, band.scrollX, band.scrollY, band.top, band.bottom);
            const auto culled = page.Paint(true, band.scrollX, band.scrollY, band.top, band.bottom);
            EXPECT_EQ(Differing(whole, culled), 0) << band.scrollY << " band " << band.top << "-" << band.bottom;
        }
    }
}

TEST(CulledPaint, EmptyAndTinyPagesPaintLikeLitehtml) {
    for (const char* html : {"", "<p>x</p>", "<html><body style='display:none'>hidden</body></html>"}) {
        Page page(html);
        EXPECT_EQ(Differing(page.Paint(false, 0, 0, 0, kHeight), page.Paint(true, 0, 0, 0, kHeight)), 0) << html;
    }
}

}  // namespace
}  // namespace osl
