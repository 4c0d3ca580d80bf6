// What only the ADO adaptor does: its entry and settings, its connection
// failures, at most four cursors, reading fields by type, a refetch that
// keeps the caller's extra columns, the database's message on a refused
// statement, and a catalog that answers nothing.
// (The bind method setting is read by a pure function, tested with the
// value tables.)
#include "adaptor_test_support.h"

namespace {

using adaptor_test::Codes;
using adaptor_test::Narrow;
using adaptor_test::Str;

constexpr const char16_t* kModule = u"ZeAdoAdapt400";

// The worker is declared after the database so that it is destroyed first, while the file it is
// connected to is still there.
class AdoTest : public testing::Test {
protected:
    void SetUp() override {
        if (!adaptor_test::HaveSqliteProgram())
            GTEST_SKIP() << "the sqlite3 program is missing";
        // The declared types matter as much as the rows: the tests expect the adaptor to choose
        // its column types from them, although SQLite itself stores plain numbers and text.
        db = std::make_unique<adaptor_test::TempDatabase>(
            "create table t (id integer, flag boolean, born datetime, price money, note text);"
            "insert into t values (1, 1, '2004-03-01 10:30:00', 12.5, 'a');"
            "insert into t values (2, 0, '1999-12-31 00:00:00', 3, 'b');");
        worker = std::make_unique<adaptor_test::Worker>(kModule, db->ConnectionString());
        const Ze_Result connected = worker->adaptor->Connect(Ze_WString(), Ze_WString());
        ASSERT_EQ(int(connected), 0) << Narrow(Str(connected.GetMessageStr()));
    }

    // Fixes the arguments that are the same in all these tests, leaving the cursor name and the
    // statement.
    Ze_Result Open(const char16_t* cursor, const char16_t* sql) {
        return worker->adaptor->OpenCursor(&worker->provider, cursor, sql, nullptr, Ze_WString(), -1, 0);
    }
    Ze_Result Fetch(const char16_t* cursor, const char16_t* output, int maxRows, int reset) {
        return worker->adaptor->FetchCursor(&worker->provider, cursor, output, maxRows, reset);
    }

    std::unique_ptr<adaptor_test::TempDatabase> db;
    std::unique_ptr<adaptor_test::Worker> worker;
};

// Does without the fixture, since it needs a worker for each connection string and no database at
// all. It therefore runs even where the sqlite3 program is missing.
TEST(AdoAdaptor, ConnectFailsWithoutAUsableDatabase) {
    ::setenv("ZE_DEVICE_ROOT", "/", 1);
    // Three ways to have no usable database: no settings at all, settings that name no database,
    // and a path whose directory does not exist.
    for (const char16_t* text : {u"", u"DRIVER=x.so", u"Database=/nonexistent-dir/x/y.db"}) {
        SCOPED_TRACE(Narrow(text));
        adaptor_test::Worker worker(kModule, text);
        // A worker that has not tried to connect already reports -1, so the code is not 0 from the
        // start.
        EXPECT_EQ(worker.adaptor->GetErrorCode(), -1);
        const Ze_Result result = worker.adaptor->Connect(u"user", u"secret");
        EXPECT_EQ(int(result), ze_AdbConnectFailed);
        EXPECT_EQ(worker.adaptor->IsConnected(), 0);
        const Ze_Result cursor = worker.Sql(u"select 1");
        // Running a statement after the failed connect is allowed and reports its failure from the
        // inside out: no connection, so no cursor, so no execution.
        EXPECT_EQ(Codes(cursor), (std::vector<int>{ze_AdbNotConnected, ze_AdbCursorNotMade, ze_AdbExecuteSqlFailed}));
        // The adaptor's own error code stays at the cursor failure, while the last code in the
        // result is the failed execution. The two are not interchangeable.
        EXPECT_EQ(worker.adaptor->GetErrorCode(), ze_AdbCursorNotMade);
        EXPECT_EQ(worker.adaptor->ClearError(), 0);
        EXPECT_EQ(worker.adaptor->GetErrorCode(), 0);
    }
}

TEST_F(AdoTest, FieldsReadByTheirColumnTypes) {
    // The flag is selected twice: as a declared boolean column, and as an expression that turns it
    // into text and so has no declared type.
    ASSERT_EQ(
        int(worker->Query(u"select id, flag, born, price, note, flag || '' as flagtext from t order by id", u"out")),
        0);
    const Ze_Dataset* out = worker->provider.GetDataset(u"out");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->GetRowCount(), 2);
    // Columns are looked up by name, so the checks do not depend on the order in the select. A
    // name that is missing would fail inside the helper, not as a test message.
    const auto type = [&](const char16_t* name) {
        return out->GetColInfo(out->GetColIndex(name))->type;
    };
    const auto cell = [&](int row, const char16_t* name) {
        return out->GetColumnNN(row, out->GetColIndex(name));
    };
    EXPECT_EQ(type(u"flag"), ZE_COL_INT);
    // The stored 1 is read as a true boolean, whose number is -1; the text expression below keeps
    // the "1".
    EXPECT_EQ(cell(0, u"flag").ToInteger(), -1);
    EXPECT_EQ(cell(1, u"flag").ToInteger(), 0);
    EXPECT_EQ(type(u"flagtext"), ZE_COL_STRING);
    EXPECT_EQ(Str(cell(0, u"flagtext").ToString()), u"1");
    EXPECT_EQ(type(u"born"), ZE_COL_DATE);
    // ZeAdoCellValue gives date columns the calendar date only, so the checks stay with year and
    // day and leave out 10:30.
    EXPECT_EQ(cell(0, u"born").ToDateTime().GetYear(), 2004);
    EXPECT_EQ(cell(0, u"born").ToDateTime().GetDay(), 1);
    EXPECT_EQ(type(u"price"), ZE_COL_CURRENCY);
    EXPECT_NEAR(cell(0, u"price").ToDouble(), 12.5, 1e-9);
    EXPECT_EQ(Str(cell(1, u"note").ToString()), u"b");
}

