// The application's walk over its image packages: the resource group's
// package first, a clear answer once nothing is left, and a package whose
// download cannot start reported with the group's URL.
#include <gtest/gtest.h>

#include "context_test_support.h"
#include "ze_imageitemlist.h"
#include "ze_platformglobal.h"

namespace {

class ApplicationImagesTest : public ::testing::Test {
protected:
    void SetUp() override { application = GetPlatformGlobalMng()->GetPlatformGlobal(u"application-images-test"); }
    void TearDown() override { (void)GetPlatformGlobalMng()->DestroyPlatformGlobal(application); }

    Ze_PlatformGlobal* application = nullptr;
    Ze_ImageItemList requester;
};

TEST_F(ApplicationImagesTest, NothingToLoadAnswersNullWithAClearResult) {
    EXPECT_EQ(application->GetImageList(), nullptr);
    EXPECT_EQ(application->IsLoadCompletedImage(), 1);
    Ze_Result result(-1);
    Ze_ImageItemList* list = nullptr;
    EXPECT_EQ(application->GetImageList(&requester, &list, result), nullptr);
    EXPECT_EQ(result.GetLastCode(), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(Utf8(requester.GetRequestName()), "OrvaImage");
    EXPECT_NE(application->GetImageList(), nullptr);  // the resource list is taken on the first call
}

TEST_F(ApplicationImagesTest, TheResourcePackageComesFirstAndAFailedStartIsReported) {
    application->GetResourceInfo().SetBaseURL(u"http://host/images.res");
    application->GetResourceInfo().SetPrefix(u"res");
    EXPECT_EQ(application->IsLoadCompletedImage(), 0);
    Ze_Result result;
    Ze_ImageItemList* list = nullptr;
    Ze_ImageItemList* answered = application->GetImageList(&requester, &list, result);
    ASSERT_NE(application->GetImageList(), nullptr);
    EXPECT_EQ(list, application->GetImageList());
    EXPECT_EQ(Utf8(application->GetResourceInfo().GetPrefix()), "");
    // No adapter manager is set up here, so the download cannot start.
    EXPECT_EQ(answered, nullptr);
    ASSERT_GT(result.Count(), 0);
    EXPECT_EQ(result.GetLastCode(), ze_ErrImageNotFound);
    EXPECT_EQ(Utf8(result[result.Count() - 1].args.GetItemNN(0)), "http://host/images.res");
    EXPECT_EQ(application->IsLoadCompletedImage(), 0);
}

}  // namespace
