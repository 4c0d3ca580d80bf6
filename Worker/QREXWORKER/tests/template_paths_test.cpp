// The templates' paths through each adaptor: "SimpleTransaction" per row and
// without input, the delete, update and insert passes of "Transaction" and
// "NoUpdateTr" chosen by row states and "_RowStatus_" marks, "Select" into
// "_tmpdata_", the error handlers of queries and statements, included
// scripts and the catalog built-ins. Handlers trace what they see; each
// case checks the trace lines, the result, "output" and the table after.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qrex_job_fixture.h"

namespace {

using namespace qrex_test;

// Each case of Cases() starts from these rows, so ids 1 to 3 are taken. A case that inserts id 1
// does it to make the statement fail, new rows use ids from 4 up, and ids 2 and 3 are inserted
// only after a delete has freed them.
constexpr char kThreeRows[] =
    "insert into item values (1, 'a'); insert into item values (2, 'b'); insert into item values (3, 'c');";
// Expected when a handler returns -1: the call ends, and the delete that ran before it is rolled
// back too.
constexpr long kEnded = ze_QrexEndedByEvent;
// Expected when the failure of a statement or query is left standing in ResultCode; a handler that
// sets ResultCode to 0 turns the same failure into a success.
constexpr long kDbError = ze_QrexDatabaseError;

// A row of "input": its state ('N' normal, 'I' inserted, 'U' updated, 'D'
// deleted into the store of original values), values and "_RowStatus_".
struct InputRow {
    // 'N' and 'D' rows are appended alike and get no row type here; AddInput takes the 'D' rows
    // out at the end.
    char state;
    int id;
    const char16_t* name;
    const char16_t* mark;
};

// Works in three steps that must keep their order: append the rows with their states, switch on
// SetUpdate, then delete. The 'D' rows need their values set first, because the delete pass binds
// and traces the id of the deleted entry.
void AddInput(Ze_QrexWorker& worker, const std::vector<InputRow>& rows) {
    Ze_Dataset input(u"input", 0);
    input.AddColumn(u"id", 2, 0, 1);
    input.AddColumn(u"name", 1, 0, 1);
    input.AddColumn(u"_RowStatus_", 1, 0, 1);
    for (const InputRow& r : rows) {
        const int row = input.AppendRow(0);
        input.SetColumn(row, u"id", r.id);
        input.SetColumn(row, u"name", Ze_WString(r.name));
        input.SetColumn(row, u"_RowStatus_", Ze_WString(r.mark));
        // Only inserted (2) and updated (4) are set by hand; 'D' becomes a deletion through
        // DeleteRow below, not through a row type.
        if (r.state == 'I')
            input.SetRowType(row, 2);
        else if (r.state == 'U')
            input.SetRowType(row, 4);
    }
    // Stays ahead of the deletions, which are meant to land in the store of original values rather
    // than vanish.
    input.SetUpdate(1);
    // Runs from the last row to the first so that a deletion does not shift the rows still to be
    // visited, and the index into rows stays that of the dataset. With rows D 1 and U 2, row 0
    // goes and id 2 moves up to live row 0, which is why its trace reads "RowPos=0" while the
    // deleted entry reads "RowPos=Org:0". The index is signed so that the loop can end at -1.
    for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row) {
        if (rows[static_cast<std::size_t>(row)].state == 'D')
            input.DeleteRow(row);
    }
    worker.AddDataset(u"input", &input);
}

// The statements are joined into one definition, and the ids present decide which passes a
// Transaction has: with Insert_Sql alone, updated and deleted rows are passed over. NoUpdateTr
// carries out a marked update with Delete_Sql and Insert_Sql, even though its case supplies
// Update_Sql as well.
const std::string kInsert = "<var id=\"Insert_Sql\" type=\"Sql\">insert into item (id, name) values (:id, :name)</var>";
const std::string kUpdate = "<var id=\"Update_Sql\" type=\"Sql\">update item set name = :name where id = :id</var>";
// Matches on id alone, so the name given to a deleted row matters only to what tracedata shows.
const std::string kDelete = "<var id=\"Delete_Sql\" type=\"Sql\">delete from item where id = :id</var>";
// The same SQL as kInsert under the id "Sql", the one the SimpleTransaction cases use for their
// single statement.
const std::string kPerRow = "<var id=\"Sql\" type=\"Sql\">insert into item (id, name) values (:id, :name)</var>";
// The order by fixes the sequence of the fetched rows, on which the expected output text and
// "RowPos=1" for id 2 depend.
const std::string kSelectAll = "<var id=\"Select_Sql\" type=\"Sql\">select id, name from item order by id</var>";
// Fails because the table does not exist, which leads to OnExecuteQueryError without any row being
// fetched.
const std::string kSelectMissing = "<var id=\"Select_Sql\" type=\"Sql\">select id from missing_table</var>";

