// A picture still on its way when its image goes: the reply arrives, and
// only the loader sees it; an image that stays gets its picture. An image
// whose picture is swapped again and again on a form that stays open
// leaves the form's loads, and the heap, where they were.
#include <memory>

#include "download_form_test_support.h"
#include "heap_in_use.h"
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

TEST_F(ImageDownloadTest, SwappingThePictureKeepsTheFormsLoadsAndHeapFlat) {
    constexpr int kWarmUp = 200;
    constexpr int kSwaps = 10000;
    // A load kept per swap would be megabytes.
    constexpr std::size_t kHeapSlack = 256 * 1024;
    Serve("green.bmp", image_testing::SolidBmp(2, 2, 0x00FF00));
    Serve("red.bmp", image_testing::SolidBmp(2, 2, 0xFF0000));
    std::unique_ptr<Ze_Image> image = MakeImage(u"loop://green.bmp");
    const char16_t* const pictures[] = {u"loop://red.bmp", u"loop://green.bmp"};
    auto swapTo = [&](int swap) {
        if (image->SetProperty(nullptr, u"ImageID", nullptr, Ze_Variant(pictures[swap % 2])).GetLastCode() != 0)
            return false;
        const bool arrived = context.PumpUntil([&] { return image->IsReady() == 1; });
        context.trail.clear();
        context.ForgetAsked();
        return arrived;
    };
    for (int swap = 0; swap < kWarmUp; ++swap)
        ASSERT_TRUE(swapTo(swap)) << swap;
    const std::size_t before = HeapInUse();
    for (int swap = 0; swap < kSwaps; ++swap) {
        ASSERT_TRUE(swapTo(swap)) << swap;
        ASSERT_EQ(context.GetScriptLoaders().Count(), 0) << "a delivered load stayed, swap " << swap;
    }
    const std::size_t after = HeapInUse();
    if (kHeapGrowthBounded)
        EXPECT_LE(after, before + kHeapSlack) << "the heap grew by " << (after - before) << " bytes";
    // A picture asked for while another is on its way supersedes it: only
    // the last one's load is left, and it arrives.
    ASSERT_EQ(image->SetProperty(nullptr, u"ImageID", nullptr, Ze_Variant(u"loop://red.bmp")).GetLastCode(), 0);
    ASSERT_EQ(image->SetProperty(nullptr, u"ImageID", nullptr, Ze_Variant(u"loop://green.bmp")).GetLastCode(), 0);
    EXPECT_EQ(context.GetScriptLoaders().Count(), 1);
    ASSERT_TRUE(PumpUntilEveryReply());
    EXPECT_EQ(context.GetScriptLoaders().Count(), 0);
    EXPECT_EQ(image->IsReady(), 1);
    (void)image->DestroyComponent();
}

}  // namespace
