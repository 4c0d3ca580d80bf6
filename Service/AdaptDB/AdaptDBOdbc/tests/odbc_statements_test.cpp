// The ODBC adaptor's statement operations against a real SQLite database:
// values always bound, transactions that end together, cursors by name,
// fetch limits, batches over input rows and the shapes of result columns.
#include "adaptor_test_support.h"

namespace {

using namespace adaptor_test;

// Starts from three rows whose ids, names and quantities differ, so an expected value also tells
// which row was read or changed.
class Statements : public ConnectedTest {
protected:
    std::string Schema() const override {
        return "create table item (id integer primary key, name varchar(40), qty integer, price decimal(10,2));"
               "insert into item values (1, 'one', 10, 1.5);"
               "insert into item values (2, 'two', 20, 2.5);"
               "insert into item values (3, 'three', 30, 3.5);";
    }

    // An input dataset "in" with columns id and name.
    Ze_Dataset& Input() {
        Ze_Dataset empty;
        // The dataset belongs to the worker's provider; the reference returned is the one found
        // again under its name, since the local one ends here.
        worker->provider.AddDataset(u"in", &empty);
        Ze_Dataset& in = *worker->provider.GetSafeDataset(u"in");
        in.AddColumn(u"id", ZE_COL_INT, 4, 1);
        in.AddColumn(u"name", ZE_COL_STRING, 40, 1);
        return in;
    }