// Handlers that trace their event and the row's id.
const std::string kRowHandlers =
    "function OnBegin() { trace(\"begin\"); return 0; }\n"
    "function OnEnd() { trace(\"end\"); return 0; }\n"
    "function OnBefourDelete() { trace(\"del\", id); return 0; }\n"
    "function OnBefourUpdate() { trace(\"upd\", id); return 0; }\n"
    "function OnBefourInsert() { trace(\"ins\", id); return 0; }\n";
// Leaves out OnAfterExec and OnExecuteSqlError so that a case can append its own. Both matter to
// the flow: 1 from OnAfterExec stops the remaining rows but OnEnd still runs, while a failed row
// with no OnExecuteSqlError ends the call before the next row and before OnEnd. A case that needs
// its own OnBeforeExec does not use this string, since it would then define the function twice.
const std::string kExecHandlers =
    "function OnBegin() { trace(\"begin\"); return 0; }\n"
    "function OnBeforeExec() { trace(\"before\", id); return 0; }\n"
    "function OnEnd() { trace(\"end\"); return 0; }\n";

// Filled by position in Cases(), so a new field has to be added at the same place in each entry.
// The neighbours traces and absent have the same type, as do output and rowsAfter, and swapping
// them still compiles.
struct TemplateCase {
    const char* name;
    std::string definition;
    std::vector<InputRow> input;  // none: no "input" dataset
    // Name and value pairs set as string variables before the run. The case without input binds :n
    // from here, so n = "9" yields the row 9|v.
    std::vector<std::pair<const char16_t*, const char16_t*>> callerVars;
    // Lines that must be traced, though not necessarily all of them: the case that stops at id 5
    // lists neither "begin " nor "before 4 ". Each value given to trace is followed by a blank, so
    // trace("before", id) with id 4 is written "before 4 "; tracedata lines have no such blank.
    std::vector<std::string> traces;
    // Lines that must not be traced.
    std::vector<std::string> absent;
    // The final code, after handlers had their chance to clear it. For a handled failure that was
    // not cleared it depends on the pass: Transaction gives 0 for a deleted row and kDbError for
    // an update.
    long resultCode;
    // The "output" dataset as one "id|name" line per row, or "-" when the service leaves none.
    const char* output;
    // The "item" table in the same form, read after the call. It shows whether the work was
    // committed: when id 1 fails and the handler clears ResultCode, 6|f is there; when it does
    // not, 6|f is missing although its statement ran.
    const char* rowsAfter;
};

