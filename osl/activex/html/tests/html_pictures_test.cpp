// The page's pictures: sized from their headers without decoding, decoded
// when drawn at the size class of the drawn size (never above their own, and
// once per class), the same bytes under several addresses decoded once, a
// paint's decoding held to its budget, all of a page's pictures within the
// image memory cap, and dropped with the page. Then the drawing: tiled
// backgrounds filled once per box with the right pixels, pictures off the
// painted area never decoded.
#include <gtest/gtest.h>
#include <litehtml/litehtml.h>

#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

#include "canvas.h"
#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"
#include "view/html_pictures_internal.h"
#include "view/html_view_internal.h"

// After the platform's headers (see the file).
#include "image_samples.h"

namespace osl::html_detail {
namespace {

using namespace image_samples;

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

std::string AsText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Serves pictures by address and counts what it was asked for.
struct Served {
    std::map<std::string, std::string> files;
    std::map<std::string, int> asked;
    HtmlResourceLoader loader = [this](const std::string& url) -> std::optional<std::string> {
        ++asked[url];
        const auto found = files.find(url);
        if (found == files.end())
            return std::nullopt;
        return found->second;
    };
};

class MemoryCap {
public:
    explicit MemoryCap(const char* bytes) { setenv("ZE_IMAGE_MEMORY_CAP", bytes, 1); }
    ~MemoryCap() { unsetenv("ZE_IMAGE_MEMORY_CAP"); }
    MemoryCap(const MemoryCap&) = delete;
    MemoryCap& operator=(const MemoryCap&) = delete;
};

TEST(HtmlPictures, SizeClassesHalveTheOwnSizeWhileItCoversTheDrawnSize) {
    const struct {
        PictureSize own;
        int width;
        int height;
        PictureSize kept;
    } cases[] = {
        {{4096, 4096}, 1, 1, {1, 1}},       {{4096, 4096}, 48, 48, {64, 64}},
        {{400, 300}, 40, 30, {50, 38}},     {{400, 300}, 51, 38, {100, 38}},
        {{400, 300}, 400, 300, {400, 300}}, {{400, 300}, 1000, 900, {400, 300}},
        {{4096, 4096}, 1, 1000, {1, 1024}}, {{7, 5}, 4, 3, {4, 3}},
    };
    for (const auto& c : cases) {
        const PictureSize kept = SizeClass(c.own, c.width, c.height);
        EXPECT_EQ(kept.width, c.kept.width) << c.own.width << " drawn " << c.width;
        EXPECT_EQ(kept.height, c.kept.height) << c.own.height << " drawn " << c.height;
    }
}

TEST(HtmlPictures, DecodedOncePerSizeClassNeverAboveTheirOwn) {
    Served served;
    served.files["p.png"] = AsText(EncodePng(Solid(400, 300, 0xFF00FF00), false));
    PictureStore store(served.loader);
    ASSERT_TRUE(store.Size("p.png"));
    EXPECT_EQ(store.Size("p.png")->width, 400);
    EXPECT_EQ(store.DecodedBytes(), 0u) << "the size comes from the header";

    const struct {
        int width;
        int height;
        SIZE kept;
        std::uint64_t decodes;
    } steps[] = {
        {40, 30, {50, 38}, 1},       // drawn small: its class only
        {45, 36, {50, 38}, 1},       // another size of the same class: no decode
        {20, 10, {50, 38}, 1},       // smaller still: the copy kept serves
        {80, 20, {100, 38}, 2},      // wider: decoded again, at the wider class
        {1000, 900, {400, 300}, 3},  // larger than its own: its own size
        {1000, 900, {400, 300}, 3},
    };
    for (const auto& step : steps) {
        const PictureStore::Drawable drawable = store.ForDrawing("p.png", step.width, step.height);
        ASSERT_NE(drawable.bitmap, nullptr);
        EXPECT_FALSE(drawable.waiting);
        const SIZE size = BitmapSize(drawable.bitmap);
        EXPECT_EQ(size.cx, step.kept.cx) << step.width;
        EXPECT_EQ(size.cy, step.kept.cy) << step.width;
        EXPECT_EQ(store.DecodedBytes(), static_cast<std::uint64_t>(size.cx) * size.cy * 4);
        EXPECT_EQ(store.Decodes(), step.decodes) << step.width;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, store.ForDrawing("p.png", 400, 300).bitmap);
    EXPECT_EQ(GetPixel(dc, 399, 299), RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
}

// The renderer lets a decoded picture's bytes go: a larger size class then
// stretches what was decoded rather than showing the picture as missing,
// and no decode is tried without the bytes.
TEST(HtmlPictures, ADecodedPictureWhoseBytesWentKeepsItsCopy) {
    Served served;
    served.files["p.png"] = AsText(EncodePng(Solid(400, 300, 0xFF00FF00), false));
    PictureStore store(served.loader);
    EXPECT_FALSE(store.Decoded("p.png")) << "sized, not decoded";
    ASSERT_NE(store.ForDrawing("p.png", 40, 30).bitmap, nullptr);
    EXPECT_TRUE(store.Decoded("p.png"));
    EXPECT_FALSE(store.Decoded("other.png"));
    served.files.clear();
    for (int round = 0; round < 2; ++round) {
        const PictureStore::Drawable larger = store.ForDrawing("p.png", 400, 300);
        ASSERT_NE(larger.bitmap, nullptr);
        EXPECT_EQ(BitmapSize(larger.bitmap).cx, 50);
        EXPECT_TRUE(store.Size("p.png"));
    }
    EXPECT_EQ(store.Decodes(), 1u);
    EXPECT_EQ(served.asked["p.png"], 3) << "its header, its decode and one try for the larger class";
}

// Twenty addresses of one large picture drawn at one pixel: one decode,
// four bytes held. Other bytes are pictures of their own.
TEST(HtmlPictures, TheSameBytesUnderManyAddressesAreDecodedOnce) {
    Served served;
    const std::string large = AsText(EncodePng(Solid(1024, 1024, 0xFF336699), false));
    for (int i = 0; i < 20; ++i)
        served.files["same" + std::to_string(i) + ".png"] = large;
    served.files["other.png"] = AsText(EncodePng(Solid(1024, 1024, 0xFF996633), false));
    PictureStore store(served.loader);
    for (int i = 0; i < 20; ++i) {
        const PictureStore::Drawable drawable = store.ForDrawing("same" + std::to_string(i) + ".png", 1, 1);
        ASSERT_NE(drawable.bitmap, nullptr);
        EXPECT_EQ(BitmapSize(drawable.bitmap).cx, 1);
    }
    EXPECT_EQ(store.Decodes(), 1u);
    EXPECT_EQ(store.DecodedBytes(), 4u);
    HBITMAP other = store.ForDrawing("other.png", 1, 1).bitmap;
    EXPECT_NE(other, store.ForDrawing("same0.png", 1, 1).bitmap);
    EXPECT_EQ(store.Decodes(), 2u);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, other);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x99, 0x66, 0x33));
    SelectObject(dc, old);
    DeleteDC(dc);
}

