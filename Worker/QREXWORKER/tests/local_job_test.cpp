// Jobs of the database worker against SQLite files, through each adaptor
// plug-in: service definitions served from memory, one transaction per job,
// the outcome read back from the file with the sqlite3 program.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qrex_job_fixture.h"

namespace {

using namespace qrex_test;

const std::string kInsertService = R"XML(<?xml version="1.0" encoding="utf-8"?>
<Class2 template="Transaction">
  <Member_Var>
    <var id="Insert_Sql" type="Sql">insert into item (id, name) values (:id, :name)</var>
  </Member_Var>
</Class2>)XML";

// The outer script inserts row 7, calls a service that fails, then sets ResultCode to 0 and
// returns 0. Row 7 can stay out of the table only if the failure is kept somewhere the script does
// not clear.
const std::string kNestedFailing = R"XML(<?xml version="1.0" encoding="utf-8"?>
<Class2 template="Free">
  <Source><![CDATA[
function Run() {
  executesql("insert into item (id, name) values (7, 'outer')");
  CallService("bad", "", "", "");
  ResultCode = 0;
  return 0;
}
]]></Source>
</Class2>)XML";

const std::string kBadInner = R"XML(<?xml version="1.0" encoding="utf-8"?>
<Class2 template="Free">
  <Source><![CDATA[
function Run() {
  executesql("insert into item (id, name) values (8, 'inner')");
  executesql("insert into item (id, name) values (8, 'again')");
  return 0;
}
]]></Source>
</Class2>)XML";

class LocalJob : public AdaptorJob {
protected:
    void SetUp() override {
        AdaptorJob::SetUp();
        // GTEST_SKIP and ASSERT_EQ in the base SetUp return only from that method, so without this
        // check the lines below would go on with a worker or database path that was never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        ResetDatabase("");
        worker.files[u"app/insert.xml"] = kInsertService;
        worker.files[u"app/outer.xml"] = kNestedFailing;
        worker.files[u"app/bad.xml"] = kBadInner;
    }

    // Runs one job of name with rows (id, name; null for no name) as
    // "input" in the state inserted.
    Ze_Result RunInserts(const char16_t* name, const std::vector<std::pair<int, const char16_t*>>& rows) {
        // A negative start is returned as it is, with neither Run nor EndJob called, so the caller
        // sees the same kind of value whether the start or the run refused the job.
        Ze_Result started = worker.InitJob(nullptr, name);
        if (int(started) < 0)
            return started;
        worker.SetServicePath(Ze_WString(u"app"));
        worker.SetServiceName(name);
        Ze_Dataset input(u"input", 0);
        input.AddColumn(u"id", 2, 0, 1);
        input.AddColumn(u"name", 1, 0, 1);
        input.SetUpdate(1);
        for (const auto& [id, text] : rows) {
            const int row = input.AppendRow(1);
            input.SetColumn(row, u"id", id);
            // A missing name reaches the database as an empty text, which
            // the table refuses.
            if (text != nullptr)
                input.SetColumn(row, u"name", Ze_WString(text));
        }
        worker.AddDataset(u"input", &input);
        Ze_Result ran = worker.Run(nullptr, nullptr);
        worker.EndJob();
        return ran;
    }
};

TEST_P(LocalJob, ThreeGoodRowsCommitAll) {
    const Ze_Result ran = RunInserts(u"insert", {{1, u"a"}, {2, u"b"}, {3, u"c"}});
    EXPECT_EQ(int(ran), 0);
    EXPECT_EQ(worker.GetResultCode(), 0);
    EXPECT_EQ(Utf8(worker.GetResultMsg()), "SUCCESS");
    // The sqlite3 program opens the file in a process of its own, so it counts only rows that were
    // committed.
    EXPECT_EQ(Query(m_db, "select count(*) from item"), "3\n");
}

