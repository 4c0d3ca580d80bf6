// The image component: the kind a name stands for, its words and flags as
// they read back, the focus events of a windowed image, the arguments its
// methods insist on, the shared viewer position, the downloaded bytes its
// window decodes (a picture, bytes that hold none or only part of one) and a
// download that cannot start, which is reported.
#include "image_test_support.h"
#include "image_viewer.h"
#include "image_win32.h"
#include "osl/ui/input.h"
#include "ze_component_codes.h"
#include "ze_form.h"

namespace {
using image_testing::ImageTest;
using image_testing::SolidBmp;

// Exercises the image component through the names scripts use: properties are written and read as
// text, methods are called by name, and events are read from the test context that records them.
// Several tests run a table of cases, and where the rows share one image they run in order, so a
// row starts from the state the row before it left. Downloads are never real here: bytes are
// handed directly to the image's window, or the fetch is expected to fail and be reported.
TEST(ImageKind, NameWithoutExtensionIsAnImageListImage) {
    struct Case {
        const char16_t* name;
        int kind;
    };
    const Case cases[] = {
        {u"logo", Ze_Image::kListImage},
        {u"logo.", Ze_Image::kListImage},
        {u"", Ze_Image::kListImage},
        {u"logo.png", Ze_Image::kFileImage},
        {u"http://h/a.b/pic", Ze_Image::kFileImage},
        {u"file://\\pics\\x.JPG", Ze_Image::kFileImage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ze_Image::KindOf(Ze_WString(c.name)), c.kind) << Utf8(Ze_WString(c.name));
}

TEST_F(ImageTest, DefaultsAreThoseOfTheDefaultStep) {
    // Only the rectangle that MakeImage supplies is set, so each value read below is a default.
    // Flags read back as "1" or "0", not as TRUE or FALSE.
    Ze_Image* image = MakeImage({});
    EXPECT_EQ(Read(image, u"Align"), "Center");
    EXPECT_EQ(Read(image, u"VAlign"), "Middle");
    EXPECT_EQ(Read(image, u"LeftMargin"), "-1");
    EXPECT_EQ(Read(image, u"Border"), "NONE");
    EXPECT_EQ(Read(image, u"Static"), "1") << "an image without Static is windowless";
    EXPECT_EQ(image->GetComponentStyle(), ZE_COMSTYLE_WINDOWLESS);
    EXPECT_EQ(Read(image, u"Repeatcnt"), "1");
    EXPECT_EQ(Read(image, u"Stretch"), "0");
}

TEST_F(ImageTest, WordsAndFlagsReadBackAsWritten) {
    Ze_Image* image = MakeImage({});
    struct Case {
        const char16_t* name;
        const char16_t* written;
        const char16_t* readName;
        const char* read;
    };
    // Known words keep the letter case they were written in. Unknown ones fall back to a fixed
    // word that is not the default: "justify" gives Left where the default is Center, and "up"
    // gives Top where it is Middle. The order of the Stretch rows matters: "yes" follows "true",
    // so reading "0" shows that an unknown word clears the flag instead of leaving it alone.
    const Case cases[] = {
        {u"Align", u"VCENTER", u"Align", "VCENTER"}, {u"Align", u"VCENTER", u"VAlign", "Middle"},
        {u"Align", u"right", u"Align", "right"},     {u"Align", u"justify", u"Align", "Left"},
        {u"VAlign", u"bottom", u"VAlign", "bottom"}, {u"VAlign", u"up", u"VAlign", "Top"},
        {u"Stretch", u"true", u"Stretch", "1"},      {u"Stretch", u"yes", u"Stretch", "0"},
        {u"Stretch", u"1", u"Stretch", "1"},         {u"LeftMargin", u"7", u"LeftMargin", "7"},
        {u"Repeatcnt", u"3", u"Repeatcnt", "3"},     {u"Cursor", u"HAND", u"Cursor", "HAND"},
        {u"Text", u"Caption", u"Text", "Caption"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(Ze_WString(c.name)) + "=" + Utf8(Ze_WString(c.written)));
        // The write answers 0 for the unknown words too; the fallback shows only when the property
        // is read.
        EXPECT_EQ(image->SetProperty(nullptr, c.name, nullptr, Ze_Variant(c.written)).GetLastCode(), 0);
        EXPECT_EQ(Read(image, c.readName), c.read);
    }
}

TEST_F(ImageTest, StaticIsTakenOnlyBeforeCreation) {
    Ze_Image* windowed = MakeImage({{u"Static", u"false"}});
    EXPECT_EQ(windowed->GetComponentStyle(), ZE_COMSTYLE_WINDOW);
    EXPECT_NE(windowed->GetImageWindow(), nullptr);
    EXPECT_EQ(Read(windowed, u"Static"), "0");
    // The write answers 0 although its value is dropped, so a caller can't tell from the code that
    // nothing changed.
    EXPECT_EQ(windowed->SetProperty(nullptr, u"Static", nullptr, Ze_Variant(u"TRUE")).GetLastCode(), 0);
    EXPECT_EQ(Read(windowed, u"Static"), "0") << "a later write is ignored";
}

TEST_F(ImageTest, WindowedImageFiresOnFocusAndOnKillFocus) {
    // The checks below on the recorded focus window and on the form's OnError depend on these two
    // switches of the context.
    context.keepFocusHandle = true;
    context.reportsReachTheForm = true;
    Ze_Image* image = MakeImage({{u"Static", u"false"}});
    const auto window = static_cast<osl::HWND>(const_cast<void*>(image->GetHandle()));
    ASSERT_NE(window, nullptr);
    // The ids of the events that moving the focus to `target` fires.
    const auto eventsOfFocusOn = [&](osl::HWND target) {
        // Earlier events are dropped so that the ids belong to this move alone. They are read
        // straight after SetFocus with no message loop between, so the events have to fire inside
        // that call.
        context.events.clear();
        osl::SetFocus(target);
        std::vector<int> ids;
        for (const RecordedEvent& e : context.events)
            ids.push_back(e.eventId);
        return ids;
    };
    struct Step {
        const char* name;
        osl::HWND focus;
        std::vector<int> events;
        osl::HWND recorded;  // the focus window the form then holds
    };
    // Each step starts from the focus the one before it left. The last step puts the focus back
    // into the image, which the failing OnKillFocus below needs in order to have a focus to lose.
    const Step steps[] = {
        {"into the image", window, {ZE_EVENT_ONFOCUS}, window},
        {"out of the form", nullptr, {ZE_EVENT_ONKILLFOCUS}, nullptr},
        {"back into the image", window, {ZE_EVENT_ONFOCUS}, window},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(eventsOfFocusOn(step.focus), step.events);
        EXPECT_EQ(context.focusHandle, step.recorded);
    }
    // From here on OnKillFocus itself fails. The expected order is the event first and then the
    // error report it causes.
    context.failingEvents.insert(ZE_EVENT_ONKILLFOCUS);
    EXPECT_EQ(eventsOfFocusOn(nullptr), (std::vector<int>{ZE_EVENT_ONKILLFOCUS, ze_FormOnError}))
        << "a failing OnKillFocus reaches the form's OnError";
}

TEST_F(ImageTest, MethodsWithTheWrongArgumentCountAreRefused) {
    Ze_Image* image = MakeImage({});
    struct Case {
        const char16_t* name;
        std::vector<int> args;
        int code;
    };
    // Each method that takes arguments has a row with the right count beside the wrong ones, so a
    // refusal is tied to the count and not to the name. SetImageSizeToPercent succeeds even though
    // no picture is loaded.
    const Case cases[] = {
        {u"SetImageSizeToPercent", {}, ze_ErrArgumentCount},
        {u"SetImageSizeToPercent", {50}, 0},
        {u"MoveViewer", {1}, ze_ErrArgumentCount},
        {u"MoveViewer", {1, 2, 3}, ze_ErrArgumentCount},
        {u"MoveViewer", {1, 2}, 0},
        {u"RepeatStart", {}, 0},
        {u"RepeatStop", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(Ze_WString(c.name)) + " with " + std::to_string(c.args.size()));
        EXPECT_EQ(Call(image, c.name, c.args).GetLastCode(), c.code);
    }
    // The answer is the text "FALSE", unlike flag properties, which read back as "0".
    Ze_Variant composite;
    (void)Call(image, u"IsComposite", {}, &composite);
    EXPECT_EQ(Utf8(composite.ToString()), "FALSE");
}

TEST(ImageViewer, PositionIsClampedToTheRectangleAndPicture) {
    struct Case {
        int x, y;           // stored viewer values
        int width, height;  // picture
        int outX, outY;     // answered position
    };
    // Component rectangle 10,10 - 70,50 (60 x 40).
    const Case cases[] = {
        {-10, -20, 200, 100, 10, 20},    // inside: as moved
        {50, 50, 200, 100, -10, -10},    // past the top left: held to left and top
        {-190, -90, 200, 100, 140, 60},  // past the bottom right: held so the picture still fills
        {0, 0, 0, 0, -60, -40},          // no picture
    };
    for (const Case& c : cases) {
        Ze_ImageViewer viewer{c.x, c.y, true};
        const osl::POINT at = ZeClampImageViewer(viewer, osl::RECT{10, 10, 70, 50}, c.width, c.height);
        EXPECT_EQ(std::make_pair(static_cast<int>(at.x), static_cast<int>(at.y)), std::make_pair(c.outX, c.outY))
            << c.x << "," << c.y;
    }
}

TEST_F(ImageTest, EveryImageSharesOneViewerPosition) {
    Ze_Image* first = MakeImage({});
    Ze_Image* second = MakeImage({});
    // The move goes through one image and the position is then read through both.
    ASSERT_EQ(Call(first, u"MoveViewer", {10, 20}).GetLastCode(), 0);
    const auto position = Pair(second, u"GetPosition");
    EXPECT_EQ(Pair(first, u"GetPosition"), position);
    EXPECT_EQ(Pair(first, u"GetImageSize"), std::make_pair(0, 0)) << "no picture decoded yet";
}

TEST_F(ImageTest, WindowDecodesADownloadsBytes) {
    // No Static attribute is given, so the image is windowless; it still has an image window
    // object that decodes the bytes.
    Ze_Image* image = MakeImage({});
    Ze_ImageWindow* window = image->GetImageWindow();
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* name;
        std::string bytes;
        bool picture;
        std::pair<int, int> size;
    };
    const std::string picture = SolidBmp(4, 6, 0x00FF00);
    // The good picture comes first, so the next row also shows that a failed load drops the old
    // picture and its size. That row starts with "BM" to show that the signature alone is not
    // enough. The 4 x 6 picture takes 54 + 12 * 6 = 126 bytes; half of it, 63, keeps the whole
    // header and 9 pixel bytes, and must still count as no picture.
    const Case cases[] = {
        {"picture", picture, true, {4, 6}},
        {"not a picture", "BM this is not a picture", false, {0, 0}},
        {"cut short", picture.substr(0, picture.size() / 2), false, {0, 0}},
        {"no bytes", "", false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->LoadBytes(reinterpret_cast<const unsigned char*>(c.bytes.data()), static_cast<long>(c.bytes.size()));
        EXPECT_EQ(window->HasPicture(), c.picture);
        EXPECT_EQ(Pair(image, u"GetImageSize"), c.size);
    }
}

TEST_F(ImageTest, DownloadThatCannotStartIsReported) {
    context.reportsReachTheForm = true;
    Ze_Image* image = MakeImage({{u"ImageID", u"http://server/pic.png"}});
    // The property keeps the address even though the fetch failed.
    EXPECT_EQ(Read(image, u"ImageID"), "http://server/pic.png");
    ASSERT_GE(context.events.size(), 1u) << "the form has no application, so nothing can be fetched";
    // The report is expected as the last event, whatever was recorded before it.
    const RecordedEvent& report = context.events.back();
    EXPECT_EQ(report.eventId, ze_FormOnError);
    EXPECT_FALSE(report.args.empty());
    for (const RecordedEvent& e : context.events)
        EXPECT_NE(e.eventId, 3) << "no OnLoadCompleted";
    // A write after creation answers success as well, and reports again.
    const size_t before = context.events.size();
    EXPECT_EQ(image->SetProperty(nullptr, u"ImageID", nullptr, Ze_Variant(u"http://server/b.gif")).GetLastCode(), 0);
    EXPECT_GT(context.events.size(), before);
}

}  // namespace
