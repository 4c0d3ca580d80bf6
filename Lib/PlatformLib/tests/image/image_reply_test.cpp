// How an image list takes its package download: a failed download changes
// nothing; a server error document or an error page empties the list,
// keeps the server's error and adds the two messages to the download's
// result; a package marks the list loaded.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image/fixtures/image_package_builder.h"
#include "ze_imageitemlist.h"

namespace {

using namespace image_fixture;

const Ze_WString kUrl(u"http://host/app/images.res");

Ze_Buffer Body(const Bytes& bytes) {
    return Ze_Buffer(bytes.data(), static_cast<long>(bytes.size()));
}

Ze_Buffer Body(const char* text) {
    return Ze_Buffer(reinterpret_cast<const unsigned char*>(text), static_cast<long>(std::strlen(text)));
}

std::u16string Text(const Ze_WString& text) {
    return std::u16string(static_cast<const char16_t*>(text), static_cast<std::size_t>(text.GetLength()));
}

// A list that already holds one image from an earlier package.
class ImageReply : public ::testing::Test {
protected:
    void SetUp() override {
        const Bytes package = SkPackage().Add("old", BitmapFile(PackedDib({{0x0000FF}}))).Finish(1);
        list.ReadPackage(package.data(), static_cast<long>(package.size()));
        list.TakeReply(kUrl, Body(package), ok);  // loaded again from a reply
        ASSERT_EQ(list.Count(), 1);
    }

    // The two messages an error reply adds: the server's error, then the
    // package that could not be read.
    void ExpectErrorMessages(const Ze_Result& result, const char16_t* code, const char16_t* message) {
        ASSERT_EQ(result.Count(), 2);
        EXPECT_EQ(result[0].code, ze_ErrWebServer);
        EXPECT_EQ(Text(result[0].args.GetItemNN(0)), code);
        EXPECT_EQ(Text(result[0].args.GetItemNN(1)), message);
        EXPECT_EQ(result[1].code, ze_ErrImageNotFound);
        EXPECT_EQ(Text(result[1].args.GetItemNN(0)), Text(kUrl));
        EXPECT_EQ(result.GetLastCode(), ze_ErrImageNotFound);
    }

    Ze_ImageItemList list;
    Ze_Result ok;
};

TEST_F(ImageReply, AFailedDownloadLeavesTheListAsItWas) {
    Ze_ImageItemList fresh;
    Ze_Result failed(-5);
    fresh.TakeReply(kUrl, Body("SK"), failed);
    EXPECT_EQ(fresh.IsLoadCompletedData(), 0);
    list.TakeReply(kUrl, Body("SK"), failed);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(failed.GetLastCode(), -5);
    EXPECT_EQ(failed.Count(), 0);
}

TEST_F(ImageReply, AServerErrorDocumentGivesTheServersCodeAndMessage) {
    Ze_ImageItemList fresh;
    Ze_Result result;
    fresh.TakeReply(kUrl,
                    Body("<?xml version=\"1.0\"?><root><params>"
                         "<param id=\"ErrorCode\" type=\"INTEGER\">500</param>"
                         "<param id=\"ErrorMsg\" type=\"STRING\">no images here</param></params></root>"),
                    result);
    ExpectErrorMessages(result, u"500", u"no images here");
    EXPECT_EQ(fresh.GetErrorCode(), 500);
    EXPECT_EQ(Text(fresh.GetErrorMsg()), u"no images here");
    EXPECT_EQ(fresh.IsLoadCompletedData(), 0);

    Ze_Result second;
    list.TakeReply(kUrl, Body("<?xml version=\"1.0\"?><root/>"), second);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ImageReply, UnreadableErrorRepliesGiveMinusOneAndTheWholeBody) {
    const char* documentWithoutMessage =
        "<?xml version=\"1.0\"?><root><params><param id=\"ErrorCode\" type=\"INTEGER\">7</param></params></root>";
    const std::u16string page = u"<html><body>busy</body></html>";
    const Ze_Buffer errorPage(reinterpret_cast<const unsigned char*>(page.data()), static_cast<long>(page.size() * 2));
    struct Case {
        const char* name;
        Ze_Buffer body;
        std::u16string message;
    };
    const Case cases[] = {
        {"document without a message", Body(documentWithoutMessage),
         std::u16string(documentWithoutMessage, documentWithoutMessage + std::strlen(documentWithoutMessage))},
        {"broken document", Body("<?xml <<"), u"<?xml <<"},
        // The page's UTF-16 bytes read as 8-bit text end at the first zero.
        {"UTF-16 error page", errorPage, u"<"},
    };
    for (const Case& k : cases) {
        Ze_ImageItemList target;
        Ze_Result result;
        target.TakeReply(kUrl, k.body, result);
        ExpectErrorMessages(result, u"-1", k.message.c_str());
        EXPECT_EQ(target.GetErrorCode(), -1) << k.name;
        EXPECT_EQ(target.IsLoadCompletedData(), 0) << k.name;
    }
    list.TakeReply(kUrl, errorPage, ok);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ImageReply, APackageReplyReplacesTheItemsAndMarksTheListLoaded) {
    Ze_ImageItemList fresh;
    Ze_Result result;
    const Bytes file = ResourceFile().AddEmpty().Add(2, 101, PackedDib({{0xFF0000}})).Data();
    fresh.TakeReply(kUrl, Body(file), result);
    EXPECT_EQ(result.GetLastCode(), 0);
    EXPECT_EQ(result.Count(), 0);
    EXPECT_EQ(fresh.IsLoadCompletedData(), 1);
    ASSERT_EQ(fresh.Count(), 1);
    EXPECT_EQ(Text(fresh[0].GetID()), u"101");
}

}  // namespace