    // Reads through the database helper and not through the adaptor's connection, so work the
    // adaptor has not committed does not show. Columns are parted by a bar and rows end with a
    // line feed.
    std::string Committed(const std::string& sql) const { return db->Run(sql); }
};

// Runs once for each of two parameter methods, since both have to pass the text as a value. The
// second pass meets the row the first one changed and sets it to the same text, so the expected
// contents hold for both.
TEST_F(Statements, HostileTextIsStoredVerbatimAndMatchesNothing) {
    for (const char16_t* method : {u"Ordered", u"Replace"}) {
        SCOPED_TRACE(Narrow(Str(method)));
        Worker other(kOdbcModule, db->ConnectionString(), method);
        ASSERT_EQ(int(other.adaptor->Connect(Ze_WString(), Ze_WString())), 0);
        // Placed in the statement text, this would close the literal, add a condition true for
        // every row and comment out the rest.
        other.provider.SetVarStr(u"name", u"x' or 1=1 --");
        other.provider.SetVar(u"id", Ze_Variant(2));
        Ze_Result r = other.adaptor->ExecuteSQL(&other.provider, u"update item set name = :name where id = :id",
                                                nullptr, Ze_WString(), -1, 0);
        ASSERT_EQ(int(r), 0) << Narrow(Str(r.GetMessageStr()));
        // Neither condition meets a row: no name ends in the added z, and the id looked for is
        // 102. The call must still succeed with a count of 0, the "no data" answer that Execute
        // accepts. The upper-case :NAME finds the variable name.
        r = other.adaptor->ExecuteSQL(&other.provider, u"delete from item where name = :NAME || 'z' or id = :id + 100",
                                      nullptr, Ze_WString(), -1, 0);
        ASSERT_EQ(int(r), 0) << Narrow(Str(r.GetMessageStr()));
        EXPECT_EQ(other.adaptor->GetDoneCount(), 0);
        ASSERT_EQ(int(other.adaptor->Commit()), 0);
        EXPECT_EQ(Committed("select id, name from item order by id;"), "1|one\n2|x' or 1=1 --\n3|three\n");
    }
}

// Three inserts end in three ways: 4 is committed, 5 is rolled back and 6 is still open at
// Disconnect. Only 4 may be left.
TEST_F(Statements, CommitKeepsAndRollbackDropsAndDisconnectRollsBack) {
    ASSERT_EQ(int(Sql(u"insert into item (id, name) values (4, 'kept')")), 0);
    EXPECT_EQ(adaptor->GetDoneCount(), 1);
    ASSERT_EQ(int(adaptor->Commit()), 0);
    ASSERT_EQ(int(Sql(u"insert into item (id, name) values (5, 'dropped')")), 0);
    ASSERT_EQ(int(adaptor->Rollback()), 0);
    ASSERT_EQ(int(Sql(u"insert into item (id, name) values (6, 'never ended')")), 0);
    ASSERT_EQ(int(adaptor->Disconnect()), 0);
    EXPECT_EQ(adaptor->IsConnected(), 0);
    EXPECT_EQ(Committed("select id from item where id > 3;"), "4\n");
}

// Ids 1 to 3 get the names 100 to 102. Row -1 runs the update for the three rows; after the second
// name is changed, row 1 runs it for that row alone. The counts 3 and 1 show that the total starts
// again with each call.
TEST_F(Statements, BatchRunsOncePerInputRowOrOnceForOneRow) {
    Ze_Dataset& in = Input();
    for (int i = 0; i < 3; ++i) {
        const int row = in.AppendRow(0);
        in.SetColumn(row, u"id", i + 1);
        in.SetColumn(row, u"name", Ze_WString::FromInteger(100 + i));
    }
    ASSERT_EQ(int(Sql(u"update item set name = :name where id = :id", u"in", -1)), 0);
    EXPECT_EQ(adaptor->GetDoneCount(), 3);
    in.SetColumn(1, u"name", u"second");
    ASSERT_EQ(int(Sql(u"update item set name = :name where id = :id", u"in", 1)), 0);
    EXPECT_EQ(adaptor->GetDoneCount(), 1);
    // The same text twice keeps one prepared cursor.
    EXPECT_EQ(worker->adaptor
                  ->CloseCursor(&worker->provider,
                                Ze_AdapterDB::StatementCursorName(u"update item set name = :name where id = :id"))
                  .GetLastCode(),
              0);
    ASSERT_EQ(int(adaptor->Commit()), 0);
    EXPECT_EQ(Committed("select name from item order by id;"), "100\nsecond\n102\n");
}

// Messages run from the cause outwards: the value, then the binding, then the operation. The error
// code kept by the adaptor is that of the binding and not the outermost one.
TEST_F(Statements, MissingAndUnbindableValuesFail) {
    const Ze_Result r = Sql(u"update item set qty = :nothing");
    EXPECT_EQ(Codes(r), (std::vector<int>{ze_AdbNoParamValue, ze_AdbBindFailed, ze_AdbExecuteSqlFailed}));
    EXPECT_EQ(Str(r[0].args[0]), u"nothing");
    EXPECT_EQ(adaptor->GetErrorCode(), ze_AdbBindFailed);
    // Binary data has a value but no parameter type the adaptor can bind, so only the first code
    // differs from the missing variable.
    Ze_Variant bytes;
    bytes.SetBinary(reinterpret_cast<const unsigned char*>("ab"), 2);
    worker->provider.SetVar(u"blob", bytes);
    const Ze_Result binary = Sql(u"update item set qty = :blob");
    EXPECT_EQ(Codes(binary), (std::vector<int>{ze_AdbBadParamType, ze_AdbBindFailed, ze_AdbExecuteSqlFailed}));
    EXPECT_EQ(Str(binary[0].args[0]), u"blob");
}

TEST_F(Statements, DriverDiagnosticsComeFirst) {
    const Ze_Result r = Sql(u"update nowhere set a = 1");
    const std::vector<int> codes = Codes(r);
    // Asserted before front and back are read. The driver's own message leads the list and the
    // operation's closes it.
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), ze_AdbDiagnostic);
    EXPECT_EQ(r[0].args.Count(), 2);
    EXPECT_EQ(codes.back(), ze_AdbExecuteSqlFailed);
    EXPECT_EQ(adaptor->GetErrorCode(), ze_AdbDiagnostic);
    EXPECT_FALSE(adaptor->GetErrorMsg()->IsEmpty());
}

