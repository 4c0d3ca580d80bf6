// The behaviours both database adaptors share, run through each plug-in over
// the same SQLite file and connection string: values bound, never pasted
// (a quote in a value cannot end the text early), transactions that commit
// or vanish, rows from an input dataset, into variables and queries.
#include "adaptor_test_support.h"

namespace {

using adaptor_test::Codes;
using adaptor_test::Narrow;
using adaptor_test::Str;

// Ids 1 to 3 are taken and the tests add rows from 4 upward. The expected row texts below repeat
// these names and prices, so a change here must be made there as well.
constexpr const char* kSchema =
    "create table item (id integer primary key, name varchar(40), price integer);"
    "insert into item values (1, 'apple', 10);"
    "insert into item values (2, 'pear', 20);"
    "insert into item values (3, 'plum', 30);";

// The test parameter is the plug-in's name. Every test starts with a fresh database and a
// connected worker, so no test depends on rows another one left.
class BothAdaptors : public testing::TestWithParam<const char16_t*> {
protected:
    // A skip returns from SetUp before db and worker are made, and googletest then leaves out the
    // test body, so the bodies may use both without a null check.
    void SetUp() override {
        if (!adaptor_test::HaveSqliteProgram())
            GTEST_SKIP() << "the sqlite3 program is missing";
        // The parameter is a plain pointer; wrapping it in a string compares the characters
        // instead of the addresses.
        if (std::u16string(GetParam()) == u"ZeOdbcAdapt400" && !adaptor_test::HaveOdbc())
            GTEST_SKIP() << "the ODBC adaptor or the SQLite ODBC driver is missing";
        db = std::make_unique<adaptor_test::TempDatabase>(kSchema);
        worker = std::make_unique<adaptor_test::Worker>(GetParam(), db->ConnectionString());
        const Ze_Result connected = worker->adaptor->Connect(Ze_WString(), Ze_WString());
        ASSERT_EQ(int(connected), 0) << Narrow(Str(connected.GetMessageStr()));
    }

    void Set(const char16_t* name, const Ze_Variant& value) { worker->provider.SetVar(name, value); }
    // The rows as another connection sees them once the job committed.
    std::string Rows() const {
        // The commit has to come first, because the query below runs outside the worker's
        // connection and would not see pending changes. EXPECT is used since ASSERT cannot stand
        // in a function that returns a value.
        EXPECT_EQ(int(worker->adaptor->Commit()), 0);
        return db->Run("select id, name, price from item order by id;");
    }
    std::string Committed(const std::string& sql) const {
        EXPECT_EQ(int(worker->adaptor->Commit()), 0);
        return db->Run(sql);
    }