// The expected tables can be worked out from kThreeRows. In the first Transaction case, D 1
// removes 1|a, U 2 turns 2|b into 2|B, I 4 adds 4|d and N 3 does nothing, leaving 2|B, 3|c and
// 4|d. A handler that returns 0 lets the row go on. 1 from a handler before the statement skips
// that row, 1 from one after it ends the rows and passes but not OnEnd, and -1 fails the whole
// call.
std::vector<TemplateCase> Cases() {
    return {
        // ---- SimpleTransaction
        {"SimpleTransaction runs its statement for every row whatever its state",
         Definition("SimpleTransaction", kPerRow,
                    kExecHandlers + "function OnAfterExec() { trace(\"after\", id); return 0; }"),
         {{'N', 4, u"d", u""}, {'I', 5, u"e", u""}, {'U', 6, u"f", u""}},
         {},
         {"begin ", "before 4 ", "after 4 ", "before 5 ", "after 5 ", "before 6 ", "after 6 ", "end "},
         {},
         0,
         "-",
         "1|a\n2|b\n3|c\n4|d\n5|e\n6|f\n"},
        {"SimpleTransaction: OnAfterExec 1 at the second row stops the rows, OnEnd runs",
         Definition("SimpleTransaction", kPerRow,
                    kExecHandlers + "function OnAfterExec() { if (id == 5) return 1; return 0; }"),
         {{'N', 4, u"d", u""}, {'N', 5, u"e", u""}, {'N', 6, u"f", u""}},
         {},
         {"before 5 ", "end "},
         {"before 6 "},
         0,
         "-",
         "1|a\n2|b\n3|c\n4|d\n5|e\n"},
        {"SimpleTransaction: OnBeforeExec 1 skips that row only",
         Definition("SimpleTransaction", kPerRow, "function OnBeforeExec() { if (id == 5) return 1; return 0; }"),
         {{'N', 4, u"d", u""}, {'N', 5, u"e", u""}, {'N', 6, u"f", u""}},
         {},
         {},
         {},
         0,
         "-",
         "1|a\n2|b\n3|c\n4|d\n6|f\n"},
        {"SimpleTransaction without input runs once, bound from variables",
         Definition("SimpleTransaction",
                    "<var id=\"Sql\" type=\"Sql\">insert into item (id, name) values (:n, 'v')</var>",
                    "function OnBeforeExec() { trace(\"before\", n); return 0; }"),
         {},
         {{u"n", u"9"}},
         {"before 9 "},
         {},
         0,
         "-",
         "1|a\n2|b\n3|c\n9|v\n"},
        {"SimpleTransaction: OnExecuteSqlError sees the failure, which still fails the call",
         Definition(
             "SimpleTransaction", kPerRow,
             kExecHandlers + "function OnExecuteSqlError() { trace(\"error\", id, DBErrorCode < 0); return 0; }"),
         {{'N', 1, u"dup", u""}, {'N', 6, u"f", u""}},
         {},
         {"before 1 ", "error 1 1 ", "before 6 ", "end "},
         {},
         kDbError,
         "-",
         "1|a\n2|b\n3|c\n"},
        {"SimpleTransaction: OnExecuteSqlError clearing ResultCode lets the other rows commit",
         Definition("SimpleTransaction", kPerRow, "function OnExecuteSqlError() { ResultCode = 0; return 0; }"),
         {{'N', 1, u"dup", u""}, {'N', 6, u"f", u""}},
         {},
         {},
         {},
         0,
         "-",
         "1|a\n2|b\n3|c\n6|f\n"},
        {"SimpleTransaction without OnExecuteSqlError ends at the failed row",
         Definition("SimpleTransaction", kPerRow, kExecHandlers),
         {{'N', 1, u"dup", u""}, {'N', 6, u"f", u""}},
         {},
         {"before 1 "},
         {"before 6 ", "end "},
         kDbError,
         "-",
         "1|a\n2|b\n3|c\n"},
        // ---- Transaction
        {"Transaction deletes, updates and inserts in that order",
         Definition("Transaction", kInsert + kUpdate + kDelete, kRowHandlers),
         {{'D', 1, u"a", u""}, {'U', 2, u"B", u""}, {'I', 4, u"d", u""}, {'N', 3, u"c", u""}},
         {},
         {"begin ", "del 1 ", "upd 2 ", "ins 4 ", "end "},
         {"upd 3 ", "ins 3 ", "del 3 "},
         0,
         "-",
         "2|B\n3|c\n4|d\n"},
        {"Transaction: handlers see the deleted entry, then the live rows again",
         Definition("Transaction", kUpdate + kDelete,
                    "function OnBefourDelete() { tracedata(); return 0; }\n"
                    "function OnBefourUpdate() { tracedata(); return 0; }"),
         {{'D', 1, u"a", u""}, {'U', 2, u"B", u""}},
         {},
         {"## Current Data Info :: ID=input, RowPos=Org:0 ==> _RowStatus_:STRING:, id:INTEGER:1, name:STRING:a",
          "## Current Data Info :: ID=input, RowPos=0 ==> _RowStatus_:STRING:, id:INTEGER:2, name:STRING:B"},
         {},
         0,
         "-",
         "2|B\n3|c\n"},
        {"Transaction follows the marks of normal rows in any letter case",
         Definition("Transaction", kInsert + kUpdate + kDelete, kRowHandlers),
         {{'N', 1, u"a", u"D"}, {'N', 2, u"Z", u"u"}, {'N', 7, u"g", u"i"}, {'N', 3, u"c", u"x"}},
         {},
         {"del 1 ", "upd 2 ", "ins 7 "},
         {"del 3 ", "upd 3 ", "ins 3 "},
         0,
         "-",
         "2|Z\n3|c\n7|g\n"},
        {"Transaction with only Insert_Sql leaves rows in states 1, 4 and 8 alone",
         Definition("Transaction", kInsert, kRowHandlers),
         {{'N', 5, u"e", u""}, {'U', 6, u"f", u""}, {'D', 2, u"b", u""}, {'I', 7, u"g", u""}, {'N', 8, u"h", u"I"}},
         {},
         {"ins 7 ", "ins 8 "},
         {"ins 5 ", "ins 6 ", "ins 2 "},
         0,
         "-",
         "1|a\n2|b\n3|c\n7|g\n8|h\n"},
        {"Transaction: an inserted row marked D is deleted, then inserted",
         Definition("Transaction", kInsert + kDelete, kRowHandlers),
         {{'I', 3, u"C", u"D"}},
         {},
         {"del 3 ", "ins 3 "},
         {},
         0,
         "-",
         "1|a\n2|b\n3|C\n"},
        {"Transaction: OnAfterDelete 1 ends all passes, OnEnd still runs",
         Definition("Transaction", kInsert + kDelete, kRowHandlers + "function OnAfterDelete() { return 1; }"),
         {{'D', 1, u"a", u""}, {'I', 4, u"d", u""}},
         {},
         {"del 1 ", "end "},
         {"ins 4 "},
         0,
         "-",
         "2|b\n3|c\n"},
        {"Transaction: OnBefourUpdate 1 skips that row's update",
         Definition("Transaction", kUpdate,
                    "function OnBefourUpdate() { if (id == 2) return 1; return 0; }\n"
                    "function OnAfterUpdate() { trace(\"updated\", id); return 0; }"),
         {{'U', 2, u"X", u""}, {'U', 3, u"Y", u""}},
         {},
         {"updated 3 "},
         {"updated 2 "},
         0,
         "-",
         "1|a\n2|b\n3|Y\n"},
        {"Transaction: a handled failure of a deleted row no longer fails the call",
         Definition("Transaction",
                    kInsert + "<var id=\"Delete_Sql\" type=\"Sql\">delete from missing_table where id = :id</var>",
                    "function OnExecuteSqlError() { trace(\"error\", DBErrorCode < 0); return 0; }"),
         {{'D', 1, u"a", u""}, {'I', 4, u"d", u""}},
         {},
         {"error 1 "},
         {},
         0,
         "-",
         "1|a\n2|b\n3|c\n4|d\n"},
        {"Transaction: a handled failure of an update still fails the call",
         Definition("Transaction",
                    kInsert + "<var id=\"Update_Sql\" type=\"Sql\">update missing_table set name = :name</var>",
                    "function OnExecuteSqlError() { trace(\"error\", id); return 0; }"),
         {{'U', 2, u"X", u""}, {'I', 4, u"d", u""}},
         {},
         {"error 2 "},
         {},
         kDbError,
         "-",
         "1|a\n2|b\n3|c\n"},
        {"Transaction: OnBefourInsert -1 ends the call and rolls back",
         Definition("Transaction", kInsert + kDelete, "function OnBefourInsert() { return -1; }"),
         {{'D', 1, u"a", u""}, {'I', 4, u"d", u""}},
         {},
         {},
         {},
         kEnded,
         "-",
         "1|a\n2|b\n3|c\n"},
        // ---- NoUpdateTr
        {"NoUpdateTr carries out a marked update as delete then insert",
         Definition("NoUpdateTr", kInsert + kUpdate + kDelete, kRowHandlers),
         {{'N', 2, u"B", u"u"}, {'D', 3, u"c", u""}, {'U', 5, u"e", u""}, {'N', 6, u"f", u"i"}},
         {},
         {"begin ", "del 2 ", "ins 2 ", "ins 5 ", "ins 6 ", "end "},
         {"del 3 ", "upd 2 ", "del 5 "},
         0,
         "-",
         "1|a\n2|B\n3|c\n5|e\n6|f\n"},
        // ---- Select and SimpleSelect
        {"Select fetches into _tmpdata_ and the handlers fill output",
         Definition("Select", kSelectAll,
                    "function OnFetchRow() { trace(\"row\", id, name); return 0; }\n"
                    "function OnFetchEnd() { adddataset(\"output\"); AppendData(\"output\", \"_tmpdata_\"); "
                    "return 0; }"),
         {},
         {},
         {"row 1 a ", "row 2 b ", "row 3 c "},
         {},
         0,
         "1|a\n2|b\n3|c\n",
         "1|a\n2|b\n3|c\n"},
        {"Select whose handlers leave output gives none",
         Definition("Select", kSelectAll, "function OnFetchRow() { return 0; }"),
         {},
         {},
         {},
         {},
         0,
         "-",
         "1|a\n2|b\n3|c\n"},
        {"SimpleSelect: tracedata shows the fetched row",
         Definition("SimpleSelect", kSelectAll, "function OnFetchRow() { if (id == 2) tracedata(); return 0; }"),
         {},
         {},
         {"## Current Data Info :: ID=output, RowPos=1 ==> id:INTEGER:2, name:STRING:b"},
         {},
         0,
         "1|a\n2|b\n3|c\n",
         "1|a\n2|b\n3|c\n"},
        {"SimpleSelect: OnExecuteQueryError on a failed query, the call still fails",
         Definition(
             "SimpleSelect", kSelectMissing,
             "function OnExecuteQueryError() { trace(\"query error\", DBErrorCode < 0, ResultCode); return 0; }\n"
             "function OnFetchRow() { trace(\"row\"); return 0; }"),
         {},
         {},
         {"query error 1 -2119892688 "},
         {"row "},
         kDbError,
         "-",
         "1|a\n2|b\n3|c\n"},
        {"Select: OnExecuteQueryError clearing ResultCode makes the call succeed",
         Definition("Select", kSelectMissing,
                    "function OnExecuteQueryError() { trace(\"query error\"); ResultCode = 0; return 0; }"),
         {},
         {},
         {"query error "},
         {},
         0,
         "-",
         "1|a\n2|b\n3|c\n"},
    };
}