// Follows cursors through opening, fetching in parts and closing, with the name in changing letter
// case.
TEST_F(Statements, CursorsByNameAnyCase) {
    Ze_Provider& p = worker->provider;
    ASSERT_EQ(
        int(adaptor->OpenCursor(&p, u"Items", u"select id, name from item order by id", nullptr, Ze_WString(), -1, 0)),
        0);
    // A second open of the name keeps the first statement.
    ASSERT_EQ(int(adaptor->OpenCursor(&p, u"ITEMS", u"select qty from item", nullptr, Ze_WString(), -1, 0)), 0);
    EXPECT_EQ(int(adaptor->FetchCursor(&p, u"items", u"out", 2, 1)), 0);
    EXPECT_EQ(Dataset(u"out")->GetRowCount(), 2);
    // Two columns prove that the first statement is still the open one; the second selects only
    // qty.
    EXPECT_EQ(Dataset(u"out")->GetColCount(), 2);
    // One of the three rows is left. Without reset it is added to the two already there, and the
    // fetch reports the end because it asked for more.
    EXPECT_EQ(int(adaptor->FetchCursor(&p, u"items", u"out", 5, 0)), ze_AdbNoMoreRows);
    EXPECT_EQ(Dataset(u"out")->GetRowCount(), 3);
    EXPECT_EQ(int(adaptor->CloseCursor(&p, u"iTeMs")), 0);
    const Ze_Result unknown = adaptor->CloseCursor(&p, u"items");
    EXPECT_EQ(unknown.GetLastCode(), ze_AdbCursorNotFound);
    // The message repeats the name as this call wrote it.
    EXPECT_EQ(Str(unknown[0].args[0]), u"items");

    ASSERT_EQ(int(adaptor->OpenCursor(&p, u"two", u"select id from item where id < 3", nullptr, Ze_WString(), -1, 0)),
              0);
    // An empty target name puts the rows in a dataset named like the cursor. With a limit of 0 and
    // reset, only the columns are made.
    EXPECT_EQ(int(adaptor->FetchCursor(&p, u"two", Ze_WString(), 0, 1)), 0);
    EXPECT_EQ(Dataset(u"two")->GetRowCount(), 0);
    EXPECT_EQ(Dataset(u"two")->GetColCount(), 1);
    // Exactly two rows are left, so this fetch fills its limit before it can notice the end; the
    // next one reports it.
    EXPECT_EQ(int(adaptor->FetchCursor(&p, u"two", Ze_WString(), 2, 0)), 0);
    EXPECT_EQ(int(adaptor->FetchCursor(&p, u"two", Ze_WString(), 2, 0)), ze_AdbNoMoreRows);
}

// Each failure lists its cause first and the operation last. Without a connection there is a
// middle step, the cursor that could not be made, and that is the code the adaptor keeps.
TEST_F(Statements, ArgumentFailures) {
    Ze_Provider& p = worker->provider;
    EXPECT_EQ(Codes(adaptor->OpenCursor(&p, Ze_WString(), u"select 1", nullptr, Ze_WString(), -1, 0)),
              (std::vector<int>{ze_AdbNoCursorName, ze_AdbOpenCursorFailed}));
    EXPECT_EQ(Codes(adaptor->OpenCursor(&p, u"c", Ze_WString(), nullptr, Ze_WString(), -1, 0)),
              (std::vector<int>{ze_AdbNoStatement, ze_AdbOpenCursorFailed}));
    EXPECT_EQ(adaptor->GetErrorCode(), ze_AdbNoStatement);
    EXPECT_EQ(Codes(adaptor->FetchCursor(&p, u"none", Ze_WString(), 1, 1)),
              (std::vector<int>{ze_AdbCursorNotFound, ze_AdbFetchFailed}));
    ASSERT_EQ(int(adaptor->Disconnect()), 0);
    EXPECT_EQ(Codes(adaptor->OpenCursor(&p, u"c", u"select 1", nullptr, Ze_WString(), -1, 0)),
              (std::vector<int>{ze_AdbNotConnected, ze_AdbCursorNotMade, ze_AdbOpenCursorFailed}));
    EXPECT_EQ(adaptor->GetErrorCode(), ze_AdbCursorNotMade);
}

TEST_F(Statements, ExecuteQueryFillsTheOutputAndRunsStatementsWithoutRows) {
    ASSERT_EQ(int(Query(u"select id, name, qty, price from item order by id", u"rows")), 0);
    const Ze_Dataset* rows = Dataset(u"rows");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetRowCount(), 3);
    EXPECT_EQ(rows->GetColumnNN(2, u"qty").ToInteger(), 30);
    EXPECT_EQ(Str(rows->GetColumnNN(1, u"name").ToString()), u"two");
    // An insert has no rows to give, so the query answers with the end-of-rows code although the
    // statement ran. The count and the stored row prove that it did.
    EXPECT_EQ(int(Query(u"insert into item (id, name) values (9, 'nine')", u"none")), ze_AdbNoMoreRows);
    EXPECT_EQ(adaptor->GetDoneCount(), 1);
    ASSERT_EQ(int(adaptor->Commit()), 0);
    EXPECT_EQ(Committed("select name from item where id = 9;"), "nine\n");
}

