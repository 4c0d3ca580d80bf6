// Service definitions, templates and commands as a table run through each
// adaptor against an SQLite file: each case gives a definition, the rows
// the table starts with and the variables the caller sends; it checks the
// job's result code, the rows of "output" and what the table holds after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qrex_job_fixture.h"

namespace {

using namespace qrex_test;

constexpr char kTwoRows[] = "insert into item values (1, 'a'); insert into item values (2, 'b');";
// The outputRows that RunJob keeps when the caller receives no "output"; 0 instead means that the
// caller receives it without rows.
constexpr int kNoOutput = -1;

// The order by makes it certain which row comes first when a handler stops the fetch early.
const std::string kSelectAll = "<var id=\"Select_Sql\" type=\"Sql\">select id, name from item order by id</var>";

struct Case {
    const char* name;
    // The whole document rather than its parts, because some cases need a root element that
    // Definition does not write.
    std::string definition;
    const char* startRows;
    // A caller variable "n" (empty: none).
    const char16_t* callerN;
    long resultCode;
    int outputRows;
    // Read by the sqlite3 program after EndJob, so it shows what the job committed: one line
    // id|name per row, in id order.
    const char* rowsAfter;
    // Handler traces expected in this order.
    std::vector<std::u16string> traces;
};

std::vector<Case> Cases() {
    // A handler's return value steers the fetch: of the two rows, OnFetchRow returning 1 leaves
    // one in "output", and -1 ends the run with ze_QrexEndedByEvent and no output at all. A select
    // of no row still runs OnFetchEnd, OnNoDataFound and OnEnd, in that order. For the commit it
    // is the result code that counts: after the second insert of id 3 fails, setting ResultCode to
    // 0 keeps the row 3|c, while leaving the code alone rolls that row back too.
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

class ServiceTable : public AdaptorJob {
protected:
    void RunCase(const Case& c) {
        // The worker is disconnected and the file made anew, so rows committed by the case before
        // cannot change this one.
        ResetDatabase(c.startRows);
        const JobOutcome outcome = RunDefinition(c.definition, [&](Ze_QrexWorker& w) {
            // An empty text stands for no variable, so a case cannot send an empty n; the pointer
            // itself must not be null, as it is read here.
            if (*c.callerN != u'\0')
                w.SetVarStr(u"n", c.callerN);
        });
        EXPECT_EQ(outcome.resultCode, c.resultCode) << outcome.resultMsg;
        // Compares the number of rows, not their cells.
        EXPECT_EQ(outcome.outputRows, c.outputRows);
        std::vector<std::string> traces;
        // The space is the one trace() writes after its argument: u"end" has to become "end " to
        // equal a traced line. Utf8 cuts each unit to one char, so the expected texts have to be
        // plain ASCII.
        for (const std::u16string& trace : c.traces)
            traces.push_back(Utf8(Ze_WString(trace.c_str())) + " ");
        ExpectTraces(outcome.traces, traces);
        EXPECT_EQ(outcome.rowsAfter, c.rowsAfter);
    }
};

TEST_P(ServiceTable, EveryCase) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        RunCase(c);
    }
}

INSTANTIATE_TEST_SUITE_P(Adaptors, ServiceTable, ::testing::Values("ZeAdoAdapt400", "ZeOdbcAdapt400"));

}  // namespace
