// A worker on a fresh SQLite file through the adaptor plug-in a test is
// instantiated with, and one job of a service definition run start to end:
// the definition is served as "app/svc.xml", the caller's variables and
// datasets are added before the run, and the outcome (result, trace lines,
// the dataset "output", a worker variable, the table's rows) is kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qrex_test_support.h"
#include "ze_qrexcodes.h"

namespace qrex_test {

constexpr char kItemSchema[] =
    "create table item (id integer primary key, name text not null check (length(name) > 0));";

// A definition of the template with its Member_Var children and script.
inline std::string Definition(const std::string& templateName, const std::string& members, const std::string& source) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Class2 template=\"" + templateName + "\"><Member_Var>" +
           members + "</Member_Var><Source><![CDATA[\n" + source + "\n]]></Source></Class2>";
}

// The rows of a dataset, cells joined by '|', one line a row; "-" for none.
inline std::string RowsText(const Ze_Dataset* dataset) {
    if (dataset == nullptr)
        return "-";
    std::string out;
    for (int row = 0; row < dataset->GetRowCount(); ++row) {
        for (int col = 0; col < dataset->GetNormalCount(); ++col) {
            const Ze_Variant* cell = dataset->GetColumn(row, col);
            out += (col > 0 ? "|" : "") + (cell != nullptr ? Utf8(cell->ToString()) : std::string());
        }
        out += "\n";
    }
    return out;
}

// The trace lines, in order.
inline std::vector<std::string> Lines(const std::u16string& traced) {
    std::vector<std::string> lines;
    std::string line;
    for (const char16_t c : traced) {
        if (c == u'\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    return lines;
}

struct JobOutcome {
    long resultCode = 0;
    std::string resultMsg;
    std::vector<std::string> traces;
    // The rows of "output" when it is listed for output, else "-".
    std::string output;
    // Its row count, -1 when the caller receives no "output".
    int outputRows = -1;
    // The worker variable asked for, "(none)" when it does not exist.
    std::string variable;
    std::string rowsAfter;
};

class AdaptorJob : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::system("command -v sqlite3 >/dev/null") != 0)
            GTEST_SKIP() << "the sqlite3 program is missing";
        setenv("ZE_DEVICE_ROOT", "/", 1);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string stem = "qrex_" + std::to_string(::getpid()) + "_" + test;
        for (char& c : stem)
            c = (c == '/') ? '_' : c;
        m_dir = std::filesystem::temp_directory_path() / stem;
        std::filesystem::create_directories(m_dir);
        m_db = (m_dir / "test.db").string();
        worker.InitChain(&m_env, nullptr);
        worker.SetDriverPath(Ze_WString(ZE_PLUGIN_DIR, -1, 0));
        worker.SetDriverID(u"db");
        worker.SetDriverName(Ze_WString(GetParam(), -1, 0));
        worker.SetDriverVer(ze_QrexAdaptorVersion);
        worker.SetDBCNS(Ze_WString(ConnectionString().c_str(), -1, 0));
        ASSERT_EQ(int(worker.InitObject(0, Ze_WString())), 0);
    }
    void TearDown() override {
        worker.FreeObject();
        std::filesystem::remove_all(m_dir);
    }

    std::string ConnectionString() const { return "DRIVER=SQLite3;Database=" + m_db; }

    // A new database file with the item table and the statements given.
    void ResetDatabase(const std::string& statements) {
        (void)worker.DisConnectDB();
        std::filesystem::remove(m_db);
        Query(m_db, std::string(kItemSchema) + statements);
    }

    // One job of "app::name" (its definition already served); before runs
    // after the job started and before the service runs; variable names a
    // worker variable to read afterwards.
    JobOutcome RunJob(const char16_t* name, const std::function<void(Ze_QrexWorker&)>& before = {},
                      const char16_t* variable = nullptr) {
        JobOutcome outcome;
        worker.traced.clear();
        EXPECT_EQ(int(worker.InitJob(nullptr, name)), 0);
        worker.SetServicePath(Ze_WString(u"app"));
        worker.SetServiceName(name);
        if (before)
            before(worker);
        (void)worker.Run(nullptr, nullptr);
        outcome.resultCode = worker.GetResultCode();
        outcome.resultMsg = Utf8(worker.GetResultMsg());
        outcome.traces = Lines(worker.traced);
        bool listed = false;
        for (int i = 0; i < worker.GetOutDSList()->Count(); ++i)
            listed = listed || worker.GetOutDSList()->GetItemNN(i).CompareNoCase(u"output") == 0;
        const Ze_Dataset* output = listed ? worker.GetDataset(u"output") : nullptr;
        outcome.output = RowsText(output);
        outcome.outputRows = output != nullptr ? output->GetRowCount() : -1;
        if (variable != nullptr) {
            const Ze_Variant* value = worker.GetVar(variable);
            outcome.variable = value != nullptr ? Utf8(value->ToString()) : "(none)";
        }
        worker.EndJob();
        outcome.rowsAfter = Query(m_db, "select id, name from item order by id");
        return outcome;
    }

    // The same for the definition served as "app/svc.xml".
    JobOutcome RunDefinition(const std::string& definition, const std::function<void(Ze_QrexWorker&)>& before = {},
                             const char16_t* variable = nullptr) {
        worker.files[u"app/svc.xml"] = definition;
        return RunJob(u"svc", before, variable);
    }

    Ze_EnvProvider m_env;
    MapWorker worker;
    std::filesystem::path m_dir;
    std::string m_db;
};

// Fails unless every expected line is one of the trace lines, in order.
inline void ExpectTraces(const std::vector<std::string>& traces, const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const std::string& line : expected) {
        std::size_t found = at;
        while (found < traces.size() && traces[found] != line)
            ++found;
        if (found == traces.size()) {
            std::string all;
            for (const std::string& traced : traces)
                all += "  [" + traced + "]\n";
            ADD_FAILURE() << "missing trace line [" << line << "] after line " << at << " of:\n" << all;
        }
        if (found < traces.size())
            at = found + 1;
    }
}

}  // namespace qrex_test
