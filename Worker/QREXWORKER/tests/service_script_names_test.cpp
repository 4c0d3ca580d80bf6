// What a service script reads and writes by name, through each adaptor: the
// reserved variables, the definition's variables of each type, script
// globals, names no scope knows, and the commands on variables, the
// environment, datasets and trace lines. Each case is a "Free" service
// whose trace lines, result and named worker variable are checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qrex_job_fixture.h"

namespace {

using namespace qrex_test;

constexpr char kTwoRows[] = "insert into item values (1, 'a'); insert into item values (2, 'b');";

// The type names come in mixed letter case and vPlain has none. INT, integer and DECIMAL give
// numbers, so vInt + 1 reads 43, vInteger * 2 reads 14 and vDec * 2 reads 5; the other variables
// read as their text.
const std::string kEachType =
    "<var id=\"vInt\" type=\"INT\">42</var><var id=\"vInteger\" type=\"integer\">7</var>"
    "<var id=\"vDec\" type=\"DECIMAL\">2.5</var><var id=\"vChar\" type=\"CHAR\">abc</var>"
    "<var id=\"vUrl\" type=\"URL\">http://host/x</var><var id=\"vSql\" type=\"Sql\">select 1</var>"
    "<var id=\"vPlain\">plain</var>";

struct NameCase {
    const char* name;
    std::string members;
    std::string source;
    // Caller variables, name then value.
    std::vector<std::pair<const char16_t*, const char16_t*>> callerVars;
    // "$driver", "$dir" and "$cns" stand for the fixture's adaptor, plug-in
    // folder and connection string.
    std::vector<std::string> traces;
    long resultCode;
    // Null skips the check of a worker variable. With a name here, a variableValue of "(none)"
    // demands that the job left no worker variable so called.
    const char16_t* variable;
    const char* variableValue;
    // The text from RowsText: "-" when the caller receives no "output", an empty text when it
    // receives one without rows, so the two must not be swapped.
    const char* output;
};

// A trace() call writes one line in which a space follows each argument, so trace(made + 1) with
// made at 5 gives "6 " and an empty value gives a lone space. Comparisons print 1 when true. The
// lines of tracevar end without that space. Expected lines are compared whole, so these spaces
// have to be kept.
std::vector<NameCase> Cases() {
    // Several cases settle which scope a name belongs to. A caller variable is found before the
    // reserved name, as Template gives "mine"; a write to the reserved Template is dropped. A name
    // that no scope knows, such as made, becomes a worker variable with the value 5, while the
    // local kept, the script global g and the definition variable vSql take the write in their own
    // scope and leave none. AppendData returns the destination's row count after the call: two
    // source rows give 2, then 4.
    return {
        {"every reserved variable reads",
         "",
         "function Run() {\n"
         "  trace(SvcID); trace(Template); trace(SvcGroup);\n"
         "  trace(Driver_Id); trace(Driver_Name); trace(Driver_Path); trace(Driver_Ver);\n"
         "  trace(ConnectionString); trace(DBUser); trace(DBPass);\n"
         "  trace(connected); trace(DBDoneCount); trace(DBErrorCode); trace(DBErrorMsg);\n"
         "  trace(ResultCode); trace(ResultMsg);\n"
         "  return 0;\n}",
         {},
         {"svc ", "Free ", "app ", "db ", "$driver ", "$dir ", "10000 ", "$cns ", " ", " ", "1 ", "0 ", "0 ", " ", "0 ",
          " "},
         0,
         nullptr,
         nullptr,
         "-"},
        {"reserved names in any letter case, and in expressions",
         "",
         "function Run() { trace(svcid, TEMPLATE, dbdonecount + 1, ResultCode == 0); return 0; }",
         {},
         {"svc Free 1 1 "},
         0,
         nullptr,
         nullptr,
         "-"},
        {"the database error reads after a failed statement",
         "",
         "function Run() {\n"
         "  executesql(\"insert into missing_table values (1)\");\n"
         "  trace(DBErrorCode < 0, DBErrorMsg != \"\", ResultCode);\n"
         "  ResultCode = 0;\n"
         "  trace(ResultCode);\n"
         "  return 0;\n}",
         {},
         {"1 1 -2119892688 ", "0 "},
         0,
         nullptr,
         nullptr,
         "-"},
        {"the result reads back what the script set",
         "",
         "function Run() {\n"
         "  SetResultCode(3); SetResultMsg(\"noted\");\n"
         "  trace(ResultCode + 1, ResultMsg);\n"
         "  ResultCode = 0; ResultMsg = \"done\";\n"
         "  trace(ResultCode, ResultMsg);\n"
         "  return 0;\n}",
         {},
         {"4 noted ", "0 done "},
         0,
         nullptr,
         nullptr,
         "-"},
        {"a caller variable hides the reserved name",
         "",
         "function Run() { trace(Template, SvcID); return 0; }",
         {{u"Template", u"mine"}},
         {"mine svc "},
         0,
         nullptr,
         nullptr,
         "-"},
        {"a read-only reserved name keeps its value and makes no variable",
         "",
         "function Run() { Template = \"other\"; trace(Template); return 0; }",
         {},
         {"Free "},
         0,
         u"Template",
         "(none)",
         "-"},
        {"connection settings write through to the environment",
         "",
         "function Run() { DBUser = \"someone\"; trace(DBUser, getenv(\"DBUser\")); return 0; }",
         {},
         {"someone someone "},
         0,
         nullptr,
         nullptr,
         "-"},
        {"definition variables of each type read with their types",
         kEachType,
         "function Run() {\n"
         "  trace(vInt + 1, vInteger * 2, vDec * 2, vChar, vUrl, vSql, vPlain);\n"
         "  tracevar(\"vInt\"); tracevar(\"vDec\"); tracevar(\"vSql\"); tracevar(\"vChar\");\n"
         "  return 0;\n}",
         {},
         {"43 14 5 abc http://host/x select 1 plain ", "## Variable : vInt ==> integer : 42",
          "## Variable : vDec ==> numeric : 2.5", "## Variable : vSql ==> select 1", "## Variable : vChar ==> abc"},
         0,
         nullptr,
         nullptr,
         "-"},
        {"a statement variable takes a write",
         kEachType,
         "function Run() { vSql = \"select 2\"; trace(vSql); return 0; }",
         {},
         {"select 2 "},
         0,
         u"vSql",
         "(none)",
         "-"},
        {"a name no scope knows becomes a worker variable",
         "",
         "function Helper() { made = 5; return 0; }\n"
         "function Run() { Helper(); trace(made + 1); tracevar(\"made\"); return 0; }",
         {},
         {"6 ", "## Variable : made ==> integer : 5"},
         0,
         u"made",
         "5",
         "-"},
        {"a declared local stays in its function",
         "",
         "function Run() { var kept = 1; kept = 2; trace(kept); return 0; }",
         {},
         {"2 "},
         0,
         u"kept",
         "(none)",
         "-"},
        {"a caller variable takes the assignment",
         "",
         "function Run() { n = \"x\" + n; return 0; }",
         {{u"n", u"41"}},
         {},
         0,
         u"n",
         "x41",
         "-"},
        {"script globals read from functions and trace",
         "",
         "var g = 3;\nfunction Run() { trace(g); g = 4; tracevar(\"g\"); return 0; }",
         {},
         {"3 ", "## Variable : g ==> integer : 4"},
         0,
         u"g",
         "(none)",
         "-"},
        {"tracevar of worker, reserved and unknown names, tracedata without a dataset",
         "",
         "function Run() { tracevar(\"who\"); tracevar(\"ResultCode\"); tracevar(\"nothing\"); tracedata(); "
         "return 0; }",
         {{u"who", u"ann"}},
         {"## Variable : who ==> ann", "## Variable : ResultCode ==> integer : 0",
          "## Variable : nothing ==> Not Found", "## Current Data Info :: No Default Dataset"},
         0,
         nullptr,
         nullptr,
         "-"},
        {"getenv and setenv",
         "",
         "function Run() {\n"
         "  trace(setenv(\"Mine\", \"v1\") >= 0, getenv(\"Mine\"), getenv(\"ConnectionString\") == ConnectionString);\n"
         "  setenv(\"Mine\");\n"
         "  trace(\"[\" + getenv(\"Mine\") + \"]\", getvar(\"Mine\") == null);\n"
         "  return 0;\n}",
         {},
         {"1 v1 1 ", "[] 1 "},
         0,
         nullptr,
         nullptr,
         "-"},
        {"AppendData adds the source rows to the destination",
         "",
         "function Run() {\n"
         "  executequery(\"select id, name from item order by id\", \"src\");\n"
         "  adddataset(\"output\");\n"
         "  trace(AppendData(\"output\", \"src\"), appenddata(\"output\", \"src\"));\n"
         "  AddOutDS(\"output\");\n"
         "  return 0;\n}",
         {},
         {"2 4 "},
         0,
         nullptr,
         nullptr,
         "1|a\n2|b\n1|a\n2|b\n"},
        {"AppendData with a missing dataset creates none",
         "",
         "function Run() {\n"
         "  adddataset(\"output\");\n"
         "  AddOutDS(\"output\");\n"
         "  trace(\"before\");\n"
         "  AppendData(\"output\", \"missing\");\n"
         "  return 0;\n}",
         {},
         {"before "},
         0,
         nullptr,
         nullptr,
         ""},
    };
}

// Replaces every key in its own copy of the line, so the case's text stays as it was. The key must
// not be empty, since an empty text is found at every position.
std::string Substitute(std::string line, const std::string& key, const std::string& value) {
    // The search goes on behind the inserted value, so a value that itself contains the key is not
    // expanded again and cannot keep the loop running.
    for (std::size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + value.size()))
        line.replace(at, key.size(), value);
    return line;
}

