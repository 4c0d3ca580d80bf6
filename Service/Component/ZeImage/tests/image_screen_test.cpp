// The image as the screen shows it: a decoded picture in its own size from
// the top left, the same picture stretched over the whole image, a caption
// centred both ways, and a windowless image that paints nothing, not even
// its caption, while it has no picture.
#include "image_test_support.h"
#include "image_win32.h"
#include "memory_surface_test_support.h"
#include "osl/display/display.h"
#include "osl/ui/paint.h"
#include "screenshot_test_support.h"

namespace {
using image_testing::ImageTest;
using image_testing::SolidBmp;

// Checks what an image draws by reading back single pixels. The fixture puts the display in place,
// and its helper makes an image, loads generated BMP bytes straight into the image's window and
// forces a paint, so a screenshot taken afterwards shows the result. Probe points are written as
// the image's origin of 10 plus an offset inside the image. The windowless case takes no
// screenshot: it calls OnDraw on a memory surface and looks for ink.
constexpr osl::COLORREF kRed = 0x0000FF;  // COLORREF of 0xFF0000

bool IsRed(osl::COLORREF c) {
    return ColourDistance(c, kRed) < 60;
}

class ImageScreenTest : public ImageTest {
protected:
    void SetUp() override {
        // The display goes in before the base set-up, so whatever that creates already finds it.
        osl::display::Install();
        ImageTest::SetUp();
    }
    // A windowed image at 10,10 (60 x 40) showing a 16 x 12 red picture.
    Ze_Image* Picture(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs) {
        Ze_Image* image = MakeImage(attrs);
        const std::string picture = SolidBmp(16, 12, 0xFF0000);
        image->GetImageWindow()->LoadBytes(reinterpret_cast<const unsigned char*>(picture.data()),
                                           static_cast<long>(picture.size()));
        EXPECT_TRUE(image->GetImageWindow()->HasPicture());
        const auto window = static_cast<osl::HWND>(const_cast<void*>(image->GetHandle()));
        EXPECT_NE(window, nullptr);
        // A null rectangle marks the whole window and 1 erases its background; UpdateWindow then
        // paints at once, without a message loop.
        osl::InvalidateRect(window, nullptr, 1);
        osl::UpdateWindow(window);
        return image;
    }
};

TEST_F(ImageScreenTest, PlainPictureKeepsItsOwnSize) {
    (void)Picture({{u"ImageID", u"pic.bmp"}, {u"Static", u"FALSE"}});
    Screenshot shot("image_plain_");
    EXPECT_TRUE(IsRed(shot.At(10 + 2, 10 + 2)));
    // The last pixel of the 16 x 12 picture: columns run 0 to 15 and rows 0 to 11.
    EXPECT_TRUE(IsRed(shot.At(10 + 15, 10 + 11)));
    EXPECT_FALSE(IsRed(shot.At(10 + 17, 10 + 5)));
    EXPECT_FALSE(IsRed(shot.At(10 + 40, 10 + 30)));
}

TEST_F(ImageScreenTest, StretchedPictureFillsTheImage) {
    (void)Picture({{u"ImageID", u"pic.bmp"}, {u"Static", u"FALSE"}, {u"Stretch", u"TRUE"}});
    Screenshot shot("image_stretched_");
    EXPECT_TRUE(IsRed(shot.At(10 + 2, 10 + 2)));
    // Offset 40,30 lies outside the picture's own 16 x 12, so only stretching can make it red.
    EXPECT_TRUE(IsRed(shot.At(10 + 40, 10 + 30)));
    EXPECT_TRUE(IsRed(shot.At(10 + 58, 10 + 38)));
    EXPECT_FALSE(IsRed(shot.At(10 + 62, 10 + 20))) << "nothing beyond the image";
}

TEST_F(ImageScreenTest, CaptionIsCentredBothWays) {
    (void)Picture({{u"ImageID", u"pic.bmp"},
                   {u"Static", u"FALSE"},
                   {u"Text", u"Go"},
                   {u"Align", u"VCENTER"},
                   {u"Color", u"black"}});
    Screenshot shot("image_caption_");
    const osl::COLORREF back = shot.At(10 + 55, 10 + 2);
    // The search starts at column 17, right of the red picture, so that only the caption counts as
    // ink.
    const osl::RECT ink = InkBox(shot, osl::RECT{10 + 17, 10, 10 + 60, 10 + 40}, back);
    ASSERT_LT(ink.left, ink.right) << "the caption shows";
    const int middleX = (ink.left + ink.right) / 2;
    const int middleY = (ink.top + ink.bottom) / 2;
    EXPECT_NEAR(middleX, 10 + 30, 4);
    EXPECT_NEAR(middleY, 10 + 20, 4);
}

TEST_F(ImageScreenTest, WindowlessImagePaintsNothingUntilItHasAPicture) {
    Ze_Image* image = MakeImage({{u"Text", u"Caption"}, {u"Color", u"black"}, {u"ImageID", u"pic.bmp"}});
    MemorySurface surface(100, 60);
    ASSERT_EQ(image->OnDraw(surface.dc(), 0, 0).GetLastCode(), 0);
    // Every third pixel of the image's 60 x 40 area is probed, up to 67,49.
    for (int y = 10; y < 50; y += 3)
        for (int x = 10; x < 70; x += 3)
            ASSERT_FALSE(surface.Inked(x, y)) << x << "," << y;
}

}  // namespace
