// The dataset component list: lookups by id (case ignored, first wins), by
// object, the loaded test that preload decides, and deletion.
#include <gtest/gtest.h>

#include <memory>

#include "ze_dataset_codes.h"
#include "ze_datasetcomp.h"
#include "ze_datasetcomplist.h"

namespace {

// Makes a component that has an id but no loaded data. The caller owns it until Add takes it over.
std::unique_ptr<Ze_DatasetComp> Component(const char16_t* id) {
    auto component = std::make_unique<Ze_DatasetComp>();
    component->SetDataset(Ze_WString(id));
    return component;
}

// Keeps the codes in the order they were reported, so a test can check the sequence too.
std::vector<int> Codes(const Ze_Result& result) {
    std::vector<int> codes;
    for (int i = 0; i < result.Count(); ++i)
        codes.push_back(result[i].code);
    return codes;
}

TEST(DatasetCompList, FindsTheFirstComponentOfAnIdWithoutRegardToCase) {
    Ze_DatasetCompList list;
    // Add returns the index of the new entry. B and b are both accepted although they count as the
    // same id; lookups then give index 1, the earlier one.
    EXPECT_EQ(list.Add(Component(u"a")), 0);
    EXPECT_EQ(list.Add(Component(u"B")), 1);
    EXPECT_EQ(list.Add(Component(u"b")), 2);
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.FindId(u"b"), 1);
    EXPECT_EQ(list.GetItem(u"B"), list.GetItem(1));
    EXPECT_EQ(list.GetItem(Ze_WString(u"A")), list[0]);
    EXPECT_EQ(list.GetItem(u"zz"), nullptr);
    EXPECT_EQ(list.GetItem(7), nullptr);

    Ze_DatasetComp* second = list.GetItem(1);
    // The same component is found by its expression dataset or by its component pointer.
    EXPECT_EQ(list.FindDataset(second->GetExprDataset()), 1);
    EXPECT_EQ(list.FindDataset(static_cast<Ze_Component*>(second)), 1);
    Ze_DatasetComp stranger;
    EXPECT_EQ(list.FindDataset(stranger.GetExprDataset()), -1);
}

TEST(DatasetCompList, OnlyPreloadedComponentsHoldTheFormUp) {
    Ze_DatasetCompList list;
    // An empty list has nothing to wait for and counts as loaded.
    EXPECT_EQ(list.IsLoadCompleted(), 1);
    (void)list.Add(Component(u"lazy"));
    (void)list.GetItem(0)->SetProperty(nullptr, u"Auto", nullptr, Ze_Variant(u"false"));
    EXPECT_EQ(list.IsLoadCompleted(), 1);
    (void)list.Add(Component(u"eager"));
    // Neither component has loaded, but the second did not turn Auto off, so it alone makes the
    // list incomplete.
    EXPECT_EQ(list.IsLoadCompleted(), 0);
}

TEST(DatasetCompList, DeleteRemovesByIdAndReportsUnknownIds) {
    Ze_DatasetCompList list;
    (void)list.Add(Component(u"a"));
    (void)list.Add(Component(u"b"));
    // An unknown id reports two codes, the failed lookup and then the failed deletion, and the
    // list stays as it was.
    EXPECT_EQ(Codes(list.DeleteDataset(u"zz")), (std::vector<int>{ze_ErrNoLocalDataset, ze_ErrDeleteDataset}));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.DeleteDataset(u"A").Count(), 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FindId(u"b"), 0);

    // Detach hands ownership back to the caller, so the pointer is still valid for the second
    // call, which returns null because the list no longer holds it.
    std::unique_ptr<Ze_DatasetComp> detached = list.Detach(list.GetItem(0));
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Detach(detached.get()), nullptr);
}

}  // namespace
