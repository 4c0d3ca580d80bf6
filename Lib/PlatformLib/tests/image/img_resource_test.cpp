// The platform manager's image resources: found by their resource group's
// URL without regard to case, made when missing, copied with Set, and
// released by Clear.
#include <gtest/gtest.h>

#include "ze_imgresource.h"
#include "ze_platformglobal.h"

namespace {

TEST(ImgResources, FoundByTheGroupsURLOrMade) {
    Ze_PlatformGlobalMng* manager = GetPlatformGlobalMng();
    Ze_ImgResource* first = manager->GetImgResource(u"http://host/img/");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKey().CompareNoCase(u"http://host/img/"), 0);
    EXPECT_EQ(manager->GetImgResource(u"HTTP://HOST/IMG/"), first);
    Ze_ImgResource* second = manager->GetImgResource(u"http://host/other/");
    EXPECT_NE(second, first);

    Ze_ImgResourceList& list = manager->GetImgResourceList();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FindResourceW(u"http://host/other/"), 1);
    EXPECT_EQ(list.FindResourceW(u"http://host/none/"), -1);
    EXPECT_EQ(list.GetItem(2), nullptr);

    // A resource added empty has the empty key, which finds it.
    Ze_ImgResource* empty = manager->AddImgResource();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(manager->GetImgResource(u""), empty);

    EXPECT_EQ(manager->Clear().GetLastCode(), 0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(ImgResources, SetTakesTheItemsAndTheGroup) {
    Ze_ImgResource source;
    source.GetGroup().SetBaseURL(u"http://host/img/");
    Ze_ImageItem item;
    item.Set(Ze_WString(u"btn_ok"), nullptr, 0);
    source.GetImageList().Add(item);

    Ze_ImgResource copy;
    copy.Set(source);
    EXPECT_EQ(copy.GetKey().CompareNoCase(u"http://host/img/"), 0);
    ASSERT_EQ(copy.GetImageList().Count(), 1);
    EXPECT_EQ(copy.GetImageList()[0].GetID().CompareNoCase(u"btn_ok"), 0);
    copy.Set(nullptr);
    EXPECT_EQ(copy.GetImageList().Count(), 1);
}

}  // namespace
