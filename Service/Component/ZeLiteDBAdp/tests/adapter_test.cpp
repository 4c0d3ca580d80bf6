// The local adapter over SQLite files through each adaptor plug-in: its
// properties and methods, the reply of a service call (variables, datasets,
// failures), the hand-over to the user-interface thread, one job at a time
// from several threads, and traces without the password. The built-in
// services need no definition, so no application is needed here; fetching
// definitions is covered end to end by the form runner's tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "context_test_support.h"
#include "lite_db_adp.h"
#include "lite_db_adp_object.h"
#include "ze_component_codes.h"
#include "ze_datasetlist.h"
#include "ze_platformmode.h"
#include "ze_qrexcodes.h"
#include "ze_variable.h"

namespace {

// Runs each test once per adaptor plug-in against a fresh SQLite file and checks the stored rows
// from outside, by running the sqlite3 program on the same file. SetUp builds the folder, the
// table and a configured adapter; a test may change properties before it calls Initialize. A
// Request owns the lists its record points to, and Call sends that record through a new transport
// object. Replies are then read from those lists, while LocalContext holds the shown lines and the
// count of hand-overs.
std::string Query(const std::string& db, const std::string& sql) {
    // The path stands in single quotes and the SQL in double quotes, so a path must not hold a
    // single quote, nor a statement a double quote, a dollar sign or a backquote. SQL literals in
    // single quotes pass unchanged.
    const std::string command = "sqlite3 '" + db + "' \"" + sql + "\"";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // A row longer than the buffer arrives in pieces that the appending joins again. Line ends
        // are kept, so a count of one reads "1\n".
        char line[256];
        while (std::fgets(line, sizeof line, pipe) != nullptr)
            out += line;
        pclose(pipe);
    }
    return out;
}

// A context that runs the user-interface half in place, counting the
// hand-overs, and keeps the lines shown to it.
class LocalContext : public StubContext {
public:
    // Calls back on the calling thread, so the job is finished when this returns and a test can
    // look at the reply at once.
    int CallMainWndCallBack(Ze_ProtocolObject* object, void* argument) override {
        ++handOvers;
        return object->CallBackFromMainWnd(argument).GetLastCode();
    }
    void OutputMessage(const Ze_WString& line) override { shown += Utf8(line) + "\n"; }

    int handOvers = 0;
    std::string shown;
};

// One request's record and the lists it points to.
struct Request {
    // The record points into this same object, so a Request must not be copied or moved once
    // built; Sql therefore hands it out by unique_ptr.
    explicit Request(const char16_t* serviceId) {
        arg.url = serviceId;
        arg.inVariables = &in;
        arg.outVariables = &out;
        arg.datasets = &datasets;
    }
    std::string Var(const char16_t* id) const {
        const int index = out.FindId(id);
        return index < 0 ? std::string("<none>") : Utf8(out.GetItemNN(index).Var().ToString());
    }

    Ze_VariableList in;
    Ze_VariableList out;
    Ze_DatasetList datasets;
    ComAdaptorArg arg;
};

