// The page's pictures: sized from their headers without decoding, decoded
// when drawn at the size they are drawn (never more than their own), all of
// a page's together within the image memory cap, and dropped with the page.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

#include "html_pictures_internal.h"
#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"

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

// Serves pictures by address and counts what it was asked for.
struct Served {
    std::map<std::string, Bytes> files;
    std::map<std::string, int> asked;
    HtmlResourceLoader loader = [this](const std::string& url) -> std::optional<std::string> {
        ++asked[url];
        const auto found = files.find(url);
        if (found == files.end())
            return std::nullopt;
        return std::string(found->second.begin(), found->second.end());
    };
};

class MemoryCap {
public:
    explicit MemoryCap(const char* bytes) { setenv("ZE_IMAGE_MEMORY_CAP", bytes, 1); }
    ~MemoryCap() { unsetenv("ZE_IMAGE_MEMORY_CAP"); }
    MemoryCap(const MemoryCap&) = delete;
    MemoryCap& operator=(const MemoryCap&) = delete;
};

TEST(HtmlPictures, DecodedWhenDrawnAtTheDrawnSizeNeverAboveTheirOwn) {
    Served served;
    served.files["p.png"] = EncodePng(Solid(400, 300, 0xFF00FF00), false);
    PictureStore store(served.loader);
    ASSERT_TRUE(store.Size("p.png"));
    EXPECT_EQ(store.Size("p.png")->width, 400);
    EXPECT_EQ(store.DecodedBytes(), 0u) << "the size comes from the header";

    struct Step {
        int width;
        int height;
        SIZE kept;
    } steps[] = {
        {40, 30, {40, 30}},       // drawn small: only that is kept
        {20, 10, {40, 30}},       // smaller still: the copy kept serves
        {80, 20, {80, 30}},       // wider: decoded again, as wide
        {1000, 900, {400, 300}},  // larger than its own: its own size
    };
    for (const Step& step : steps) {
        HBITMAP bitmap = store.ForDrawing("p.png", step.width, step.height);
        ASSERT_NE(bitmap, nullptr);
        const SIZE size = BitmapSize(bitmap);
        EXPECT_EQ(size.cx, step.kept.cx) << step.width;
        EXPECT_EQ(size.cy, step.kept.cy) << step.width;
        EXPECT_EQ(store.DecodedBytes(), static_cast<std::uint64_t>(size.cx) * size.cy * 4);
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, store.ForDrawing("p.png", 400, 300));
    EXPECT_EQ(GetPixel(dc, 399, 299), RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST(HtmlPictures, APagesPicturesStayWithinTheMemoryCap) {
    const MemoryCap cap("100000");  // two pictures of 100 x 100
    Served served;
    for (const char* name : {"a.png", "b.png", "c.png"})
        served.files[name] = EncodePng(Solid(100, 100, 0xFF0000FF), false);
    PictureStore store(served.loader);
    EXPECT_NE(store.ForDrawing("a.png", 100, 100), nullptr);
    EXPECT_NE(store.ForDrawing("b.png", 100, 100), nullptr);
    EXPECT_EQ(store.ForDrawing("c.png", 100, 100), nullptr) << "past the cap: shown as missing";
    EXPECT_NE(store.ForDrawing("c.png", 50, 50), nullptr) << "drawn smaller it fits";
    EXPECT_LE(store.DecodedBytes(), 100000u);
    // A picture that already has a copy keeps drawing it when a larger one
    // would not fit.
    EXPECT_NE(store.ForDrawing("c.png", 100, 100), nullptr);
    EXPECT_EQ(BitmapSize(store.ForDrawing("c.png", 100, 100)).cx, 50);
}

TEST(HtmlPictures, MissingAndBrokenPicturesAndForgettingThePage) {
    Served served;
    served.files["ok.png"] = EncodePng(Solid(10, 10, 0xFFFF0000), false);
    served.files["broken.png"] = Bytes{'n', 'o', 'p', 'e'};
    Bytes cut = EncodePng(Solid(10, 10, 0xFFFF0000), false);
    cut.resize(cut.size() - 20);  // the header reads, the pixels do not
    served.files["cut.png"] = cut;
    PictureStore store(served.loader);
    EXPECT_FALSE(store.Size("gone.png"));
    EXPECT_FALSE(store.Size("broken.png"));
    ASSERT_TRUE(store.Size("cut.png"));
    EXPECT_EQ(store.ForDrawing("cut.png", 10, 10), nullptr);
    EXPECT_FALSE(store.Size("cut.png")) << "a picture that did not decode counts as none";
    EXPECT_NE(store.ForDrawing("ok.png", 10, 10), nullptr);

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

}  // namespace
}  // namespace osl::html_detail
