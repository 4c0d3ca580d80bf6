// An application group's image lists by device key: one list a key without
// regard to case, bound to the group's context, and the loaded state of a
// key.
#include <gtest/gtest.h>

#include <memory>

#include "context_test_support.h"
#include "ze_imagelistgroup.h"

namespace {

// Adds lists to a group under device keys and finds them again by index or key, then follows one
// key from having no list, through an unread list, to a loaded one. A null list makes Add create
// one itself, while a list handed over by unique_ptr becomes the group's own. An added list counts
// as not loaded until ReadPackage has run on it.
TEST(ImageListGroup, OneListAKeyBoundToTheGroupsContext) {
    Ze_ImageListGroup group;
    StubContext stub;
    Ze_Context* context = &stub;
    group.SetContext(context);
    EXPECT_EQ(group.Add(nullptr, Ze_WString(u"Palm PC2")), 1);
    auto given = std::make_unique<Ze_ImageItemList>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty.
    Ze_ImageItemList* givenList = given.get();
    EXPECT_EQ(group.Add(std::move(given), Ze_WString(u"240x320")), 1);
    EXPECT_EQ(group.Add(nullptr, Ze_WString(u"PALM pc2")), 0);

    ASSERT_EQ(group.Count(), 2);
    EXPECT_EQ(group.GetItem(1), givenList);
    EXPECT_EQ(group.GetItem(2), nullptr);
    EXPECT_EQ(group.GetItem(Ze_WString(u"palm PC2")), group.GetItem(0));
    EXPECT_EQ(group.GetItem(Ze_WString(u"other")), nullptr);
    EXPECT_EQ(givenList->GetContext(), context);
    EXPECT_EQ(givenList->GetKey().Compare(u"240x320"), 0);

    group.Clear();
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(group.GetContext(), nullptr);
}

TEST(ImageListGroup, AKeyIsLoadedWhenItsListIsOrWhenThereIsNone) {
    Ze_ImageListGroup group;
    EXPECT_EQ(group.IsLoadCompletedData(Ze_WString(u"Palm PC2")), 1);
    group.Add(nullptr, Ze_WString(u"Palm PC2"));
    EXPECT_EQ(group.IsLoadCompletedData(Ze_WString(u"palm pc2")), 0);
    Ze_ImageItemList* list = group.GetNotLoadImageList(Ze_WString(u"PALM PC2"));
    ASSERT_NE(list, nullptr);

    // The signature and a zero count without records: a load that yields no image is still
    // complete.
    const unsigned char package[] = {'S', 'K', 0, 0, 0, 0};
    list->ReadPackage(package, sizeof(package));
    EXPECT_EQ(group.IsLoadCompletedData(Ze_WString(u"Palm PC2")), 1);
    EXPECT_EQ(group.GetNotLoadImageList(Ze_WString(u"Palm PC2")), nullptr);
}

}  // namespace
