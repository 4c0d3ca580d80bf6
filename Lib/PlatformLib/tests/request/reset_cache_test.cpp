// ResetCache through the "loop" adapter: the stored definition is compared
// with a fresh download, the outdated cache files go and the download
// becomes the stored definition; without a stored definition nothing is
// fetched.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "request_test_support.h"
#include "ze_platformglobal.h"

namespace {

// Serves both as the address ResetCache downloads from and as the key of the stored definition;
// its file part must match the "app.xml" that the tests write into the canned folder.
constexpr char16_t kUrl[] = u"loop://app.xml";

// Just the ConnectGroup's Version varies; the group and script versions stay at 1, so a different
// outcome between two definitions comes from the application version alone.
std::string Definition(const char* version) {
    return std::string("<?xml version=\"1.0\"?><ConnectGroup Initurl=\"loop://first.xml\" Version=\"") + version +
           "\"><AppGroups><AppGroup Prefix=\"main\" Version=\"1\"><Script Prefix=\"scr\" "
           "Version=\"1\"/></AppGroup></AppGroups></ConnectGroup>";
}

Ze_Buffer Bytes(const std::string& text) {
    return Ze_Buffer(reinterpret_cast<const unsigned char*>(text.data()), static_cast<long>(text.size()));
}

class ResetCacheTest : public ::testing::Test {
protected:
    // The cache manager is process-wide and is only borrowed here, which is why the destructor has
    // to put it back into a neutral state.
    ResetCacheTest() : shared(*GetPlatformGlobalMng()->GetCacheMng()) {
        loop.Connect(shared, dataGroups);
        // A constructor cannot end a test with ASSERT, so the tests check this pointer for null
        // themselves before using it.
        application = GetPlatformGlobalMng()->GetPlatformGlobal(Ze_WString(kUrl));
    }
    // This body runs before the members are destroyed. The manager outlives the fixture, so it is
    // emptied and its data group list set to null while dataGroups still exists, and then it is
    // initialised again with default settings for the next test.
    ~ResetCacheTest() override {
        shared.Clear();
        shared.SetDataGroupList(nullptr);
        shared.Init(Ze_CacheInitInfo());
    }

    // The temporary stream closes at the end of the statement, so the whole content is on disk
    // before a request can read it. Binary mode keeps the bytes as given, which the comparison
    // with Stored() relies on.
    void Canned(const std::string& name, const std::string& content) const {
        std::ofstream(loop.Canned() / name, std::ios::binary) << content;
    }
    std::filesystem::path Cached(const std::string& relative) const { return loop.root / "Cache" / relative; }
    // The stored definition as ResetCache reads it; empty when there is none.
    std::string Stored() {
        Ze_Buffer body;
        Ze_WString lastModified, eTag;
        ZE_CACHELEVEL level = ZE_CACHE_DEFAULT;
        int session = 0;
        const int length = shared.ReadCacheFile(Ze_WString(kUrl), u"EUC-KR", Ze_WString(), Ze_WString(), Ze_WString(),
                                                body, lastModified, 0, 0, level, eTag, session);
        // A length of zero or less counts as no definition, so body is read only when something
        // was loaded.
        return length > 0 ? std::string(static_cast<const char*>(body), static_cast<std::size_t>(length))
                          : std::string();
    }

    LoopAdapterSetup loop{"zereset", ZE_ADAPTER_FIXTURE_DIR};
    Ze_CacheMng& shared;
    Ze_AppGroupList dataGroups;
    Ze_PlatformGlobal* application = nullptr;
};

TEST_F(ResetCacheTest, ComparesTheStoredDefinitionWithAFreshDownload) {
    ASSERT_NE(application, nullptr);
    const struct {
        const char* stored;
        const char* received;
        bool formKept;
    } cases[] = {
        {"1.0", "1.0", true},   // the same version: the group's files stay
        {"1.0", "1.1", false},  // a newer application: the whole cache goes
    };
    // Both cases run on the same application and manager, in this order; each one sets up its own
    // starting state on disk.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        // Removes what the case before left behind, its stored definition and its form file, so
        // that formKept speaks for this case only.
        std::filesystem::remove_all(loop.root / "Cache");
        const Ze_Buffer stored = Bytes(Definition(c.stored));
        ASSERT_GT(shared.WriteCacheFile(Ze_WString(kUrl), Ze_WString(), Ze_WString(), Ze_WString(), stored, 0, 0,
                                        ZE_CACHE_DEFAULT, Ze_WString(), 1, Ze_WString(), 1),
                  0);
        // The folder is named after the script prefix "scr" in Definition, which makes form.xml a
        // cached file of that group. It is written straight to disk, without the manager.
        std::filesystem::create_directories(Cached("scr"));
        std::ofstream(Cached("scr/form.xml")) << "cached form";
        Canned("app.xml", Definition(c.received));

        ASSERT_EQ(application->ResetCache(Ze_WString(kUrl)).GetLastCode(), 0);
        EXPECT_EQ(Utf8(application->GetVersion()), c.received);
        EXPECT_EQ(std::filesystem::exists(Cached("scr/form.xml")), c.formKept);
        // Holds in both cases: for 1.0 against 1.0 the two texts are equal anyway, while for 1.0
        // against 1.1 the new text must be stored after the old cache has gone.
        EXPECT_EQ(Stored(), Definition(c.received));
    }
}

TEST_F(ResetCacheTest, WithoutAStoredDefinitionNothingIsFetched) {
    ASSERT_NE(application, nullptr);
    std::filesystem::remove_all(loop.root / "Cache");
    // The application comes from the process-wide manager and may already carry a version from
    // another test, so the check is against the value found here and not against an empty one.
    const Ze_WString before = application->GetVersion();
    // Works as a trap: a download would show up as version 7.0 and as a stored definition, and
    // both are ruled out below.
    Canned("app.xml", Definition("7.0"));
    EXPECT_EQ(application->ResetCache(Ze_WString(kUrl)).GetLastCode(), 0);
    EXPECT_EQ(Utf8(application->GetVersion()), Utf8(before));
    EXPECT_EQ(Stored(), "");
}

}  // namespace