class LocalAdapter : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Skipping leaves SetUp here with the adapter still null, and TearDown runs all the same,
        // which is why it tests the pointer.
        if (std::system("command -v sqlite3 >/dev/null") != 0)
            GTEST_SKIP() << "the sqlite3 program is missing";
        setenv("ZE_DEVICE_ROOT", "/", 1);
        // A parameterised test's name holds a '/', which must not make a
        // folder of its own that TearDown would leave behind.
        std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + GetParam();
        // "PropertiesReadBackAsWritten/0" with "ZeAdoAdapt400" becomes
        // "PropertiesReadBackAsWritten_0ZeAdoAdapt400".
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test runs going on at the same time out of each other's folders.
        m_dir = std::filesystem::temp_directory_path() / ("liteadp_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::create_directories(m_dir);
        m_db = (m_dir / "test.db").string();
        // The check on name gives the tests a statement the database itself refuses: an insert
        // with an empty name.
        Query(m_db, "create table item (id integer primary key, name text not null check (length(name) > 0));");
        adapter = std::make_unique<Ze_LiteDBAdp>();
        adapter->SetContainer(&context);
        (void)adapter->CreateComponent(u"local", nullptr, nullptr, -1, 0);
        adapter->Worker().SetDriverPath(Ze_WString(ZE_PLUGIN_DIR, -1, 0));
        Set(u"Driver_ID", u"db");
        Set(u"Driver_Name", Ze_WString(GetParam(), -1, 0));
        Set(u"Driver_Ver", Ze_WString::FromInteger(ze_QrexAdaptorVersion));
        Set(u"ConnectionString", Ze_WString(("DRIVER=SQLite3;Database=" + m_db).c_str(), -1, 0));
    }
    // The adapter is finalized and destroyed before the folder with its database file is removed.
    // The error_code overload keeps a failed removal from throwing.
    void TearDown() override {
        if (adapter != nullptr) {
            adapter->OnFinalize();
            adapter.reset();
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    Ze_Result Set(const char16_t* name, const Ze_WString& value) {
        return adapter->SetProperty(nullptr, name, nullptr, Ze_Variant(value));
    }
    std::string Get(const char16_t* name) {
        Ze_Variant value;
        (void)adapter->GetProperty(nullptr, name, nullptr, value);
        return Utf8(value.ToString());
    }
    int Initialize() { return int(adapter->OnInitialize(0, 0, u"agent")); }
    // One transaction through a fresh transport object.
    void Call(Request& request) {
        const std::unique_ptr<Ze_ProtocolObject> object(adapter->CreateAdaptorObject());
        // Zero is expected even for a job that failed: the failure travels in the ErrorCode and
        // ErrorMsg variables, so tests must look there.
        EXPECT_EQ(int(object->CommunicationData(request.arg)), 0);
    }
    static std::unique_ptr<Request> Sql(const char* statement) {
        auto request = std::make_unique<Request>(u"app::dbm_svc_exec_sql");
        request->in.AddStr(Ze_WString(u"SQLSTMT"), Ze_WString(statement, -1, 65001));
        return request;
    }

    // Declared before the adapter and so destroyed after it; the adapter was given this object's
    // address as its container.
    LocalContext context;
    std::unique_ptr<Ze_LiteDBAdp> adapter;
    std::filesystem::path m_dir;
    std::string m_db;
};

TEST_P(LocalAdapter, PropertiesReadBackAsWritten) {
    struct Case {
        const char16_t* write;
        const char16_t* value;
        const char16_t* read;
        std::string expected;
    };
    // Boolean text is accepted in any of these spellings and reads back as a digit: "True" gives
    // "1", "false" gives "0". UseCache differs: writing FALSE returns 0, yet the value still reads
    // "1". The DBUser and DBPass rows read under another letter case than they write.
    const Case cases[] = {
        {u"DBUser", u"ann", u"DBUSer", "ann"},         {u"DBPass", u"s3cret", u"dbpass", "s3cret"},
        {u"UseCache", u"FALSE", u"UseCache", "1"},     {u"Sync", u"TRUE", u"Sync", "1"},
        {u"PreConnect", u"false", u"PreConnect", "0"}, {u"DBSyncCall", u"True", u"DBSyncCall", "1"},
        {u"BindMethod", u"2", u"BindMethod", "2"},     {u"ExtAPI_Ver", u"7", u"ExtAPI_Ver", "7"},
        {u"CodePage", u"utf-8", u"CodePage", "utf-8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(int(Set(c.write, c.value)), 0) << Utf8(Ze_WString(c.write));
        EXPECT_EQ(Get(c.read), c.expected) << Utf8(Ze_WString(c.read));
    }
    EXPECT_EQ(Get(u"Driver_ID"), "db");
    // The driver properties written in SetUp must also show in the worker's environment, where the
    // id "db" has the type "AdaptDb".
    EXPECT_EQ(Utf8(adapter->Worker().GetEnv(u"_ADAPTOR_DB_TYPE_")->ToString()), "AdaptDb");
    EXPECT_EQ(Utf8(adapter->Worker().GetEnv(u"_ADAPTOR_DB_")->ToString()), "db");
    EXPECT_EQ(Utf8(adapter->Worker().GetEnv(u"_ADAPTOR_DB_MODULE_")->ToString()), GetParam());
    EXPECT_EQ(Get(u"Driver_Name"), GetParam());
}

TEST_P(LocalAdapter, RefusedPropertyAndMethodCalls) {
    EXPECT_EQ(Set(u"Connected", u"1").GetLastCode(), ze_ErrNoProperty);
    EXPECT_EQ(Set(u"NoSuch", u"1").GetLastCode(), ze_ErrNoProperty);
    Ze_Variant value;
    EXPECT_EQ(adapter->Action(nullptr, 1, nullptr, &value).GetLastCode(), ze_ErrActionNameNull);
    const Ze_Result noValue = adapter->Action(u"Sync", 2, nullptr, nullptr);
    // Asserted, not just expected, because the indexed reads below need both entries. The missing
    // value must come first and the method error second.
    ASSERT_EQ(noValue.Count(), 2);
    EXPECT_EQ(noValue[0].code, ze_ErrPropertyValueNull);
    EXPECT_EQ(noValue[1].code, ze_ErrNoMethod);
    const Ze_Result unknown = adapter->Action(u"NoSuchMethod", 0, nullptr, &value);
    ASSERT_GE(unknown.Count(), 2);
    EXPECT_EQ(unknown[0].code, ze_ErrNoMethod);
    EXPECT_EQ(unknown[1].code, ze_ErrMethodCall);
}

TEST_P(LocalAdapter, MethodsConnectAndDisconnect) {
    ASSERT_EQ(Initialize(), 0);
    Ze_Variant value;
    ASSERT_EQ(int(adapter->Action(u"IsDBConnected", 0, nullptr, &value)), 0);
    EXPECT_EQ(value.ToInteger(), 1);
    EXPECT_EQ(Get(u"Connected"), "1");
    // The call itself succeeds with code 0; the 0 left in value is the connection state after it.
    ASSERT_EQ(int(adapter->Action(u"DisconnectDB", 0, nullptr, &value)), 0);
    EXPECT_EQ(value.ToInteger(), 0);
    EXPECT_EQ(Get(u"Connected"), "0");
    // The lower-case spelling must find the method as well.
    ASSERT_EQ(int(adapter->Action(u"connectdb", 0, nullptr, &value)), 0);
    EXPECT_EQ(Get(u"Connected"), "1");
    // Kind 1 reads a property through Action as the platform does.
    ASSERT_EQ(int(adapter->Action(u"UseCache", 1, nullptr, &value)), 0);
    EXPECT_EQ(value.ToInteger(), 1);
}

TEST_P(LocalAdapter, GoodStatementRepliesSuccessAndCommits) {
    ASSERT_EQ(Initialize(), 0);
    // The doubled quote is SQL's escape for one quote, so the stored name is x' or 1=1 -- and the
    // rest of the text stays inside the literal.
    auto request = Sql("insert into item (id, name) values (1, 'x'' or 1=1 --')");
    Call(*request);
    EXPECT_EQ(request->Var(u"ErrorCode"), "0");
    EXPECT_EQ(request->Var(u"ErrorMsg"), "SUCCESS");
    EXPECT_EQ(request->Var(u"DBErrorCode"), "<none>");
    // sqlite3 reads the file from a process of its own, so it sees the row only if the adapter has
    // committed it.
    EXPECT_EQ(Query(m_db, "select name from item"), "x' or 1=1 --\n");
    EXPECT_EQ(context.handOvers, 0);
}

// A built-in's failure carries the database's own code and text as the
// job's result; the definitions' database error (with DBErrorCode) is
// checked end to end through the form runner.
TEST_P(LocalAdapter, FailedStatementRepliesTheDatabaseErrorAndNoDataset) {
    ASSERT_EQ(Initialize(), 0);
    auto request = Sql("insert into item (id, name) values (1, '')");
    // The dataset goes in with the request so that the count of 0 below shows the failed job
    // emptied the list, and not that it was empty from the start.
    Ze_Dataset input(u"input", 0);
    input.AddColumn(u"id", 2, 0, 1);
    request->datasets.AddDataset(u"input", &input);
    Call(*request);
    EXPECT_LT(std::stol(request->Var(u"ErrorCode")), 0);
    EXPECT_NE(request->Var(u"ErrorMsg"), "");
    EXPECT_NE(request->Var(u"ErrorMsg"), "SUCCESS");
    EXPECT_EQ(request->datasets.Count(), 0);
    EXPECT_EQ(Query(m_db, "select count(*) from item"), "0\n");
}

// The ODBC adaptor answers the catalog with a dataset; the ADO adaptor
// answers it with success and no dataset, so its reply has none.
TEST_P(LocalAdapter, BuiltInRunsInSystemGroupWhateverTheIdSays) {
    ASSERT_EQ(Initialize(), 0);
    const bool catalogAnswered = std::string(GetParam()) == "ZeOdbcAdapt400";
    // The bare id and the one with a foreign group and mixed case must both reach the same
    // built-in.
    for (const char16_t* id : {u"dbm_svc_get_tablelist", u"grp::DBM_SVC_Get_TableList"}) {
        Request request(id);
        Call(request);
        EXPECT_EQ(request.Var(u"ErrorCode"), "0");
        EXPECT_EQ(request.Var(u"ErrorMsg"), "SUCCESS");
        const Ze_Dataset* output = request.datasets.GetItem(u"output");
        if (!catalogAnswered) {
            EXPECT_EQ(output, nullptr);
            continue;
        }
        ASSERT_NE(output, nullptr) << Utf8(Ze_WString(id));
        // One row for the one table, item; its key is declared without autoincrement, so SQLite
        // adds no sequence table of its own.
        EXPECT_EQ(output->GetRowCount(), 1);
    }
}

TEST_P(LocalAdapter, NoAdaptorKeepsInputDatasets) {
    // Replaces the name from SetUp and has to come before Initialize, which is expected to fail on
    // it.
    Set(u"Driver_Name", u"NoSuchAdaptor");
    EXPECT_LT(Initialize(), 0);
    auto request = Sql("select 1");
    Ze_Dataset input(u"input", 0);
    input.AddColumn(u"id", 2, 0, 1);
    request->datasets.AddDataset(u"input", &input);
    Call(*request);
    EXPECT_EQ(request->Var(u"ErrorCode"), std::to_string(ze_QrexDriverNotLoaded));
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(request->Var(u"ErrorMsg").rfind("0x83b10613:", 0), 0u) << request->Var(u"ErrorMsg");
    // Unlike after a refused statement, the input dataset is still in the list when no adaptor
    // could be loaded.
    EXPECT_EQ(request->datasets.Count(), 1);
}

TEST_P(LocalAdapter, DBSyncCallRunsThroughTheUserInterfaceHandOver) {
    Set(u"DBSyncCall", u"TRUE");
    ASSERT_EQ(Initialize(), 0);
    auto request = Sql("insert into item (id, name) values (1, 'a')");
    Call(*request);
    // The same kind of insert without DBSyncCall makes no hand-over; here one call makes exactly
    // one.
    EXPECT_EQ(context.handOvers, 1);
    EXPECT_EQ(request->Var(u"ErrorCode"), "0");
    EXPECT_EQ(Query(m_db, "select count(*) from item"), "1\n");
}

TEST_P(LocalAdapter, RequestsFromSeveralThreadsRunOneAfterTheOther) {
    ASSERT_EQ(Initialize(), 0);
    constexpr int kThreads = 6;
    std::vector<std::unique_ptr<Request>> requests;
    for (int i = 0; i < kThreads; ++i)
        requests.push_back(Sql(("insert into item (id, name) values (" + std::to_string(i) + ", 'n')").c_str()));
    // Requests and transport objects are all made before the first thread starts. Each thread then
    // uses only its own pair, so the adapter is what they share and neither vector changes under
    // them.
    std::vector<std::unique_ptr<Ze_ProtocolObject>> objects;
    for (int i = 0; i < kThreads; ++i)
        objects.emplace_back(adapter->CreateAdaptorObject());
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] { (void)objects[i]->CommunicationData(requests[i]->arg); });
    for (std::thread& t : threads)
        t.join();
    // Read only after the joins, when no thread can still be writing a reply. The ids 0 to 5 are
    // distinct, so no insert can fail on the primary key, and the file must hold 6 rows.
    for (const auto& request : requests)
        EXPECT_EQ(request->Var(u"ErrorCode"), "0") << request->Var(u"ErrorMsg");
    EXPECT_EQ(Query(m_db, "select count(*) from item"), std::to_string(kThreads) + "\n");
}

