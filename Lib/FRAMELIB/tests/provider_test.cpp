// Providers: the environment, variables, datasets and the names handed out.
#include <gtest/gtest.h>

#include <string>

#include "framelib_test_support.h"
#include "ze_provider.h"

using namespace ze_frame_test;

namespace {

// Gives a missing value a visible text, so a failed lookup shows up as a mismatch in the test
// output and not as a null dereference.
std::u16string Text(const Ze_Variant* value) {
    return value == nullptr ? u"<null>" : Str(value->ToString());
}

// A dataset with one text column and the given rows.
Ze_Dataset Rows(std::initializer_list<const char16_t*> values) {
    Ze_Dataset dataset;
    dataset.AddColumn(u"name", ZE_COL_STRING, 32, 0);
    for (const char16_t* value : values) {
        // AppendRow returns the index of the new row, which SetColumn needs to address the cell.
        // Column 0 is the single "name" column added above.
        const int row = dataset.AppendRow(0);
        dataset.SetColumn(row, 0, Ze_WString(value));
    }
    return dataset;
}

TEST(EnvProvider, SetsReadsAndReplacesVariables) {
    Ze_EnvProvider env;
    // The two lookups report a missing name differently: GetEnv answers with the shared null
    // variant, which can be read without a null check, while GetSafeEnv answers with nullptr.
    EXPECT_EQ(env.GetEnv(u"Missing"), &Ze_Variant::_ZeNullVariant);
    EXPECT_EQ(env.GetSafeEnv(u"Missing"), nullptr);
    const long index = env.SetEnvStr(u"Module", u"ZeOdbcAdapt400");
    EXPECT_GE(index, 0);
    // Getting the same index back shows that "MODULE" replaced the value stored under "Module" and
    // did not add a second entry.
    EXPECT_EQ(env.SetEnv(Ze_WString(u"MODULE"), Ze_Variant(Ze_WString(u"ZeAdoAdapt400"))), index);
    EXPECT_EQ(Text(env.GetEnv(u"module")), u"ZeAdoAdapt400");
    // An empty name and a null name are both refused with -1, and nothing is stored.
    EXPECT_EQ(env.SetEnvStr(u"", u"x"), -1);
    EXPECT_EQ(env.SetEnv(static_cast<const char16_t*>(nullptr), static_cast<const Ze_Variant*>(nullptr)), -1);

    Ze_VariableList replacement;
    replacement.AddStr(Ze_WString(u"Driver_Ver"), u"10000", -1);
    replacement.AddStr(Ze_WString(u"Type"), u"AdaptDB", -1);
    // Loading replaces the whole set and returns the number of variables loaded, 2 here. "Module"
    // is gone afterwards, so a caller cannot use this to merge a few values into an existing
    // environment.
    EXPECT_EQ(env.LoadEnvs(&replacement), 2);
    EXPECT_EQ(env.GetEnv(u"Module"), &Ze_Variant::_ZeNullVariant);
    EXPECT_EQ(Text(env.GetEnv(u"driver_ver")), u"10000");
}

TEST(EnvProvider, HandlesCanBeReplacedButNotCleared) {
    Ze_EnvProvider env;
    int first = 0;
    int second = 0;
    env.SetDebug(&first);
    // Null is ignored and not treated as a request to clear, so the first handle stays until
    // another non-null one is set.
    env.SetDebug(nullptr);
    EXPECT_EQ(env.GetDebug(), &first);
    env.SetDebug(&second);
    EXPECT_EQ(env.GetDebug(), &second);
    env.SetEvent(&first);
    env.SetEvent(nullptr);
    EXPECT_EQ(env.GetEvent(), &first);
    EXPECT_EQ(env.GetConfig(), nullptr);
}

TEST(ProviderEnvironment, WithoutEnvironmentReadsNullAndWritesFail) {
    Ze_Provider provider;
    // With no environment attached, a read gives nullptr and not the shared null variant, so
    // callers of a bare provider need a null check.
    EXPECT_EQ(provider.GetEnv(u"x"), nullptr);
    EXPECT_EQ(provider.GetEnvList(), nullptr);
    EXPECT_EQ(provider.SetEnvStr(u"x", u"1"), -1);
    EXPECT_EQ(provider.LoadEnvs(nullptr), 0);
    provider.SetConfig(nullptr);
    // Neither a null config handle nor a debug handle brings an environment into being, so the
    // debug handle is not kept. A non-null config handle does create one, as the next test checks.
    provider.SetDebug(&provider);
    EXPECT_EQ(provider.GetEnvProvider(), nullptr);
    EXPECT_EQ(provider.GetDebug(), nullptr);
}

TEST(ProviderEnvironment, LoadingEnvsMakesAnOwnEnvironmentThatFreeAllDeletes) {
    Ze_Provider provider;
    Ze_VariableList envs;
    envs.AddStr(Ze_WString(u"Dir"), u"/opt/db", -1);
    // The provider form returns 0 on success, unlike the environment's own LoadEnvs, which returns
    // the count. One variable was loaded here.
    EXPECT_EQ(provider.LoadEnvs(&envs), 0);
    ASSERT_NE(provider.GetEnvProvider(), nullptr);
    EXPECT_EQ(Text(provider.GetEnv(u"dir")), u"/opt/db");
    EXPECT_EQ(provider.GetEnv(u"absent"), &Ze_Variant::_ZeNullVariant);
    // The environment was made by the provider itself, so FreeAll deletes it and the pointer goes
    // back to null. The provider stays usable: the config handle set below makes a fresh
    // environment.
    provider.FreeAll();
    EXPECT_EQ(provider.GetEnvProvider(), nullptr);

    int config = 0;
    provider.SetConfig(&config);
    ASSERT_NE(provider.GetEnvProvider(), nullptr);
    EXPECT_EQ(provider.GetConfig(), &config);
}

TEST(ProviderEnvironment, AChainSharesOneEnvironmentThatStaysTheCallers) {
    // The environment lives on the stack and is declared first, so it outlives both providers that
    // point to it.
    Ze_EnvProvider env;
    Ze_Provider parent(&env, nullptr);
    auto child = std::make_unique<Ze_Provider>(nullptr, nullptr);
    // The child was built without an environment or parent and receives both here. Its writes then
    // go to the shared object, which is why the parent sees "Version" and the log handle.
    child->InitChain(&env, &parent);
    child->SetEnvStr(u"Version", u"10000");
    EXPECT_EQ(Text(parent.GetEnv(u"version")), u"10000");
    int log = 0;
    child->SetSvcLog(&log);
    EXPECT_EQ(parent.GetSvcLog(), &log);
    // Freeing and then destroying the child must leave the environment alone, since the caller
    // owns it. Deleting it here would be a delete of a stack object.
    child->FreeAll();
    child.reset();
    EXPECT_EQ(Text(env.GetEnv(u"Version")), u"10000");
}

TEST(ProviderVariables, ReadsFallBackToTheParentAndWritesStayLocal) {
    Ze_Provider parent;
    Ze_Provider child(nullptr, &parent);
    parent.SetVarStr(u"X", u"parent");
    parent.SetVarStr(u"OnlyParent", u"p");
    child.SetVarStr(u"x", u"child");

    EXPECT_EQ(Text(child.GetVar(u"X")), u"child");
    EXPECT_EQ(Text(child.GetVar(u"onlyparent")), u"p");
    // GetSafeVar looks in the provider's own list and does not ask the parent, so a variable that
    // GetVar finds can still be null here.
    EXPECT_EQ(child.GetSafeVar(u"OnlyParent"), nullptr);
    EXPECT_EQ(child.GetVar(u"nowhere"), nullptr);

    // Writing a name that so far came from the parent makes a local variable that hides it. The
    // parent's "p" is unchanged.
    child.SetVarStr(u"OnlyParent", u"mine");
    EXPECT_EQ(Text(parent.GetVar(u"OnlyParent")), u"p");
    EXPECT_EQ(Text(child.GetVar(u"OnlyParent")), u"mine");

    // With the child's own variables dropped, the lookup of "X" reaches the parent's value again.
    child.FreeDynamicData();
    EXPECT_EQ(Text(child.GetVar(u"X")), u"parent");
}

TEST(ProviderVariables, BinaryFormIsPlacedAtTheOffsetAndEndsTheBuffer) {
    Ze_Provider source;
    source.SetVarStr(u"Name", u"Kim");
    source.SetVar(u"Count", Ze_Variant(3));

    // The 18 bytes are the 4 of "HEAD" and 14 that follow it. Saving at offset 4 keeps the first
    // 4, overwrites from there and sets the buffer length to 4 + length, so nothing of the old
    // tail is left after the saved data.
    Ze_Buffer buffer(reinterpret_cast<const unsigned char*>("HEADtrailing-bytes"), 18);
    long length = -7;
    const long end = source.SaveVarList(buffer, length, 4);
    EXPECT_GT(length, 0);
    EXPECT_EQ(end, 4 + length);
    EXPECT_EQ(buffer.GetLength(), end);
    EXPECT_EQ(std::string(static_cast<const char*>(buffer), 4), "HEAD");

    Ze_Provider target;
    target.SetVarStr(u"Old", u"gone");
    // Loading returns the same end offset that saving gave, so a reader can go on from there with
    // whatever comes next. The target's earlier variables are dropped, not merged.
    EXPECT_EQ(target.LoadVarList(buffer, 4), end);
    EXPECT_EQ(target.GetVar(u"Old"), nullptr);
    EXPECT_EQ(Text(target.GetVar(u"name")), u"Kim");
    EXPECT_EQ(target.GetVar(u"count")->ToInteger(), 3);
}

TEST(ProviderDatasets, ReadsByNameFallBackButByIndexStayLocal) {
    Ze_Provider parent;
    Ze_Provider child(nullptr, &parent);
    const Ze_Dataset orders = Rows({u"a", u"b"});
    EXPECT_GE(parent.AddDataset(u"Orders", &orders), 0);

    // The L suffix selects the overload that takes an index, since a plain 0 could also be a null
    // name pointer. Access by index stays in the child's own list, which is empty.
    EXPECT_EQ(child.GetDataset(0L), nullptr);
    ASSERT_NE(child.GetDataset(u"orders"), nullptr);
    EXPECT_EQ(child.GetDataset(u"orders")->GetRowCount(), 2);
    EXPECT_EQ(child.GetSafeDataset(u"Orders"), nullptr);
    // Deleting does not climb to the parent either, so a child cannot remove a dataset it merely
    // sees through the chain.
    EXPECT_EQ(child.DeleteDataset(u"Orders"), -1);
    EXPECT_EQ(parent.DeleteDataset(u"ORDERS"), 0);
    EXPECT_EQ(child.GetDataset(u"Orders"), nullptr);
}

TEST(ProviderDatasets, SavedDatasetsEndTheBufferAndLoadIntoTempdata) {
    Ze_Provider source;
    const Ze_Dataset first = Rows({u"a", u"b", u"c"});
    source.AddDataset(u"Orders", &first);

    Ze_Buffer buffer(reinterpret_cast<const unsigned char*>("XYjunk"), 6);
    long length = 99;
    // When there is nothing to save, the call returns the offset it was given, 2, and leaves
    // length at 99. A caller can tell this from a real save because the end did not move.
    EXPECT_EQ(source.SaveDataset(u"Absent", buffer, length, 2), 2);
    EXPECT_EQ(length, 99);
    EXPECT_EQ(source.SaveDataset(7L, buffer, length, 2), 2);

    const long end = source.SaveDataset(u"orders", buffer, length, 2);
    EXPECT_EQ(end, 2 + length);
    EXPECT_EQ(buffer.GetLength(), end);

    Ze_Provider target;
    // The saved name "Orders" is not used on loading: the dataset is stored under "tempdata".
    EXPECT_EQ(target.LoadDataset(buffer, 2), end);
    const Ze_Dataset* loaded = target.GetDataset(u"tempdata");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetRowCount(), 3);
    // Rows and columns count from 0, so row 2 is the third row, "c".
    EXPECT_EQ(Str(loaded->GetColumnNN(2, 0).ToString()), u"c");