TEST_F(AdoTest, AFifthCursorEvictsTheOldest) {
    // The fifth open pushes out c1, leaving c2 to c5. The names mix letter case on purpose: C3 is
    // later fetched as c3, and c2 as C2.
    for (const char16_t* name : {u"c1", u"c2", u"C3", u"c4", u"c5"})
        ASSERT_EQ(int(Open(name, u"select id from t")), 0);
    const Ze_Result gone = Fetch(u"c1", u"out", 1, 1);
    EXPECT_EQ(Codes(gone), (std::vector<int>{ze_AdbCursorNotFound, ze_AdbFetchFailed}));
    // Five rows are asked for and two exist, so both are delivered and the result is 100. Asking
    // c2 for exactly two rows gives 0, which means 100 tells that the rows ran out before the
    // limit.
    EXPECT_EQ(int(Fetch(u"c3", u"out", 5, 1)), 100);
    EXPECT_EQ(worker->provider.GetDataset(u"out")->GetRowCount(), 2);
    EXPECT_EQ(int(Fetch(u"C2", u"two", 2, 1)), 0);
    EXPECT_EQ(int(worker->adaptor->CloseCursor(&worker->provider, u"c2")), 0);
}

TEST_F(AdoTest, ARefetchKeepsColumnsTheStatementDoesNotGive) {
    Ze_Dataset mine;
    mine.AddColumn(u"id", ZE_COL_INT, 4, ZE_SUMM_NONE);
    mine.AddColumn(u"extra", ZE_COL_STRING, 10, ZE_SUMM_NONE);
    // One old row with text in the extra column, so that anything left over from it would show
    // after the fetch.
    mine.SetColumn(mine.AppendRow(0), 1, Ze_WString(u"old"));
    worker->provider.AddDataset(u"mine", &mine);
    ASSERT_EQ(int(Open(u"c", u"select id, note from t order by id")), 0);
    EXPECT_EQ(int(Fetch(u"c", u"mine", 5, 1)), 100);
    const Ze_Dataset* out = worker->provider.GetDataset(u"mine");
    ASSERT_EQ(out->GetRowCount(), 2);
    ASSERT_GE(out->GetColIndex(u"extra"), 0);
    // The column survives the fetch but its old text does not: the rows are new, and the statement
    // gives this column no value.
    EXPECT_TRUE(out->GetColumnNN(0, out->GetColIndex(u"extra")).ToString().IsEmpty());
    EXPECT_EQ(out->GetColumnNN(1, out->GetColIndex(u"id")).ToInteger(), 2);
    // The caller's dataset had no such column; the fetch added it from the statement.
    EXPECT_EQ(Str(out->GetColumnNN(0, out->GetColIndex(u"note")).ToString()), u"a");
}

// A statement the database refuses leaves the database's own words as the
// error message, which the transaction's caller shows; the code stays the
// failure's.
TEST_F(AdoTest, ARefusedStatementKeepsTheDatabasesMessage) {
    ASSERT_EQ(int(worker->Sql(u"create table named (name text not null check (length(name) > 0))")), 0);
    // An empty string is not null in SQLite, so it passes "not null" and is refused by the length
    // check, the constraint whose message is looked for below.
    const Ze_Result refused = worker->Sql(u"insert into named (name) values ('')");
    ASSERT_LT(int(refused), 0);
    EXPECT_EQ(Codes(refused).front(), ze_AdbDiagnostic);
    const std::string message = Narrow(Str(*worker->adaptor->GetErrorMsg()));
    // Only this part of the text is compared, as the words around it may differ between drivers
    // and SQLite releases.
    EXPECT_NE(message.find("CHECK constraint failed"), std::string::npos) << message;
    EXPECT_NE(worker->adaptor->GetErrorCode(), 0);
}

TEST_F(AdoTest, NoCatalogAndNoPlan) {
    // The call succeeds and yet adds no dataset, so a caller has to test the dataset for null and
    // cannot rely on the result. GetPlan, in contrast, says that it is not supported.
    EXPECT_EQ(int(worker->adaptor->GetTableList(&worker->provider, u"tables")), 0);
    EXPECT_EQ(worker->provider.GetDataset(u"tables"), nullptr);
    EXPECT_EQ(int(worker->adaptor->GetPlan(&worker->provider, u"select 1", u"plan")), ze_AdbNotSupported);
}

}  // namespace