TEST_P(LocalJob, ConstraintFailureCommitsNone) {
    // Rows 1 and 2 are valid and only row 3 breaks the check on name, so a count of 0 rather than
    // 2 shows that the three inserts share one transaction.
    RunInserts(u"insert", {{1, u"a"}, {2, u"b"}, {3, nullptr}});
    EXPECT_EQ(worker.GetResultCode(), ze_QrexDatabaseError);
    EXPECT_FALSE(worker.GetDBErrorMsg().IsEmpty());
    EXPECT_EQ(Query(m_db, "select count(*) from item"), "0\n");
}

TEST_P(LocalJob, HostileTextIsStoredVerbatim) {
    // Pasted into the statement text, the quote after x would end the literal; bound as a value it
    // comes back unchanged.
    RunInserts(u"insert", {{1, u"x' or 1=1 --"}});
    EXPECT_EQ(worker.GetResultCode(), 0);
    EXPECT_EQ(Query(m_db, "select name from item"), "x' or 1=1 --\n");
}

TEST_P(LocalJob, FailingNestedServiceLeavesNothingEvenWhenCallerClearsResult) {
    RunInserts(u"outer", {});
    EXPECT_LT(worker.GetResultCode(), 0);
    EXPECT_EQ(Query(m_db, "select count(*) from item"), "0\n");
}

TEST_P(LocalJob, DatabaseErrorDoesNotOutliveItsJob) {
    RunInserts(u"insert", {{1, nullptr}});
    ASSERT_LT(worker.GetDBErrorCode(), 0);
    RunInserts(u"insert", {{2, u"b"}});
    EXPECT_EQ(worker.GetResultCode(), 0);
    EXPECT_EQ(worker.GetDBErrorCode(), 0);
    EXPECT_TRUE(worker.GetDBErrorMsg().IsEmpty());
}

TEST_P(LocalJob, FetchFailureAndRefusedNames) {
    struct Case {
        const char16_t* name;
        int expectedRun;
        bool fetched;
    };
    // A missing definition is asked for, and the 5 from RequestScript comes back from the run. The
    // two names with path parts are refused before RequestScript is called, yet all three end with
    // the same result code.
    const Case cases[] = {
        {u"missing", 5, true},
        {u"../secret", -1, false},
        {u"/etc/passwd", -1, false},
    };
    for (const Case& c : cases) {
        // The worker is shared by the cases, so a key left by the first would make the refused
        // names look fetched.
        worker.asked.clear();
        const Ze_Result ran = RunInserts(c.name, {});
        EXPECT_EQ(int(ran), c.expectedRun) << Utf8(Ze_WString(c.name));
        EXPECT_EQ(worker.GetResultCode(), ze_QrexFetchFailed);
        EXPECT_EQ(!worker.asked.empty(), c.fetched);
    }
}

TEST_P(LocalJob, BuiltInServiceRunsWithoutFetch) {
    worker.asked.clear();
    Ze_Result started = worker.InitJob(nullptr, u"DBM_SVC_get_tablelist");
    ASSERT_EQ(int(started), 0);
    worker.SetServicePath(Ze_WString(u"_system_"));
    const Ze_Result ran = worker.Run(nullptr, nullptr);
    EXPECT_EQ(int(ran), 0);
    EXPECT_TRUE(worker.asked.empty());
    ASSERT_EQ(worker.GetOutDSList()->Count(), 1);
    EXPECT_EQ(Utf8(worker.GetOutDSList()->GetItemNN(0)), "output");
    worker.EndJob();
}

TEST_P(LocalJob, PlanOfAdaptorWithoutOneFailsTheJob) {
    ASSERT_EQ(int(worker.InitJob(nullptr, u"dbm_svc_get_plan")), 0);
    worker.SetVarStr(u"SQLSTMT", u"select * from item");
    worker.Run(nullptr, nullptr);
    // The step through int matters where long has 64 bits: 0x83aa0400 is 2208957440 as an unsigned
    // value, becomes -2086009856 as an int and keeps that sign when widened to long.
    EXPECT_EQ(worker.GetResultCode(), static_cast<long>(static_cast<int>(0x83aa0400u)));
    worker.EndJob();
}

INSTANTIATE_TEST_SUITE_P(Adaptors, LocalJob, ::testing::Values("ZeAdoAdapt400", "ZeOdbcAdapt400"));

}  // namespace