    // A second load replaces the content of the same dataset.
    const Ze_Dataset second = Rows({u"z"});
    // Adding under a name already in use puts the new dataset in place of the old one: the save by
    // index 0 below yields the one-row dataset.
    source.AddDataset(u"Orders", &second);
    Ze_Buffer again;
    source.SaveDataset(0L, again, length, 0);
    EXPECT_GT(target.LoadDataset(again, 0), 0);
    EXPECT_EQ(target.GetDatasetList()->Count(), 1);
    EXPECT_EQ(target.GetDataset(u"tempdata")->GetRowCount(), 1);

    // Damaged bytes give a negative result.
    Ze_Buffer damaged(reinterpret_cast<const unsigned char*>("\x01\x02\x03"), 3);
    EXPECT_LT(target.LoadDataset(damaged, 0), 0);
}

TEST(ProviderOutNames, CountAsTheyAreAddedAndClear) {
    Ze_Provider provider;
    // The return value is the count after adding, not an index. Variable names and dataset names
    // are counted in separate lists, so clearing one leaves the other as it was.
    EXPECT_EQ(provider.AddOutVarName(u"a"), 1);
    EXPECT_EQ(provider.AddOutVarName(u"b"), 2);
    EXPECT_EQ(provider.AddOutVarName(u"c"), 3);
    EXPECT_EQ(provider.AddOutDataName(u"ds"), 1);
    provider.ClearOutVarName();
    EXPECT_EQ(provider.GetOutVarNameList()->Count(), 0);
    EXPECT_EQ(provider.GetOutDataNameList()->Count(), 1);
}

}  // namespace