// A paint decodes until its budget is spent (always one picture), then
// puts pictures off, keeping a smaller copy where there is one; the next
// paint goes on.
TEST(HtmlPictures, APaintDecodesWithinItsBudget) {
    Served served;
    for (const char* name : {"a.png", "b.png", "c.png"})
        served.files[name] = AsText(EncodePng(Solid(64, 64, 0xFF000000u | static_cast<std::uint8_t>(name[0])), false));
    PictureStore store(served.loader);
    store.BeginPaint(1);
    EXPECT_NE(store.ForDrawing("a.png", 16, 16).bitmap, nullptr) << "the first decode of a paint is made";
    PictureStore::Drawable b = store.ForDrawing("b.png", 16, 16);
    EXPECT_EQ(b.bitmap, nullptr);
    EXPECT_TRUE(b.waiting);
    EXPECT_TRUE(store.PutOff());
    EXPECT_NE(store.ForDrawing("a.png", 10, 10).bitmap, nullptr) << "what is decoded stays drawable";

    store.BeginPaint(1);
    EXPECT_FALSE(store.PutOff());
    EXPECT_NE(store.ForDrawing("b.png", 16, 16).bitmap, nullptr);
    PictureStore::Drawable larger = store.ForDrawing("a.png", 64, 64);
    EXPECT_TRUE(larger.waiting);
    EXPECT_EQ(BitmapSize(larger.bitmap).cx, 16) << "the smaller copy stands in";

    store.BeginPaint(64 * 64 * 4);
    EXPECT_NE(store.ForDrawing("a.png", 64, 64).bitmap, nullptr);
    EXPECT_NE(store.ForDrawing("c.png", 64, 64).bitmap, nullptr);
    EXPECT_FALSE(store.PutOff());
    EXPECT_EQ(store.Decodes(), 4u);
}

