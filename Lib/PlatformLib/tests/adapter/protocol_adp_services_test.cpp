// The adapter's services with a context, through the "loop" adapter and the
// application's cache manager: a script fetched at once (its failure
// reported with the adapter's id), a cache write that the next fetch reads
// back, and protocol objects of another scheme made and handed back.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "context_test_support.h"
#include "ze_appgroup.h"
#include "ze_cachemng.h"
#include "ze_protocoladpwrap.h"
#include "ze_xmldom.h"

namespace {

const Ze_WString kFixtureDir(ZE_ADAPTER_FIXTURE_DIR);

Ze_WString Wide(const std::string& text) {
    Ze_WString out;
    for (char c : text)
        out += static_cast<char16_t>(static_cast<unsigned char>(c));
    return out;
}

std::string Bytes(const Ze_Buffer& body) {
    const char* data = body;
    return data != nullptr ? std::string(data, static_cast<std::size_t>(body.GetLength())) : std::string();
}

// One report as the context notes it: "source:code".
std::string Noted(const std::string& source, int code) {
    std::string noted = source;
    noted += ':';
    noted += std::to_string(code);
    return noted;
}

// A context that notes the source and last code of every report.
class ReportingContext : public StubContext {
public:
    using Ze_Context::FireOnError;
    void FireOnError(tag_ZE_ERRORMSG* report) override {
        reports.push_back(Noted(Utf8(report->source), report->result.GetLastCode()));
    }
    std::vector<std::string> reports;
};

class ProtocolAdpServicesTest : public ::testing::Test {
protected:
    ProtocolAdpServicesTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeadp-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        root_ = made != nullptr ? made : "";
        ::setenv("ZE_DEVICE_ROOT", root_.c_str(), 1);
        std::filesystem::create_directories(root_ / "canned");
        (void)adapters_.Init(2, 10, u"agent", kFixtureDir, nullptr);
        const Ze_NamedStrList path = Attributes({{u"Path", kFixtureDir}});
        (void)adapters_.LoadProtocol(u"ZeLoopAdp", &path);
        const Ze_NamedStrList settings = Attributes({{u"Root", Wide((root_ / "canned").string())}, {u"Sync", u"1"}});
        EXPECT_EQ(
            adapters_.CreateProtocol(u"loop", u"ZeLoopAdp", u"ZeLoopAdp", &settings, nullptr, -1, 0).GetLastCode(), 0);
        Ze_CacheInitInfo info;
        info.baseURL = u"loop://";
        info.cacheDir = u"\\Cache";
        info.adapters = &adapters_;
        cache().Init(info);
        AddGroup();
        context.SetPlatformGlobal(&application_);
        adapter = adapters_.GetSafeItem(adapters_.FindComponent(u"loop"))->GetAdaptor();
        adapter->SetContainer(&context);
    }
    ~ProtocolAdpServicesTest() override {
        cache().Clear();
        cache().Init(Ze_CacheInitInfo());
        ::unsetenv("ZE_DEVICE_ROOT");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    static Ze_CacheMng& cache() { return *GetPlatformGlobalMng()->GetCacheMng(); }
    void Canned(const std::string& name, const std::string& content) const {
        std::ofstream(root_ / "canned" / name, std::ios::binary) << content;
    }
    // The group "main", whose scripts come from "loop://" and are kept in
    // the cache at the static level.
    void AddGroup() {
        const Ze_WString xml(u"<AppGroup Prefix='main' CacheLevel='static'><Script Baseurl='loop://'/></AppGroup>");
        Ze_XmlDOM dom;
        ASSERT_EQ(dom.Load(xml, xml.GetLength()), 1);
        auto group = std::make_unique<Ze_AppGroup>();
        ASSERT_EQ(group->SetAppGroup(1252, dom.FindTagRecurs(u"AppGroup", 0), Ze_WString()), 1);
        application_.GetAppGroupList().Add(std::move(group));
    }

    std::filesystem::path root_;
    Ze_ProtocolAdpWrapMng adapters_;
    Ze_PlatformGlobal application_;
    ReportingContext context;
    Ze_ProtocolAdp* adapter = nullptr;
    Ze_Buffer body;
    Ze_WString eTag;
    Ze_WString lastModified;
    int session = 0;
};

TEST_F(ProtocolAdpServicesTest, SyncScriptComesThroughTheContextAndAFailureIsReportedWithTheAdapterId) {
    Canned("svc.xml", "<Service/>");
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetSyncScript(u"main::svc.xml", body, eTag, session, lastModified).GetLastCode(), 0);
    EXPECT_EQ(Bytes(body), "<Service/>");
    EXPECT_TRUE(context.reports.empty());