// Adds nothing to the fixture; it gives the suite its own name, to which the adaptors are bound at
// the end.
class TemplatePaths : public AdaptorJob {};

// One test walks through all cases for one adaptor. The checks here are EXPECT, so a failed case
// does not keep the later ones from running.
TEST_P(TemplatePaths, EveryCase) {
    for (const TemplateCase& c : Cases()) {
        // Puts the case's name on each failure reported in this pass of the loop, including those
        // from ExpectTraces.
        SCOPED_TRACE(c.name);
        // Needed for each case, since several insert the same ids: without it the 4|d left by the
        // first case would make the second one's insert of id 4 fail.
        ResetDatabase(kThreeRows);
        const JobOutcome outcome = RunDefinition(c.definition, [&](Ze_QrexWorker& w) {
            for (const auto& [name, value] : c.callerVars)
                w.SetVarStr(name, value);
            // With no rows the dataset is left out altogether instead of being added empty,
            // because the case without input relies on its absence to run the statement once.
            if (!c.input.empty())
                AddInput(w, c.input);
        });
        EXPECT_EQ(outcome.resultCode, c.resultCode) << outcome.resultMsg;
        ExpectTraces(outcome.traces, c.traces);
        // Whole lines are compared, trailing blank included. An entry written without that blank
        // would match nothing and the check would pass whatever was traced.
        for (const std::string& line : c.absent)
            EXPECT_EQ(std::count(outcome.traces.begin(), outcome.traces.end(), line), 0) << line;
        EXPECT_EQ(outcome.output, c.output);
        EXPECT_EQ(outcome.rowsAfter, c.rowsAfter);
    }
}