TEST(HtmlPictures, APagesPicturesStayWithinTheMemoryCap) {
    const MemoryCap cap("100000");  // two pictures of 100 x 100
    Served served;
    const std::uint32_t colours[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
    const char* names[] = {"a.png", "b.png", "c.png"};
    for (int i = 0; i < 3; ++i)
        served.files[names[i]] = AsText(EncodePng(Solid(100, 100, colours[i]), false));
    PictureStore store(served.loader);
    EXPECT_NE(store.ForDrawing("a.png", 100, 100).bitmap, nullptr);
    EXPECT_NE(store.ForDrawing("b.png", 100, 100).bitmap, nullptr);
    EXPECT_EQ(store.ForDrawing("c.png", 100, 100).bitmap, nullptr) << "past the cap: shown as missing";
    EXPECT_FALSE(store.ForDrawing("c.png", 100, 100).waiting);
    EXPECT_NE(store.ForDrawing("c.png", 50, 50).bitmap, nullptr) << "drawn smaller it fits";
    EXPECT_LE(store.DecodedBytes(), 100000u);
    // A picture that already has a copy keeps drawing it when a larger one
    // would not fit.
    EXPECT_EQ(BitmapSize(store.ForDrawing("c.png", 100, 100).bitmap).cx, 50);
}

TEST(HtmlPictures, MissingAndBrokenPicturesAndForgettingThePage) {
    Served served;
    served.files["ok.png"] = AsText(EncodePng(Solid(10, 10, 0xFFFF0000), false));
    served.files["broken.png"] = "nope";
    std::string cut = AsText(EncodePng(Solid(10, 10, 0xFF00FF00), false));
    cut.resize(cut.size() - 20);  // the header reads, the pixels do not
    served.files["cut.png"] = cut;
    PictureStore store(served.loader);
    EXPECT_FALSE(store.Size("gone.png"));
    EXPECT_FALSE(store.Size("broken.png"));
    ASSERT_TRUE(store.Size("cut.png"));
    EXPECT_EQ(store.ForDrawing("cut.png", 10, 10).bitmap, nullptr);
    EXPECT_FALSE(store.Size("cut.png")) << "a picture that did not decode counts as none";
    EXPECT_NE(store.ForDrawing("ok.png", 10, 10).bitmap, nullptr);

    // Only pictures whose bytes were missing are asked for again.
    store.ForgetMissing();
    (void)store.Size("gone.png");
    (void)store.Size("broken.png");
    EXPECT_EQ(served.asked["gone.png"], 2);
    EXPECT_EQ(served.asked["broken.png"], 1);

    store.Forget();
    EXPECT_EQ(store.DecodedBytes(), 0u);
    (void)store.Size("ok.png");
    EXPECT_EQ(served.asked["ok.png"], 3) << "sized, decoded, and sized again after the page went";
}

// A page drawn through the container straight, as the view paints it.
class Page {
public:
    Page(const std::string& html, Served& served, int width, int height)
        : container_(served.loader), width_(width), height_(height) {
        context_.load_master_stylesheet(kMasterStyleSheet);
        container_.SetBaseUrl("http://h/page.html");
        container_.SetClientSize(width, height);
        document_ = litehtml::document::createFromUTF8(html.c_str(), &container_, &context_);
        document_->render(width);
    }
    ~Page() { document_.reset(); }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    void Paint(testing::Canvas& canvas, int scrollY) {
        const litehtml::position clip(0, 0, width_, height_);
        document_->draw(reinterpret_cast<litehtml::uint_ptr>(canvas.dc()), 0, -scrollY, &clip);
    }
    const Container& container() const { return container_; }

private:
    Container container_;
    litehtml::context context_;
    litehtml::document::ptr document_;
    int width_;
    int height_;
};

// A tile of four colours, two by two.
std::string FourColourTile() {
    Picture tile = Solid(2, 2, 0xFFFF0000);
    tile.At(1, 0) = 0xFF00FF00;
    tile.At(0, 1) = 0xFF0000FF;
    tile.At(1, 1) = 0xFF000000;
    return AsText(EncodePng(tile, false));
}

COLORREF TileColour(int x, int y) {
    const COLORREF colours[2][2] = {{RGB(255, 0, 0), RGB(0, 255, 0)}, {RGB(0, 0, 255), RGB(0, 0, 0)}};
    return colours[((y % 2) + 2) % 2][((x % 2) + 2) % 2];
}

// Each box's tiles are one fill, however many tiles it holds, and every
// pixel shows the tile at its place: repeated both ways, along one axis or
// once, from the background's position, within the box only.
TEST(HtmlPictures, TiledBackgroundsAreOneFillPerBoxWithTheTilesInPlace) {
    Served served;
    served.files["http://h/tile.png"] = FourColourTile();
    struct Case {
        const char* repeat;
        int left;  // the background's position in the box
        int top;
        bool (*covered)(int x, int y);  // within the 100 x 60 box at (10, 10)
    };
    const Case cases[] = {
        {"repeat", 0, 0,
         [](int, int) {
             return true;
         }},
        {"repeat", 3, 1,
         [](int, int) {
             return true;
         }},
        {"repeat-x", 0, 7,
         [](int, int y) {
             return y == 7 || y == 8;
         }},
        {"repeat-y", 5, 0,
         [](int x, int) {
             return x == 5 || x == 6;
         }},
        {"no-repeat", 4, 9,
         [](int x, int y) {
             return (x == 4 || x == 5) && (y == 9 || y == 10);
         }},
    };
    for (const Case& c : cases) {
        std::string style = "position:absolute;left:10px;top:10px;width:100px;height:60px;background:url(tile.png) ";
        style.append(c.repeat).append(" ").append(std::to_string(c.left)).append("px ");
        style.append(std::to_string(c.top)).append("px");
        SCOPED_TRACE(style);
        // A thousand boxes over each other, each with the background.
        std::string html = "<body style='margin:0'>";
        for (int i = 0; i < 1000; ++i)
            html += "<div style='" + style + "'></div>";
        Page page(html + "</body>", served, 160, 100);
        testing::Canvas canvas(160, 100);
        page.Paint(canvas, 0);
        EXPECT_EQ(page.container().PictureFills(), 1000u);
        int wrong = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 160; ++x) {
                const int boxX = x - 10;
                const int boxY = y - 10;
                const bool inBox = boxX >= 0 && boxX < 100 && boxY >= 0 && boxY < 60;
                const COLORREF expected =
                    inBox && c.covered(boxX, boxY) ? TileColour(boxX - c.left, boxY - c.top) : RGB(255, 255, 255);
                wrong += GetPixel(canvas.dc(), x, y) != expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Pictures off the painted part of the page are neither decoded nor drawn:
// only those the window shows are.
TEST(HtmlPictures, PicturesOffThePaintedAreaAreNotDecoded) {
    Served served;
    std::string html = "<body style='margin:0'>";
    for (int i = 0; i < 10; ++i) {
        std::string name = "p";
        name.append(std::to_string(i)).append(".png");
        served.files["http://h/" + name] =
            AsText(EncodePng(Solid(40, 40, 0xFF000000u | static_cast<std::uint32_t>(i * 20)), false));
        html += "<img src='" + name + "' width='40' height='40' style='display:block'>";
    }
    Page page(html + "</body>", served, 100, 100);
    testing::Canvas canvas(100, 100);
    page.Paint(canvas, 0);
    EXPECT_EQ(page.container().pictures().Decodes(), 3u) << "the pictures at 0, 40 and 80 show";
    page.Paint(canvas, 200);
    EXPECT_EQ(page.container().pictures().Decodes(), 6u) << "then those at 200, 240 and 280";
}

}  // namespace
}  // namespace osl::html_detail
