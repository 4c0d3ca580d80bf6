// Service definitions, templates and commands as a table run through each
// adaptor against an SQLite file: each case gives a definition, the rows
// the table starts with and the variables the caller sends; it checks the
// job's result code, the rows of "output" and what the table holds after.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "qrex_test_support.h"
#include "ze_qrexcodes.h"

namespace {

using namespace qrex_test;

constexpr char kSchema[] = "create table item (id integer primary key, name text not null check (length(name) > 0));";
constexpr char kTwoRows[] = "insert into item values (1, 'a'); insert into item values (2, 'b');";
constexpr int kNoOutput = -1;

std::string Definition(const std::string& templateName, const std::string& members, const std::string& source) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Class2 template=\"" + templateName + "\"><Member_Var>" +
           members + "</Member_Var><Source><![CDATA[\n" + source + "\n]]></Source></Class2>";
}

const std::string kSelectAll = "<var id=\"Select_Sql\" type=\"Sql\">select id, name from item order by id</var>";

struct Case {
    const char* name;
    std::string definition;
    const char* startRows;
    // A caller variable "n" (empty: none).
    const char16_t* callerN;
    long resultCode;
    int outputRows;
    const char* rowsAfter;
    // Handler traces expected in this order.
    std::vector<std::u16string> traces;
};

std::vector<Case> Cases() {
    return {
        {"select without handlers fetches every row",
         Definition("SimpleSelect", kSelectAll, ""),
         kTwoRows,
         u"",
         0,
         2,
         "1|a\n2|b\n",
         {}},
        {"select of no row runs the end handlers",
         Definition("SimpleSelect", kSelectAll,
                    "function OnFetchEnd() { trace(\"fetch-end\"); return 0; }\n"
                    "function OnNoDataFound() { trace(\"no-data\"); return 0; }\n"
                    "function OnEnd() { trace(\"end\"); return 0; }"),
         "",
         u"",
         0,
         0,
         "",
         {u"fetch-end", u"no-data", u"end"}},
        {"OnFetchRow 1 keeps one row",
         Definition("SimpleSelect", kSelectAll, "function OnFetchRow() { return 1; }"),
         kTwoRows,
         u"",
         0,
         1,
         "1|a\n2|b\n",
         {}},
        {"OnFetchRow -1 ends the template without output",
         Definition("SimpleSelect", kSelectAll, "function OnFetchRow() { return -1; }"),
         kTwoRows,
         u"",
         ze_QrexEndedByEvent,
         kNoOutput,
         "1|a\n2|b\n",
         {}},
        {"Free whose Run fails",
         Definition("Free", "", "function Run() { return -1; }"),
         "",
         u"",
         ze_QrexEndedByEvent,
         kNoOutput,
         "",
         {}},
        {"a member default binds when the caller sends none",
         Definition("Free", "<var id=\"n\" type=\"INT\">5</var>",
                    "function Run() { executesql(\"insert into item (id, name) values (:n, 'x')\"); return 0; }"),
         "",
         u"",
         0,
         kNoOutput,
         "5|x\n",
         {}},
        {"the caller's value wins over the member default",
         Definition("Free", "<var id=\"n\" type=\"INT\">5</var>",
                    "function Run() { executesql(\"insert into item (id, name) values (:n, 'x')\"); return 0; }"),
         "",
         u"7",
         0,
         kNoOutput,
         "7|x\n",
         {}},
        {"ResultCode 0 after a failed statement lets the job commit",
         Definition("Free", "",
                    "function Run() {\n"
                    "  executesql(\"insert into item (id, name) values (3, 'c')\");\n"
                    "  executesql(\"insert into item (id, name) values (3, 'dup')\");\n"
                    "  ResultCode = 0;\n  return 0;\n}"),
         "",
         u"",
         0,
         kNoOutput,
         "3|c\n",
         {}},
        {"a failed statement left alone rolls the job back",
         Definition("Free", "",
                    "function Run() {\n"
                    "  executesql(\"insert into item (id, name) values (3, 'c')\");\n"
                    "  executesql(\"insert into item (id, name) values (3, 'dup')\");\n  return 0;\n}"),
         "",
         u"",
         ze_QrexDatabaseError,
         kNoOutput,
         "",
         {}},
        {"a document without Class2",
         "<?xml version=\"1.0\"?><Service template=\"Free\"/>",
         "",
         u"",
         ze_QrexParseFailed,
         kNoOutput,
         "",
         {}},
        {"class2 in any case",
         "<?xml version=\"1.0\"?><cLaSs2 template=\"Free\"><Source>function Run() { return 0; }</Source></cLaSs2>",
         "",
         u"",
         0,
         kNoOutput,
         "",
         {}},
    };
}

class ServiceTable : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::system("command -v sqlite3 >/dev/null") != 0)
            GTEST_SKIP() << "the sqlite3 program is missing";
        setenv("ZE_DEVICE_ROOT", "/", 1);
        m_dir = std::filesystem::temp_directory_path() / ("qrex_table_" + std::to_string(::getpid()) + GetParam());
        std::filesystem::create_directories(m_dir);
        m_db = (m_dir / "test.db").string();
        worker.InitChain(&m_env, nullptr);
        worker.SetDriverPath(Ze_WString(ZE_PLUGIN_DIR, -1, 0));
        worker.SetDriverID(u"db");
        worker.SetDriverName(Ze_WString(GetParam(), -1, 0));
        worker.SetDriverVer(ze_QrexAdaptorVersion);
        worker.SetDBCNS(Ze_WString(("DRIVER=SQLite3;Database=" + m_db).c_str(), -1, 0));
        ASSERT_EQ(int(worker.InitObject(0, Ze_WString())), 0);
    }
    void TearDown() override {
        worker.FreeObject();
        std::filesystem::remove_all(m_dir);
    }

    void RunCase(const Case& c) {
        (void)worker.DisConnectDB();
        std::filesystem::remove(m_db);
        Query(m_db, std::string(kSchema) + c.startRows);
        worker.files[u"app/svc.xml"] = c.definition;
        worker.traced.clear();
        ASSERT_EQ(int(worker.InitJob(nullptr, u"svc")), 0);
        worker.SetServicePath(Ze_WString(u"app"));
        worker.SetServiceName(u"svc");
        if (*c.callerN != u'\0')
            worker.SetVarStr(u"n", c.callerN);
        (void)worker.Run(nullptr, nullptr);
        EXPECT_EQ(worker.GetResultCode(), c.resultCode) << Utf8(worker.GetResultMsg());
        const Ze_Dataset* output = worker.GetOutDSList()->Count() > 0 ? worker.GetDataset(u"output") : nullptr;
        EXPECT_EQ(output != nullptr ? output->GetRowCount() : kNoOutput, c.outputRows);
        std::size_t at = 0;
        for (const std::u16string& trace : c.traces) {
            const std::size_t found = worker.traced.find(trace, at);
            EXPECT_NE(found, std::u16string::npos) << Utf8(Ze_WString(trace.c_str()));
            at = found == std::u16string::npos ? at : found;
        }
        worker.EndJob();
        EXPECT_EQ(Query(m_db, "select id, name from item order by id"), c.rowsAfter);
    }

    Ze_EnvProvider m_env;
    MapWorker worker;
    std::filesystem::path m_dir;
    std::string m_db;
};

TEST_P(ServiceTable, EveryCase) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        RunCase(c);
    }
}

INSTANTIATE_TEST_SUITE_P(Adaptors, ServiceTable, ::testing::Values("ZeAdoAdapt400", "ZeOdbcAdapt400"));

}  // namespace