    // Members are destroyed in reverse order, so the worker goes before the database it is
    // connected to.
    std::unique_ptr<adaptor_test::TempDatabase> db;
    std::unique_ptr<adaptor_test::Worker> worker;
};

TEST_P(BothAdaptors, AQuoteInAValueIsStoredVerbatimAndChangesNothingElse) {
    // Pasted into the update, the quote would end the text, "or 1=1" would join the expression and
    // "--" would hide the where clause, so all three rows would change. Bound, it is just the new
    // name of row 2.
    const char16_t* hostile = u"x' or 1=1 --";
    Set(u"name", Ze_Variant(hostile));
    Set(u"id", Ze_Variant(2));
    ASSERT_EQ(int(worker->Sql(u"update item set name = :name where id = :id")), 0);
    EXPECT_EQ(Rows(), "1|apple|10\n2|x' or 1=1 --|20\n3|plum|30\n");

    // Pasted, the condition would be true for every row and empty the table. Bound, it matches no
    // name, and a delete that finds nothing still returns 0.
    Set(u"name", Ze_Variant(u"nobody' or 'a'='a"));
    ASSERT_EQ(int(worker->Sql(u"delete from item where name = :name")), 0);
    EXPECT_EQ(Rows(), "1|apple|10\n2|x' or 1=1 --|20\n3|plum|30\n");

    // The same with the method that once pasted values into the text.
    adaptor_test::Worker replacing(GetParam(), db->ConnectionString(), u"Replace");
    ASSERT_EQ(int(replacing.adaptor->Connect(Ze_WString(), Ze_WString())), 0);
    replacing.provider.SetVar(u"name", Ze_Variant(u"' or ''='"));
    // The same variable is named twice in different letter case. A result of 0 shows that both
    // markers found their value.
    ASSERT_EQ(int(replacing.Sql(u"delete from item where name = :name or name = :NAME")), 0);
    ASSERT_EQ(int(replacing.adaptor->Commit()), 0);
    EXPECT_EQ(Rows(), "1|apple|10\n2|x' or 1=1 --|20\n3|plum|30\n");
}

TEST_P(BothAdaptors, CommitKeepsARowAndRollbackDropsIt) {
    Ze_AdapterDB& adaptor = *worker->adaptor;
    const struct {
        // Each case has an id of its own, so the outcome of the first cannot hide that of the
        // second.
        int id;
        bool commit;
        const char* after;
    } cases[] = {
        {4, true, "4\n"},
        {5, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Set(u"id", Ze_Variant(c.id));
        ASSERT_EQ(int(adaptor.BeginTran()), 0);
        ASSERT_EQ(int(worker->Sql(u"insert into item (id, name) values (:id, 'new')")), 0);
        ASSERT_EQ(int(c.commit ? adaptor.Commit() : adaptor.Rollback()), 0);
        // The row is looked up outside the adaptor's connection: the committed 4 prints a line,
        // the rolled back 5 prints nothing.
        EXPECT_EQ(db->Run("select id from item where id = " + std::to_string(c.id) + ";"), c.after);
    }
}

TEST_P(BothAdaptors, AnInputDatasetWithRowMinusOneRunsOncePerRow) {
    Ze_Dataset input;
    input.AddColumn(u"id", ZE_COL_INT, 4, ZE_SUMM_NONE);
    input.AddColumn(u"name", ZE_COL_STRING, 40, ZE_SUMM_NONE);
    for (int id : {7, 8, 9}) {
        const int row = input.AppendRow(0);
        input.SetColumn(row, 0, id);
        // The names carry a quote as well, so binding from dataset rows is checked as strictly as
        // binding from variables.
        input.SetColumn(row, 1, Ze_WString(u"n'") + Ze_WString::FromInteger(id));
    }
    worker->provider.AddDataset(u"input", &input);
    // The markers take their values from the dataset columns of the same name, once for each row.
    ASSERT_EQ(int(worker->Sql(u"insert into item (id, name) values (:id, :name)", u"input", -1)), 0);
    // The count adds up the three runs rather than giving the last one's single row.
    EXPECT_EQ(worker->adaptor->GetDoneCount(), 3);
    EXPECT_EQ(Committed("select id, name from item where id > 6 order by id;"), "7|n'7\n8|n'8\n9|n'9\n");

    // Rows count from 0, so row 1 is the one with id 8. One row goes, and 7 and 9 remain.
    ASSERT_EQ(int(worker->Sql(u"delete from item where id = :id", u"input", 1)), 0);
    EXPECT_EQ(worker->adaptor->GetDoneCount(), 1);
    EXPECT_EQ(Committed("select count(*) from item where id > 6;"), "2\n");
}

TEST_P(BothAdaptors, SelectIntoSetsVariablesFromTheFirstRow) {
    Set(u"id", Ze_Variant(3));
    // The variables after "into" are filled in the order of the selected columns: n gets the name,
    // p the price.
    ASSERT_EQ(int(worker->Sql(u"select name, price into :n, :p from item where id = :id")), 0);
    const Ze_Variant* name = worker->provider.GetVar(u"n");
    const Ze_Variant* price = worker->provider.GetVar(u"p");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(Str(name->ToString()), u"plum");
    EXPECT_EQ(price->ToInteger(), 30);

    Set(u"id", Ze_Variant(99));
    // The marker text is set first so that any write to the variable would show. A select that
    // finds no row returns 0 and leaves its target alone, so a caller cannot tell "no row" from
    // the result code.
    Set(u"n", Ze_Variant(u"kept"));
    EXPECT_EQ(int(worker->Sql(u"select name into :n from item where id = :id")), 0);
    EXPECT_EQ(Str(worker->provider.GetVar(u"n")->ToString()), u"kept");
}

TEST_P(BothAdaptors, QueriesDeliverRowsAndRunStatementsWithoutRows) {
    ASSERT_EQ(int(worker->Query(u"select id, name from item where price >= 20 order by id", u"out")), 0);
    const Ze_Dataset* out = worker->provider.GetDataset(u"out");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->GetRowCount(), 2);
    // Prices 20 and 30 qualify, giving pear in row 0 and plum in row 1; column 1 is the name.
    EXPECT_EQ(Str(out->GetColumnNN(1, 1).ToString()), u"plum");

    // A statement that yields no rows returns 100 instead of 0 but has still run, as the next
    // check shows. Failures are negative, so a caller must not take every non-zero result for one.
    EXPECT_EQ(int(worker->Query(u"insert into item (id, name) values (10, 'fig')", u"none")), 100);
    EXPECT_EQ(Committed("select name from item where id = 10;"), "fig\n");
}

TEST_P(BothAdaptors, FailuresCarryTheirCodes) {
    // No variable called "nothing" exists, so the marker cannot be given a value.
    const Ze_Result missing = worker->Sql(u"update item set name = :nothing");
    const std::vector<int> codes = Codes(missing);
    ASSERT_GE(codes.size(), 2u);
    // The last code names the operation that failed. The cause only has to be somewhere before it,
    // which leaves each adaptor free to add codes of its own.
    EXPECT_EQ(codes.back(), ze_AdbExecuteSqlFailed);
    EXPECT_NE(std::find(codes.begin(), codes.end(), ze_AdbNoParamValue), codes.end());

    const Ze_Result bad = worker->Sql(u"select nope from nowhere");
    ASSERT_LT(int(bad), 0);
    // When the database itself refuses a statement, its diagnostic comes first and the failed
    // operation last.
    EXPECT_EQ(Codes(bad).front(), ze_AdbDiagnostic);
    EXPECT_EQ(Codes(bad).back(), ze_AdbExecuteSqlFailed);

    EXPECT_EQ(Codes(worker->adaptor->CloseCursor(&worker->provider, u"never")), std::vector<int>{ze_AdbCursorNotFound});
}

INSTANTIATE_TEST_SUITE_P(Adaptor, BothAdaptors, testing::Values(u"ZeOdbcAdapt400", u"ZeAdoAdapt400"),
                         [](const testing::TestParamInfo<const char16_t*>& info) {
                             // Gives the test names a readable ending, Odbc or Ado, in place of an
                             // index. The comparison is by characters again, as the parameter is a
                             // pointer.
                             return std::u16string(info.param) == u"ZeOdbcAdapt400" ? std::string("Odbc")
                                                                                    : std::string("Ado");
                         });

}  // namespace
