// The catalog built-ins run by the worker without a definition, through
// each adaptor: their parameter from a worker variable or the first row of
// "input", and the dataset "output" the caller receives (the ADO adaptor
// has no catalog: it answers success and makes none).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qrex_job_fixture.h"
#include "ze_adaptdb_codes.h"

namespace {

using namespace qrex_test;

struct BuiltinCase {
    const char* name;
    const char16_t* service;
    // A worker variable, and a value of the same column in row 0 of "input"
    // (null: none).
    const char16_t* parameter;
    const char16_t* variableValue;
    const char16_t* inputValue;
    long odbcCode;
    const char* odbcOutput;
};

std::vector<BuiltinCase> Cases() {
    return {
        {"columns of a table named by a variable", u"dbm_svc_get_collist", u"TBLNAME", u"item", nullptr, 0,
         "9,10|id|1|SQL_INTEGER\n0,10|name|0|SQL_LONGVARCHAR\n"},
        {"the variable wins over the input row", u"DBM_SVC_Get_ColList", u"TBLNAME", u"item", u"missing", 0,
         "9,10|id|1|SQL_INTEGER\n0,10|name|0|SQL_LONGVARCHAR\n"},
        {"columns of a table named by the input row", u"dbm_svc_get_collist", u"TBLNAME", nullptr, u"item", 0,
         "9,10|id|1|SQL_INTEGER\n0,10|name|0|SQL_LONGVARCHAR\n"},
        {"key columns of a table", u"dbm_svc_get_idxlist", u"TBLNAME", u"item", nullptr, 0, "id|\n"},
        {"result columns of a statement", u"dbm_svc_get_varinfo", u"SQLSTMT", u"select name, id, id + 1 from item",
         nullptr, 0, "0|name|String\n10|id|Integer\n10|id + 1|Integer\n"},
        {"a statement whose parameter a worker variable supplies", u"dbm_svc_get_varinfo", u"SQLSTMT",
         u"select name from item where id = :id", nullptr, 0, "0|name|String\n"},
        // A failed built-in reports the adaptor's own code.
        {"a statement whose parameter nothing supplies fails", u"dbm_svc_get_varinfo", u"SQLSTMT",
         u"select name from item where name = :nobody", nullptr, ze_AdbBindFailed, "-"},
    };
}

class BuiltinServices : public AdaptorJob {};

TEST_P(BuiltinServices, EveryCase) {
    const bool odbc = std::string(GetParam()).find("Odbc") != std::string::npos;
    for (const BuiltinCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ResetDatabase("insert into item values (1, 'a');");
        const JobOutcome outcome = RunJob(c.service, [&](Ze_QrexWorker& w) {
            w.SetVarStr(u"id", u"1");
            if (c.variableValue != nullptr)
                w.SetVarStr(c.parameter, c.variableValue);
            if (c.inputValue != nullptr) {
                Ze_Dataset input(u"input", 0);
                input.AddColumn(c.parameter, 1, 0, 1);
                input.SetColumn(input.AppendRow(0), c.parameter, Ze_WString(c.inputValue));
                w.AddDataset(u"input", &input);
            }
        });
        EXPECT_EQ(outcome.resultCode, odbc ? c.odbcCode : 0) << outcome.resultMsg;
        EXPECT_EQ(outcome.output, odbc ? c.odbcOutput : "-");
    }
}

INSTANTIATE_TEST_SUITE_P(Adaptors, BuiltinServices, ::testing::Values("ZeAdoAdapt400", "ZeOdbcAdapt400"));

}  // namespace
