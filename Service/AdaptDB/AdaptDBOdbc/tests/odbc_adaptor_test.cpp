// The ODBC adaptor plug-in as the worker sees it: its entry points, its
// error state, connecting with and without a login, and the operations it
// does not offer.
#include <dlfcn.h>

#include "adaptor_test_support.h"
#include "ze_frameobject.h"

namespace {

using namespace adaptor_test;

// Owns one dlopen handle for the length of a test. RTLD_NOW resolves the symbols while loading, so
// an undefined function fails at once and not at its first call. A failed load leaves the handle
// null, and the test has to check it before asking for entries.
class PluginLibrary {
public:
    PluginLibrary() : m_handle(dlopen(ZE_PLUGIN_DIR "/ZeOdbcAdapt400U.so", RTLD_NOW | RTLD_LOCAL)) {}
    ~PluginLibrary() {
        if (m_handle)
            dlclose(m_handle);
    }
    // A copy would close the same handle a second time.
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    template <class F>
    F Entry(const char* name) const {
        // dlsym gives null for a missing name, so callers check the pointer before the call. The
        // pointers are of use only while this object lives.
        return reinterpret_cast<F>(dlsym(m_handle, name));
    }
    void* Handle() const { return m_handle; }

private:
    void* m_handle;
};

TEST(OdbcPlugin, EntryPointsMakeAdaptorsByNameInAnyCase) {
    PluginLibrary library;
    ASSERT_NE(library.Handle(), nullptr) << dlerror();
    const auto version = library.Entry<Ze_GetFrameObjectVersionFn>("GetFrameObjectVersion");
    const auto create = library.Entry<Ze_CreateFrameObjectFn>("CreateFrameObject");
    const auto release = library.Entry<Ze_FreeFrameObjectFn>("FreeFrameObject");
    ASSERT_TRUE(version && create && release);
    EXPECT_EQ(version(), 10000);
    // Each object goes back through the library's own release function, as the one that made it
    // lives there too.
    for (const char16_t* name : {u"AdaptDB", u"adaptdb", u"ADAPTDB", u"AdaptDb"}) {
        void* object = create(name);
        EXPECT_NE(object, nullptr) << Narrow(Str(name));
        release(object);
    }
    // A longer name, an empty one and a mere prefix must not match.
    for (const char16_t* name : {u"AdaptDBx", u"", u"Adapt"})
        EXPECT_EQ(create(name), nullptr) << Narrow(Str(name));
    // Only the three entry points leave the library.
    EXPECT_EQ(dlsym(library.Handle(), "ZeScanStatement"), nullptr);
}

// A new adaptor starts with error code -1, and ClearError brings it to 0. The dataset count around
// GetPlan shows that the refused call leaves no "plan" dataset behind.
TEST(OdbcAdaptor, ErrorStateAndPlan) {
    Worker worker(kOdbcModule, u"DRIVER=nothing");
    Ze_AdapterDB& adaptor = *worker.adaptor;
    EXPECT_EQ(adaptor.GetErrorCode(), -1);
    EXPECT_EQ(adaptor.ClearError(), 0);
    EXPECT_EQ(adaptor.GetErrorCode(), 0);
    EXPECT_EQ(adaptor.GetDoneCount(), 0);
    const int before = worker.provider.GetDatasetList()->Count();
    EXPECT_EQ(adaptor.GetPlan(&worker.provider, u"select 1", u"plan").GetLastCode(), ze_AdbNotSupported);
    EXPECT_EQ(worker.provider.GetDatasetList()->Count(), before);
}

// The password holds both characters that matter in a connection string. The search is for its
// first four characters, so it would also find a password cut at the semicolon or written with its
// brace doubled.
TEST(OdbcAdaptor, FailedConnectReportsTheDriverAndNeverThePassword) {
    Worker worker(kOdbcModule, u"DRIVER=/nonexistent/libnothing.so;Database=/nonexistent/x.db");
    Ze_AdapterDB& adaptor = *worker.adaptor;
    const Ze_Result r = adaptor.Connect(u"scott", u"s3cr;et}");
    EXPECT_EQ(r.GetLastCode(), ze_AdbConnectFailed);
    EXPECT_EQ(Codes(r).front(), ze_AdbDiagnostic);
    EXPECT_EQ(adaptor.IsConnected(), 0);
    EXPECT_EQ(Str(r.GetMessageStr()).find(u"s3cr"), std::u16string::npos);
    EXPECT_EQ(Str(*adaptor.GetErrorMsg()).find(u"s3cr"), std::u16string::npos);
    Worker empty(kOdbcModule, u"");
    EXPECT_EQ(empty.adaptor->Connect(Ze_WString(), Ze_WString()).GetLastCode(), ze_AdbConnectFailed);
    EXPECT_EQ(empty.adaptor->Commit().GetLastCode(), ze_AdbCommitFailed);
}

// Connects twice with one adaptor to show that the login from the first time does not spoil the
// second. The final insert proves that the new connection can run statements.
TEST(OdbcAdaptor, ConnectsAgainWithTheLoginAppended) {
    if (!HaveSqlite())
        GTEST_SKIP() << "the SQLite ODBC driver or the sqlite3 program is missing";
    TempDatabase db("create table t (a integer);");
    Worker worker(kOdbcModule, db.ConnectionString());
    Ze_AdapterDB& adaptor = *worker.adaptor;
    ASSERT_EQ(int(adaptor.Connect(u"scott", u"ti;ger}")), 0);
    ASSERT_EQ(int(adaptor.Disconnect()), 0);
    ASSERT_EQ(int(adaptor.Connect(u"scott", u"ti;ger}")), 0);
    EXPECT_EQ(adaptor.IsConnected(), 1);
    EXPECT_EQ(int(adaptor.ExecuteSQL(&worker.provider, u"insert into t values (1)", nullptr, Ze_WString(), -1, 0)), 0);
}

}  // namespace