class ServiceScriptNames : public AdaptorJob {};

TEST_P(ServiceScriptNames, EveryCase) {
    for (const NameCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ResetDatabase(kTwoRows);
        // RunJob calls the lambda after InitJob and before Run, so the script finds the caller
        // variables already set. It is not kept after the call, which makes capturing by reference
        // enough.
        const JobOutcome outcome = RunDefinition(
            Definition("Free", c.members, c.source),
            [&](Ze_QrexWorker& w) {
                for (const auto& [name, value] : c.callerVars)
                    w.SetVarStr(name, value);
            },
            c.variable);
        EXPECT_EQ(outcome.resultCode, c.resultCode) << outcome.resultMsg;
        std::vector<std::string> expected;
        // The driver name and the connection string differ from one test run to the next, so the
        // table holds marks for them. The connection string goes in last and is therefore not
        // searched for the other marks.
        for (const std::string& line : c.traces)
            expected.push_back(Substitute(Substitute(Substitute(line, "$driver", GetParam()), "$dir", ZE_PLUGIN_DIR),
                                          "$cns", ConnectionString()));
        // Other lines may stand between the expected ones, and an empty list passes with whatever
        // was traced.
        ExpectTraces(outcome.traces, expected);
        // variableValue is null in the cases without a variable, and comparing a std::string with
        // a null pointer is undefined.
        if (c.variable != nullptr) {
            EXPECT_EQ(outcome.variable, c.variableValue);
        }
        EXPECT_EQ(outcome.output, c.output);
    }
}

// GetParam() hands each name to SetUp as the driver name, so both adaptors must give the same
// lines and values for every case.
INSTANTIATE_TEST_SUITE_P(Adaptors, ServiceScriptNames, ::testing::Values("ZeAdoAdapt400", "ZeOdbcAdapt400"));

}  // namespace