// With k = 2 the rows two and three match, and the order makes two the first. With k = 99 none
// matches: the call still succeeds, and q keeps its 20.
TEST_F(Statements, SelectIntoAssignsTheFirstRowOrNothing) {
    worker->provider.SetVar(u"k", Ze_Variant(2));
    ASSERT_EQ(int(Sql(u"select name, qty into :n, :q from item where id >= :k order by id")), 0);
    EXPECT_EQ(Str(worker->provider.GetVar(u"n")->ToString()), u"two");
    EXPECT_EQ(worker->provider.GetVar(u"q")->ToInteger(), 20);
    worker->provider.SetVar(u"k", Ze_Variant(99));
    ASSERT_EQ(int(Sql(u"select name, qty into :n, :q from item where id >= :k order by id")), 0);
    EXPECT_EQ(worker->provider.GetVar(u"q")->ToInteger(), 20);
}

TEST_F(Statements, ResultColumnShapes) {
    ASSERT_EQ(int(Sql(u"create table shapes (wide varchar(4000), a integer, b text)")), 0);
    // Far above the 1024 limit that the type table puts on ordinary text columns, so a value cut
    // to that size would fail the last check.
    const std::u16string longText(5000, u'y');
    worker->provider.SetVarStr(u"long", longText.c_str());
    ASSERT_EQ(int(Sql(u"insert into shapes values ('w', 1, :long)")), 0);
    // The column with an empty alias stands at position 2 counted from 0, hence Compu_2. The
    // second a has to be renamed, or two columns would share one name.
    ASSERT_EQ(int(Query(u"select wide, a, a+1 as \"\", a as a, b from shapes", u"out")), 0);
    const Ze_Dataset* out = Dataset(u"out");
    ASSERT_NE(out, nullptr);
    // The driver reports a VARCHAR above 255 as LONGVARCHAR.
    const Ze_ColInfo* wide = out->GetColInfo(out->GetColIndex(u"wide"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->type, 11);
    EXPECT_EQ(wide->size, 0);
    EXPECT_EQ(out->GetColIndex(u"Compu_2") >= 0, true);
    // A repeated name is renamed; each column keeps its own value.
    ASSERT_GE(out->GetColIndex(u"a_1"), 0);
    // With a = 1 the computed column holds 2 and the repeated one 1, so values swapped between
    // columns would show.
    EXPECT_EQ(out->GetColumnNN(0, u"Compu_2").ToInteger(), 2);
    EXPECT_EQ(out->GetColumnNN(0, u"a_1").ToInteger(), 1);
    EXPECT_EQ(Str(out->GetColumnNN(0, u"b").ToString()), longText);
}

TEST_F(Statements, TextAndDatesRoundTrip) {
    ASSERT_EQ(int(Sql(u"create table notes (id integer, body varchar(100), at timestamp, day date)")), 0);
    // Two Korean syllables and an accented letter. They are compared below as UTF-8 bytes in the
    // database and again as UTF-16 after reading back.
    const std::u16string korean = u"\uD55C\uAE00 caf\u00E9";
    worker->provider.SetVarStr(u"body", korean.c_str());
    worker->provider.SetVar(u"at", Ze_Variant(Ze_DateTime(2004, 3, 1, 10, 30, 0)));
    // The same type as the timestamp, but with a time of zero.
    worker->provider.SetVar(u"day", Ze_Variant(Ze_DateTime(2004, 3, 1, 0, 0, 0)));
    ASSERT_EQ(int(Sql(u"insert into notes values (1, :body, :at, :day)")), 0);
    ASSERT_EQ(int(adaptor->Commit()), 0);
    const std::string stored = Committed("select body, at, day from notes;");
    EXPECT_EQ(stored.substr(0, stored.find('|')), "\xED\x95\x9C\xEA\xB8\x80 caf\xC3\xA9");
    EXPECT_NE(stored.find("2004-03-01 10:30:00"), std::string::npos) << stored;
    // The bar before and the line feed after make sure that the day was stored without a time
    // part.
    EXPECT_NE(stored.find("|2004-03-01\n"), std::string::npos) << stored;
    ASSERT_EQ(int(Query(u"select body from notes", u"back")), 0);
    EXPECT_EQ(Str(Dataset(u"back")->GetColumnNN(0, 0).ToString()), korean);
}

TEST_F(Statements, CachedStatementsAreKeptApartByTheirWholeText) {
    // Two texts with one CRC-32.
    const char16_t* first = u"update item set name = 'gibpxcld' where id = 1";
    const char16_t* second = u"update item set name = 'wvfjhoar' where id = 1";
    // The premise of the test: both texts give the same cursor name. A cache that went by the name
    // alone would run the first update twice and leave gibpxcld in the row.
    ASSERT_EQ(Str(Ze_AdapterDB::StatementCursorName(first)), Str(Ze_AdapterDB::StatementCursorName(second)));
    ASSERT_EQ(int(Sql(first)), 0);
    ASSERT_EQ(int(Sql(second)), 0);
    ASSERT_EQ(int(adaptor->Commit()), 0);
    EXPECT_EQ(Committed("select name from item where id = 1;"), "wvfjhoar\n");
}

// The description added to the connection string turns the mode on. The insert must be there after
// Commit, and the table list must reach the database as a query, which fails here.
TEST_F(Statements, DictionaryModeEndsTransactionsByTheDriverAndQueriesTheDictionary) {
    std::u16string text = db->ConnectionString();
    text.append(u";Description=oracle dictionary");
    Worker dictionary(kOdbcModule, text);
    Ze_AdapterDB& other = *dictionary.adaptor;
    ASSERT_EQ(int(other.Connect(Ze_WString(), Ze_WString())), 0);
    ASSERT_EQ(
        int(other.ExecuteSQL(&dictionary.provider, u"insert into item (id) values (7)", nullptr, Ze_WString(), -1, 0)),
        0);
    ASSERT_EQ(int(other.Commit()), 0);
    EXPECT_EQ(Committed("select id from item where id = 7;"), "7\n");
    // SQLite has no dictionary views: the query fails as a query.
    EXPECT_EQ(other.GetTableList(&dictionary.provider, u"tables").GetLastCode(), ze_AdbExecuteQueryFailed);
}

// With reuse on, ExecuteSQL keeps the select instead of removing it. The second pass changes k
// from 1 to 3, so a statement kept with its old values or old rows would give one again.
TEST_F(Statements, ReusedSelectStaysPreparedAndAssignsEachCallsFirstRow) {
    Worker reuse(kOdbcModule, db->ConnectionString());
    // Set before Initialize and Connect are called.
    reuse.provider.SetEnvStr(u"ReuseCursor", u"1");
    (void)reuse.adaptor->Initialize();
    ASSERT_EQ(int(reuse.adaptor->Connect(Ze_WString(), Ze_WString())), 0);
    const char16_t* text = u"select name into :n from item where id = :k";
    for (const auto& [key, name] : {std::pair{1, u"one"}, std::pair{3, u"three"}}) {
        reuse.provider.SetVar(u"k", Ze_Variant(key));
        ASSERT_EQ(int(reuse.adaptor->ExecuteSQL(&reuse.provider, text, nullptr, Ze_WString(), -1, 0)), 0);
        EXPECT_EQ(Str(reuse.provider.GetVar(u"n")->ToString()), std::u16string(name));
    }
    // Closing succeeds only because the cursor is still there; without reuse ExecuteSQL would have
    // removed it.
    EXPECT_EQ(int(reuse.adaptor->CloseCursor(&reuse.provider, Ze_AdapterDB::StatementCursorName(text))), 0);
}

// Shows two ways to reach a value from before a change: the _old suffix and the useOriginal
// argument.
TEST_F(Statements, ValuesBeforeTheChangeAndFromTheOriginalStore) {
    Ze_Dataset& in = Input();
    in.AddColumn(u"qty", ZE_COL_INT, 4, 1);
    const int row = in.AppendRow(0);
    in.SetColumn(row, u"id", 1);
    in.SetColumn(row, u"qty", 10);
    // Turned on after the first values are in, so that only the step from 10 to 15 counts as a
    // change.
    in.SetUpdate(1);
    in.SetColumn(row, u"qty", 15);
    // qty_old is the value before the change; with useOriginal the row
    // indexes the store of originals.
    ASSERT_EQ(int(Sql(u"update item set qty = :qty * 100 + :qty_old where id = :id", u"in", 0)), 0);
    ASSERT_EQ(
        int(adaptor->ExecuteSQL(&worker->provider, u"update item set name = :qty where id = 2", nullptr, u"in", 0, 1)),
        0);
    ASSERT_EQ(int(adaptor->Commit()), 0);
    // 15 * 100 + 10 gives 1510. The name of row 2 is 10, the quantity from the store of originals,
    // where the current one would be 15.
    EXPECT_EQ(Committed("select qty from item where id = 1; select name from item where id = 2;"), "1510\n10\n");
}

}  // namespace
