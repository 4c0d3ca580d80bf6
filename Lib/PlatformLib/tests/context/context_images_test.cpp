// Images of a form by id: the context looks in its application group's
// image list first, then in the application's own, shares each bitmap
// through its item's use count, and reports ids and bitmaps neither list
// knows.
#include "context_test_support.h"
#include "image/fixtures/image_package_builder.h"
#include "ze_imageitemlist.h"

namespace {

using image_fixture::BitmapFile;
using image_fixture::Bytes;
using image_fixture::PackedDib;
using image_fixture::SkPackage;

// A stub context that keeps the reports it would show.
class ReportingContext : public StubContext {
public:
    // Keeps the source and the code of a report as one text, in the order of the calls, so that a
    // test can compare the whole sequence; the last argument is ignored.
    void ShowError(tag_ZE_ERRORMSG* report, int) override {
        reports.push_back(Utf8(report->source) + " " + std::to_string(report->code));
    }
    std::vector<std::string> reports;
};

// A failed ASSERT leaves only this function, not its caller: SetUp would go on with a list that
// was not filled.
void Fill(Ze_ImageItemList& list, const Bytes& package) {
    ASSERT_GT(list.ReadPackage(package.data(), static_cast<long>(package.size())), 0);
}

// The application's list holds "shared" and "own", the list of group main holds another "shared"
// of a different colour. An id in both lists shows which one is asked first, an id in one list
// shows the fall-back.
class ContextImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        application = GetPlatformGlobalMng()->GetPlatformGlobal(u"context-images-test");
        // Only main names a Resource; plain is declared without one, so that a test can use a
        // group that exists but has no images.
        const std::string definition =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><ConnectGroup Title=\"T\" Initurl=\"main::f.xml\">"
            "<AppGroups><AppGroup Prefix=\"main\" URL=\"file:///x/\"><Resource URL=\"file:///x/g.pkg\"/></AppGroup>"
            "<AppGroup Prefix=\"plain\" URL=\"file:///y/\"/></AppGroups></ConnectGroup>";
        Ze_Buffer bytes;
        bytes.Append(reinterpret_cast<const unsigned char*>(definition.data()), static_cast<long>(definition.size()));
        ASSERT_EQ(
            application->SetStream(u"file:///x/app.xml", bytes, static_cast<int>(bytes.GetLength())).GetLastCode(), 0);
        Ze_Result result;
        (void)application->GetImageList(&requester, nullptr, result);
        ASSERT_NE(application->GetImageList(), nullptr);
        // The tests reach items by index, so the list must be empty before it is filled: "shared"
        // is then item 0 and "own" item 1.
        application->GetImageList()->RemoveAll();
        Fill(*application->GetImageList(),
             SkPackage().Add("shared", BitmapFile(kBlue)).Add("own", BitmapFile(kBlue)).Finish(2));
        ASSERT_NE(application->GetAppImgList(u"main"), nullptr);
        Fill(*application->GetAppImgList(u"MAIN"), SkPackage().Add("shared", BitmapFile(kRed)).Finish(1));
    }
    void TearDown() override {
        application->GetImageList()->RemoveAll();
        (void)GetPlatformGlobalMng()->DestroyPlatformGlobal(application);
    }

    const Bytes kRed = PackedDib({{0x0000FF}});
    const Bytes kBlue = PackedDib({{0xFF0000}});
    Ze_PlatformGlobal* application = nullptr;
    Ze_ImageItemList requester;
    ReportingContext context;
};

TEST_F(ContextImagesTest, TheGroupsImagesComeBeforeTheApplications) {
    context.Init(application, u"main");
    EXPECT_EQ(context.GetGroupImages(), application->GetAppImgList(u"main"));
    const osl::HBITMAP shared = context.CreateBitmap(u"SHARED");
    ASSERT_NE(shared, nullptr);
    // The bitmap sits in the group's item, while the application's item of the same id still has
    // none: a look-up makes a bitmap only for the item it settles on.
    EXPECT_EQ(application->GetAppImgList(u"main")->GetItem(0)->GetBitmap(), shared);
    EXPECT_EQ(application->GetImageList()->GetItem(0)->GetBitmap(), nullptr);
    const osl::HBITMAP own = context.CreateBitmap(u"own");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(application->GetImageList()->GetItem(1)->GetBitmap(), own);
    EXPECT_TRUE(context.reports.empty());

    // A group without images, and no group at all, leave the application's.
    for (const char16_t* group : {u"plain", u"nothing"}) {
        ReportingContext other;
        other.Init(application, group);
        EXPECT_EQ(other.GetGroupImages(), nullptr);
        const osl::HBITMAP fromApplication = other.CreateBitmap(u"shared");
        EXPECT_EQ(application->GetImageList()->GetItem(0)->GetBitmap(), fromApplication);
        // Each round gives its use back, so the second starts with no use left over from the
        // first.
        other.DestroyBitmap(fromApplication);
    }
    context.DestroyBitmap(own);
    context.DestroyBitmap(shared);
}

TEST_F(ContextImagesTest, ABitmapIsSharedUntilItsLastUseIsGivenBack) {
    context.Init(application, u"main");
    const osl::HBITMAP first = context.CreateBitmap(u"own");
    EXPECT_EQ(context.CreateBitmap(u"Own"), first);
    const Ze_ImageItem* item = application->GetImageList()->GetItem(1);
    // Two look-ups, in different letter case, count 2 uses of one bitmap. The first return leaves
    // 1 use and the bitmap stays; the second leaves 0 and the item drops it.
    EXPECT_EQ(item->GetUseCount(), 2);
    context.DestroyBitmap(first);
    EXPECT_EQ(item->GetBitmap(), first);
    context.DestroyBitmap(first);
    EXPECT_EQ(item->GetBitmap(), nullptr);
    EXPECT_TRUE(context.reports.empty());
}

TEST_F(ContextImagesTest, UnknownIdsAndBitmapsAreReported) {
    context.Init(application, u"main");
    EXPECT_EQ(context.CreateBitmap(u"missing"), nullptr);
    context.DestroyBitmap(nullptr);
    // This bitmap is made outside both lists, so the context only reports it and the test deletes
    // it itself.
    const osl::HBITMAP foreign = osl::CreateBitmap(1, 1, 1, 32, nullptr);
    context.DestroyBitmap(foreign);
    (void)osl::DeleteObject(foreign);
    // Three calls had nothing to find but only two reports come: the missing id gives the first,
    // the foreign bitmap the second, and the null bitmap passes silently.
    EXPECT_EQ(context.reports, (std::vector<std::string>{"Aldervane " + std::to_string(static_cast<int>(0x83b03040)),
                                                         "Aldervane " + std::to_string(static_cast<int>(0x83b03041))}));

    // Without Init the context has no application to ask, so even an id that the application's
    // list holds is reported as unknown.
    ReportingContext alone;
    EXPECT_EQ(alone.CreateBitmap(u"own"), nullptr);
    EXPECT_EQ(alone.reports.size(), 1u);
}

}  // namespace
