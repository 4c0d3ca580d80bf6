// The version check: versions compare as texts without regard to case, a
// stored definition reads apart from the process, and cache control needs a
// cache directory.
#include <gtest/gtest.h>

#include <string>

#include "ze_cachemng.h"
#include "ze_versioncheck.h"

namespace {

TEST(VersionCheck, VersionsAreTextsComparedWithoutCase) {
    struct Case {
        const char16_t* oldVersion;
        const char16_t* newVersion;
        int order;
    };
    const Case cases[] = {
        {u"1.0", u"1.1", -1},  // older: the cache is emptied
        {u"9", u"10", 1},      // "9" sorts after "10": nothing is deleted
        {u"1.10", u"1.9", -1}, {u"v2", u"V2", 0}, {u"", u"1", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ze_VersionCheckPlatformGlobal::CompareVersion(c.oldVersion, c.newVersion), c.order);
}

TEST(VersionCheck, StoredDefinitionReadsOnlyVersionsAndGroups) {
    const std::string text =
        "<?xml version=\"1.0\"?><ConnectGroup Version=\"2.0\" Title=\"stored\"><Variables><Var Id=\"s\" Value=\"1\" "
        "Type=\"Share\"/></Variables><AppGroups><AppGroup Prefix=\"main\" Version=\"3\"><Script Prefix=\"scr\" "
        "Version=\"1\"/></AppGroup></AppGroups><Resource URL=\"http://host/r.res\" Version=\"4\"/></ConnectGroup>";
    const Ze_Buffer bytes(reinterpret_cast<const unsigned char*>(text.data()), static_cast<long>(text.size()));
    Ze_VersionCheckPlatformGlobal stored;
    ASSERT_EQ(stored.SetStream(u"app.xml", bytes, static_cast<int>(bytes.GetLength())).GetLastCode(), 0);
    EXPECT_EQ(stored.GetVersion().Compare(u"2.0"), 0);
    ASSERT_NE(stored.GetAppGroup(u"main"), nullptr);
    EXPECT_EQ(stored.GetAppGroup(u"main")->GetScriptGroups().Count(), 1);
    EXPECT_EQ(stored.GetResourceInfo().GetVersion().Compare(u"4"), 0);
    EXPECT_TRUE(stored.GetTitle().IsEmpty());
    EXPECT_LT(stored.GetShareVarList()->FindId(u"s"), 0);

    // Without a cache directory nothing can be compared.
    Ze_VersionCheckPlatformGlobal running;
    const Ze_WString savedDir = running.GetCacheMng()->GetCacheDir();
    running.GetCacheMng()->SetBaseDir(Ze_WString());
    EXPECT_EQ(stored.ExecCacheControl(running).GetLastCode(), -1);
    running.GetCacheMng()->SetBaseDir(savedDir);
}

}  // namespace
