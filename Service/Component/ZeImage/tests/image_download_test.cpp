// A picture still on its way when its image goes: the reply arrives, and
// only the loader sees it; an image that stays gets its picture.
#include <memory>

#include "download_form_test_support.h"
#include "image.h"
#include "image_test_support.h"

namespace {

class ImageDownloadTest : public DownloadFormTest {
protected:
    std::unique_ptr<Ze_Image> MakeImage(const char16_t* imageId) {
        Ze_NamedStrList attrs = Attributes({{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"20"}, {u"Height", u"20"}});
        attrs.AddStr(Ze_WString(u"ImageID"), Ze_WString(imageId), 0);
        auto image = std::make_unique<Ze_Image>();
        (void)image->InitObject(&context);
        EXPECT_EQ(image->SuperCreateComponent(u"img", &attrs, nullptr, 10, 0).GetLastCode(), 0);
        return image;
    }
};

TEST_F(ImageDownloadTest, AReplyAfterTheImageWentReachesOnlyItsLoader) {
    Serve("kept.bmp", image_testing::SolidBmp(2, 2, 0x00FF00));
    Serve("gone.bmp", image_testing::SolidBmp(2, 2, 0xFF0000));
    std::unique_ptr<Ze_Image> kept = MakeImage(u"loop://kept.bmp");
    std::unique_ptr<Ze_Image> gone = MakeImage(u"loop://gone.bmp");
    ASSERT_NE(Loader(u"loop://gone.bmp"), nullptr);
    EXPECT_EQ(Loader(u"loop://gone.bmp")->GetExecutor(), gone.get());

    (void)gone->DestroyComponent();
    gone.reset();
    EXPECT_EQ(Loader(u"loop://gone.bmp")->GetExecutor(), nullptr);
    EXPECT_EQ(Loader(u"loop://kept.bmp")->GetExecutor(), kept.get());

    ASSERT_TRUE(PumpUntilEveryReply());
    EXPECT_EQ(kept->IsReady(), 1) << "the image that stayed got its picture";
    (void)kept->DestroyComponent();
}

}  // namespace