TEST_P(LocalAdapter, FailureTracesLeaveThePasswordOut) {
    // Trace mode outlives this test, so the old value is put back before the checks. An ASSERT
    // between the two calls could return early and leave tracing on.
    const int wasTracing = IsTraceMode();
    SetTraceMode(1);
    Set(u"DBPass", u"s3cret-pw");
    // The folder does not exist, so the database cannot be opened and the failure traces have
    // something to report.
    Set(u"ConnectionString", u"DRIVER=SQLite3;Database=/nonexistent/dir/x.db");
    (void)Initialize();
    auto request = Sql("select 1");
    Call(*request);
    SetTraceMode(wasTracing);
    // Makes sure the request did fail; without a failure the password search below would prove
    // little.
    EXPECT_NE(request->Var(u"ErrorCode"), "0");
    EXPECT_EQ(context.shown.find("s3cret-pw"), std::string::npos) << context.shown;
}

TEST_P(LocalAdapter, NoContinuationNoStreamAndNothingWithoutContext) {
    const std::unique_ptr<Ze_ProtocolObject> object(adapter->CreateAdaptorObject());
    Request request(u"dbm_svc_get_tablelist");
    EXPECT_EQ(int(object->CommunicationNextData(request.arg)), -1);
    EXPECT_EQ(int(object->CommunicationStream(request.arg)), 0);
    EXPECT_EQ(request.arg.contents.GetLength(), 0);
    // With no adapter behind it the object still answers 0 but writes nothing, so the output list
    // stays empty.
    Ze_LiteDBAdpObject detached(nullptr, nullptr);
    EXPECT_EQ(int(detached.CommunicationData(request.arg)), 0);
    EXPECT_EQ(request.out.Count(), 0);
}

// Each name is used as Driver_Name, and the catalog test compares it with the literal
// "ZeOdbcAdapt400", so a renamed plug-in must be changed in both places.
INSTANTIATE_TEST_SUITE_P(Adaptors, LocalAdapter, ::testing::Values("ZeAdoAdapt400", "ZeOdbcAdapt400"));

}  // namespace