    const Ze_Result missing = adapter->GetSyncScript(u"main::absent.xml", body, eTag, session, lastModified);
    EXPECT_EQ(missing.GetLastCode(), static_cast<int>(0x83b03047));
    EXPECT_EQ(context.reports, std::vector<std::string>{Noted(Utf8(adapter->GetID()), static_cast<int>(0x83b03047))});
}

TEST_F(ProtocolAdpServicesTest, WrittenScriptIsServedFromTheCacheByTheNextFetch) {
    ASSERT_NE(adapter, nullptr);
    body.AppendStr("<Cached/>");
    // Level 1 takes the group's static level, at which a cached copy is
    // used without asking the adapter (which has no such file). Script
    // requests read below the device directory, so the write asks for it.
    EXPECT_EQ(
        adapter->WriteCache(u"main::svc.xml", body, ZE_CACHE_DEFAULT, 0, 1, eTag, 0, lastModified, 1).GetLastCode(), 0);
    Ze_Buffer fetched;
    EXPECT_EQ(adapter->GetSyncScript(u"main::svc.xml", fetched, eTag, session, lastModified).GetLastCode(), 0);
    EXPECT_EQ(Bytes(fetched), "<Cached/>");
    EXPECT_TRUE(context.reports.empty());
}

TEST_F(ProtocolAdpServicesTest, WriteFailuresAreReportedAsTheProtocolAdapters) {
    ASSERT_NE(adapter, nullptr);
    const Ze_Result empty = adapter->WriteCache(u"", body, ZE_CACHE_STATIC, 0, 0, eTag, 0, lastModified, 1);
    ASSERT_EQ(empty.Count(), 2);
    EXPECT_EQ(empty[0].code, static_cast<int>(0x83b03004));
    EXPECT_EQ(empty[1].code, static_cast<int>(0x83b03030));

    context.SetPlatformGlobal(nullptr);
    const Ze_Result orphan =
        adapter->WriteCache(u"main::svc.xml", body, ZE_CACHE_STATIC, 0, 0, eTag, 0, lastModified, 1);
    ASSERT_EQ(orphan.Count(), 2);
    EXPECT_EQ(orphan[0].code, static_cast<int>(0x83b03050));
    EXPECT_EQ(orphan[1].code, static_cast<int>(0x83b03030));
    const std::string failed = Noted("protocol Adp", static_cast<int>(0x83b03030));
    EXPECT_EQ(context.reports, (std::vector<std::string>{failed, failed}));
}

TEST_F(ProtocolAdpServicesTest, ProtocolObjectsOfAnySchemeAreMadeAndHandedBack) {
    ASSERT_NE(adapter, nullptr);
    Canned("page.txt", "hello");
    Ze_ProtocolObject* object = adapter->CreateProtocolObject(u"loop");
    ASSERT_NE(object, nullptr);
    ComAdaptorArg arg;
    arg.scheme = u"loop";
    arg.url = u"page.txt";
    EXPECT_EQ(object->CommunicationStream(arg).GetLastCode(), 0);
    EXPECT_EQ(Bytes(arg.contents), "hello");
    EXPECT_EQ(adapter->DestroyProtocolObject(u"loop", object), 1);
    EXPECT_EQ(adapter->CreateProtocolObject(u"nosuch"), nullptr);

    // Without an application the way to the cache manager is broken.
    context.SetPlatformGlobal(nullptr);
    EXPECT_EQ(adapter->CreateProtocolObject(u"loop"), nullptr);
    EXPECT_EQ(adapter->DestroyProtocolObject(u"loop", nullptr), 0);
}

}  // namespace