// Included scripts are fetched once each, from the group they name or the
// service's own, and their functions serve the service.
TEST_P(TemplatePaths, IncludedScripts) {
    ResetDatabase("");
    // Keys are group and script name joined by a slash. Helper traces SvcGroup to show that an
    // included function runs as part of the service, in group app.
    worker.files[u"app/common"] = "function Helper() { trace(\"helper\", SvcGroup); return 0; }";
    // Includes the common script again, from another group's script and in capitals. It is
    // expected to count as the app/common already included, not as a script of group lib.
    worker.files[u"lib/shared"] = "#include \"COMMON\"\nfunction Shared() { trace(\"shared\"); return 0; }";
    // Forgets earlier requests, so that the counts below cover this run alone.
    worker.asked.clear();
    const JobOutcome outcome = RunDefinition(Definition("Free", "",
                                                        "#include \"common\"\n#include \"lib::shared\"\n"
                                                        "function Run() { Helper(); Shared(); return 0; }"));
    EXPECT_EQ(outcome.resultCode, 0) << outcome.resultMsg;
    ExpectTraces(outcome.traces, {"helper app ", "shared "});
    const std::vector<std::u16string> asked(worker.asked.begin(), worker.asked.end());
    // Exactly one: 0 would mean the script was never requested, 2 that the second include, by way
    // of lib::shared, fetched it again.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), u"app/common"), 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), u"lib/shared"), 1);
}

// Two tests and two adaptors make four runs, so each expected code, trace and table has to hold
// for both adaptors alike.
INSTANTIATE_TEST_SUITE_P(Adaptors, TemplatePaths, ::testing::Values("ZeAdoAdapt400", "ZeOdbcAdapt400"));

}  // namespace
