// Connections: opening database files below the device root, statements
// with bound values, transactions, and the errors failures leave.
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "database_fixture.h"
#include "osl/kernel/event_errors.h"

namespace {

using osl::VARIANT;

// Drives ADOConnection against a real SQLite file below a temporary root. The fixture opens the
// connection and creates an empty people table before each test, and the tests then run SQL
// through Run, Execute and Scalar. A second connection to the same file is used where a result
// must be seen from outside the first one. Failures are checked twice, by the HRESULT returned and
// by the entry left in Errors().
constexpr osl::HRESULT kInvalidConnection = osl::MakeAdoHresult(osl::adErrInvalidConnection);
constexpr osl::HRESULT kInvalidArgument = osl::MakeAdoHresult(osl::adErrInvalidArgument);

class ConnectionTest : public DatabaseTest {
protected:
    // The base SetUp must come first: it creates the Data directory and opens the connection that
    // Run needs.
    void SetUp() override {
        DatabaseTest::SetUp();
        Run(u"CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT)");
    }

    // A failed query would also read as 0 here, because llVal gives 0 for a variant without an
    // integer, but Scalar has then already recorded a test failure.
    osl::LONG CountPeople() { return static_cast<osl::LONG>(Scalar(u"SELECT count(*) FROM people").llVal()); }
};

TEST_F(ConnectionTest, OpensTheDeviceFileInAnyLetterCase) {
    EXPECT_EQ(connection.State(), osl::adStateOpen);
    EXPECT_TRUE(root.exists("Data/test.db"));
    Run(u"INSERT INTO people (name) VALUES ('Ann')");

    osl::ADOConnection other;
    // The path differs from the created one only in letter case. The DELETE below finds the row
    // inserted through the first connection, which shows that both opened the same file and not a
    // new empty one.
    ASSERT_EQ(other.Open(u"Data Source='\\DATA\\TEST.DB'", u"user", u"secret"), osl::S_OK);
    osl::LONG affected = 0;
    EXPECT_EQ(other.Execute(u"DELETE FROM people", {}, &affected), osl::S_OK);
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(other.Close(), osl::S_OK);
    EXPECT_EQ(other.State(), osl::adStateClosed);
    // Closing twice is an error for the caller, not a silent success.
    EXPECT_EQ(other.Close(), osl::MakeAdoHresult(osl::adErrObjectClosed));
}

TEST_F(ConnectionTest, ReadsTheFileFromDatabaseAndIgnoresTheDriver) {
    // The row marks the right file: a connection to any other database would find no people table
    // and fail the count.
    Run(u"INSERT INTO people (name) VALUES ('Ann')");
    // The third string names two files, and the count of 1 shows that Data Source wins over
    // Database, even when Database comes first.
    for (const char16_t* text :
         {u"DRIVER=/usr/lib/odbc/any.so;Database=\\Data\\test.db", u"database=\\data\\TEST.DB;Provider=Local",
          u"Database=\\Data\\missing\\x.db;Data Source=\\Data\\test.db"}) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(text)));
        osl::ADOConnection other;
        ASSERT_EQ(other.Open(text), osl::S_OK);
        osl::ADORecordset rs;
        ASSERT_EQ(rs.Open(u"SELECT count(*) FROM people", other), osl::S_OK);
        osl::VARIANT count;
        ASSERT_EQ(rs.get_Value(0, count), osl::S_OK);
        EXPECT_EQ(count.llVal(), 1);
    }
    osl::ADOConnection other;
    // An empty Database value counts as no file at all, and the DRIVER entry does not make up for
    // it.
    EXPECT_EQ(other.Open(u"DRIVER=x.so;Database="), osl::MakeAdoHresult(osl::adErrInvalidConnection));
}

TEST_F(ConnectionTest, RefusesUnusableConnectionStrings) {
    const struct {
        const char16_t* text;
        // Stays 0 when the string itself names no usable file. A path that was read but refused
        // carries the system error: leaving the root through ".." gives ERROR_ACCESS_DENIED, a
        // drive letter gives ERROR_INVALID_NAME.
        osl::LONG nativeError;
    } cases[] = {
        {u"Provider=Local", 0},
        {u"Data Source=", 0},
        {u"Data Source='unterminated", 0},
        {u"Data Source=\\..\\outside.db", static_cast<osl::LONG>(osl::ERROR_ACCESS_DENIED)},
        {u"Data Source=c:\\db.db", static_cast<osl::LONG>(osl::ERROR_INVALID_NAME)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.text)));
        osl::ADOConnection other;
        EXPECT_EQ(other.Open(c.text), kInvalidConnection);
        EXPECT_EQ(other.State(), osl::adStateClosed);
        ASSERT_EQ(other.Errors().size(), 1u);
        EXPECT_EQ(other.Errors()[0].Number, kInvalidConnection);
        EXPECT_EQ(other.Errors()[0].NativeError, c.nativeError);
        EXPECT_FALSE(other.Errors()[0].Description.empty());
    }
    // The refusal must come before the engine is asked to open the path, since opening could
    // create the file beside the root.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(root.path()).parent_path() / "outside.db"));
    // The fixture's connection is already open, and a second Open is refused instead of replacing
    // it.
    EXPECT_EQ(connection.Open(kConnectionString), osl::MakeAdoHresult(osl::adErrObjectOpen));
}

TEST_F(ConnectionTest, ReportsEngineFailuresWithTheirCodesAndTexts) {
    root.write("Data/notes.db", "this file holds no database, only some text that is long enough to be read");
    osl::ADOConnection other;
    // SQLite does not read a file's content when it merely opens it, so Open has to touch the
    // database for this failure to show here and not at the first statement.
    EXPECT_EQ(other.Open(u"Data Source=\\Data\\notes.db"), osl::E_FAIL);
    EXPECT_EQ(other.State(), osl::adStateClosed);
    ASSERT_EQ(other.Errors().size(), 1u);
    EXPECT_EQ(other.Errors()[0].NativeError, SQLITE_NOTADB);

    const struct {
        const char16_t* sql;
        // SQLITE_CONSTRAINT_PRIMARYKEY is an extended code, so NativeError must hold more than the
        // primary code SQLITE_CONSTRAINT.
        osl::LONG nativeError;
        const char16_t* text;
    } cases[] = {
        {u"INSERT INTO people (id, name) VALUES (1, 'again')", SQLITE_CONSTRAINT_PRIMARYKEY,
         u"UNIQUE constraint failed"},
        {u"SELEKT 1", SQLITE_ERROR, u"syntax error"},
        {u"SELECT * FROM nowhere", SQLITE_ERROR, u"no such table: nowhere"},
    };
    // The first case needs this row: its insert repeats id 1 and so breaks the primary key.
    Run(u"INSERT INTO people (id, name) VALUES (1, 'first')");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.sql)));
        EXPECT_EQ(connection.Execute(c.sql), osl::E_FAIL);
        // Still one entry after the second and third failure, so each operation starts its own
        // list.
        ASSERT_EQ(connection.Errors().size(), 1u);
        EXPECT_EQ(connection.Errors()[0].Number, osl::E_FAIL);
        EXPECT_EQ(connection.Errors()[0].NativeError, c.nativeError);
        // A substring is enough, because the engine adds details such as the column name to its
        // message.
        EXPECT_NE(connection.Errors()[0].Description.find(c.text), std::u16string::npos) << FirstError();
    }
    // The next successful operation empties the list.
    EXPECT_EQ(connection.Execute(u"SELECT 1"), osl::S_OK);
    EXPECT_TRUE(connection.Errors().empty());
}

TEST_F(ConnectionTest, ReadOnlyModeRefusesChanges) {
    osl::ADOConnection reader;
    ASSERT_EQ(reader.Open(u"Data Source=\\Data\\test.db;Mode=read"), osl::S_OK);
    EXPECT_EQ(reader.Execute(u"INSERT INTO people (name) VALUES ('x')"), osl::E_FAIL);
    ASSERT_EQ(reader.Errors().size(), 1u);
    // SQLite keeps the primary code in the low byte of an extended code, so the mask accepts each
    // read-only variant.
    EXPECT_EQ(reader.Errors()[0].NativeError & 0xFF, SQLITE_READONLY);
}

TEST_F(ConnectionTest, CountsTheRowsAStatementChanged) {
    // The steps build on each other. After three inserts the UPDATE changes 'b' and 'c' but not
    // 'a', giving 2, and the last DELETE removes the three rows. CREATE and SELECT must report 0,
    // although SQLite's own change counter still holds the number from the statement before.
    const struct {
        const char16_t* sql;
        osl::LONG affected;
    } steps[] = {
        {u"INSERT INTO people (name) VALUES ('a'), ('b'), ('c')", 3},
        {u"CREATE TABLE other (x)", 0},
        {u"UPDATE people SET name = upper(name) WHERE name <> 'a'", 2},
        {u"SELECT * FROM people", 0},
        {u"DELETE FROM people WHERE name = 'none'", 0},
        {u"DELETE FROM people", 3},
    };
    for (const auto& step : steps) {
        // Starts at -1 so that an expected 0 proves Execute wrote the count.
        osl::LONG affected = -1;
        EXPECT_EQ(connection.Execute(step.sql, {}, &affected), osl::S_OK) << FirstError();
        EXPECT_EQ(affected, step.affected) << ::testing::PrintToString(std::u16string(step.sql));
    }
}

TEST_F(ConnectionTest, TransactionsCommitOrVanishTogether) {
    const auto insertPair = [this] {
        Run(u"INSERT INTO people (name) VALUES ('one')");
        Run(u"INSERT INTO people (name) VALUES ('two')");
    };
    ASSERT_EQ(connection.BeginTrans(), osl::S_OK);
    insertPair();
    ASSERT_EQ(connection.RollbackTrans(), osl::S_OK);
    EXPECT_EQ(CountPeople(), 0);

    ASSERT_EQ(connection.BeginTrans(), osl::S_OK);
    insertPair();
    ASSERT_EQ(connection.CommitTrans(), osl::S_OK);
    osl::ADOConnection other;
    // Another connection sees only committed rows, so the 2 read through it proves that the commit
    // reached the file.
    ASSERT_EQ(other.Open(kConnectionString), osl::S_OK);
    osl::ADORecordset rs;
    ASSERT_EQ(rs.Open(u"SELECT count(*) FROM people", other), osl::S_OK);
    VARIANT count;
    ASSERT_EQ(rs.get_Value(0, count), osl::S_OK);
    EXPECT_EQ(count.llVal(), 2);
    rs.Close();

    // Closing inside a transaction drops its changes.
    ASSERT_EQ(connection.BeginTrans(), osl::S_OK);
    insertPair();
    ASSERT_EQ(connection.Close(), osl::S_OK);
    ASSERT_EQ(connection.Open(kConnectionString), osl::S_OK);
    // The two rows committed earlier remain; 4 would mean that Close had committed the open
    // transaction.
    EXPECT_EQ(CountPeople(), 2);
}

TEST_F(ConnectionTest, TransactionCallsOutOfOrderFail) {
    // With no transaction begun, the engine itself refuses the commit and the rollback, hence
    // E_FAIL with SQLITE_ERROR.
    EXPECT_EQ(connection.CommitTrans(), osl::E_FAIL);
    ASSERT_EQ(connection.Errors().size(), 1u);
    EXPECT_EQ(connection.Errors()[0].NativeError, SQLITE_ERROR);
    EXPECT_EQ(connection.RollbackTrans(), osl::E_FAIL);
    ASSERT_EQ(connection.BeginTrans(), osl::S_OK);
    EXPECT_EQ(connection.BeginTrans(), osl::E_FAIL);  // no nesting
    // The refused second BeginTrans leaves the first transaction open, so this commit still has
    // something to end.
    EXPECT_EQ(connection.CommitTrans(), osl::S_OK);
}

TEST_F(ConnectionTest, BoundValuesAreStoredByType) {
    // The column has no declared type, so SQLite applies no conversion on storing and typeof shows
    // exactly how the value was bound.
    Run(u"CREATE TABLE cells (x)");
    const struct {
        VARIANT value;
        // Currency counts ten-thousandths: 125000 is 12.5 and becomes a real, 30000 is 3 and
        // becomes an integer. In the date 38047.4375 the fraction times 24 is 10.5 hours, hence
        // 10:30:00. Empty text and an empty blob must keep their types; SQLite would store null if
        // it were handed a null pointer for them.
        const char16_t* storage;
        const char16_t* text;
    } cases[] = {
        {VARIANT::Text(u"héllo 한"), u"text", u"héllo 한"},
        {VARIANT::Text(u""), u"text", u""},
        {VARIANT::I2(-5), u"integer", u"-5"},
        {VARIANT::I4(2000000000), u"integer", u"2000000000"},
        {VARIANT::I8(std::int64_t{1} << 40), u"integer", u"1099511627776"},
        {VARIANT::UI1(255), u"integer", u"255"},
        {VARIANT::R8(2.5), u"real", u"2.5"},
        {VARIANT::Bool(true), u"integer", u"1"},
        {VARIANT::Bool(false), u"integer", u"0"},
        {VARIANT::Currency({125000}), u"real", u"12.5"},
        {VARIANT::Currency({30000}), u"integer", u"3"},
        {VARIANT::Date(38047.4375), u"text", u"2004-03-01 10:30:00"},
        {VARIANT::Null(), u"null", nullptr},
        {VARIANT(), u"null", nullptr},
        {VARIANT::Binary({0, 1, 0xFF}), u"blob", nullptr},
        {VARIANT::Binary({}), u"blob", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.storage)));
        // Leaves one row per case, the single value that Scalar reads.
        Run(u"DELETE FROM cells");
        const std::array<VARIANT, 1> parameters{c.value};
        ASSERT_EQ(connection.Execute(u"INSERT INTO cells VALUES (?)", parameters), osl::S_OK) << FirstError();
        EXPECT_EQ(Scalar(u"SELECT typeof(x) FROM cells").bstrVal(), c.storage);
        // Cases with a null text are the nulls and blobs, where a cast to text would tell nothing.
        if (c.text != nullptr) {
            EXPECT_EQ(Scalar(u"SELECT CAST(x AS TEXT) FROM cells").bstrVal(), c.text);
        }
        if (c.value.vt() == osl::VT_BINARY) {
            // For the empty blob this comparison alone is weak, as bytes() is also empty for other
            // types; the typeof check above covers that case.
            EXPECT_EQ(Scalar(u"SELECT x FROM cells").bytes(), c.value.bytes());
        }
    }
}

TEST_F(ConnectionTest, BoundValuesNeverChangeWhatAStatementDoes) {
    Run(u"INSERT INTO people (name) VALUES ('Ann'), ('Bob')");
    // Quotes, comment marks, a second statement and a bare "?" would each change the SQL if the
    // text were pasted into it. Bound, they are only names that match nobody.
    const char16_t* hostile[] = {u"' or 1=1 --", u"x' OR '1'='1", u"Ann'; DROP TABLE people; --", u"?", u"O'Brien\\"};
    for (const char16_t* text : hostile) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(text)));
        const std::array<VARIANT, 1> value{VARIANT::Text(text)};
        osl::LONG affected = -1;
        ASSERT_EQ(connection.Execute(u"DELETE FROM people WHERE name = ?", value, &affected), osl::S_OK);
        // Neither Ann nor Bob has such a name. A condition like 1=1 taken as SQL would have
        // deleted both.
        EXPECT_EQ(affected, 0);
        EXPECT_EQ(Scalar(u"SELECT count(*) FROM people WHERE name = ?", value).llVal(), 0);
        // Stored and read back unchanged.
        ASSERT_EQ(connection.Execute(u"INSERT INTO people (name) VALUES (?)", value), osl::S_OK);
        // The id column is an INTEGER PRIMARY KEY and so equals the rowid. last_insert_rowid
        // belongs to a connection, so the insert and this query must share one.
        EXPECT_EQ(Scalar(u"SELECT name FROM people WHERE id = last_insert_rowid()").bstrVal(), text);
        ASSERT_EQ(connection.Execute(u"DELETE FROM people WHERE id = last_insert_rowid()"), osl::S_OK);
    }
    EXPECT_EQ(CountPeople(), 2);
}

TEST_F(ConnectionTest, RefusesCommandsThatDoNotMatchTheirValues) {
    const std::array<VARIANT, 1> one{VARIANT::I4(1)};
    const struct {
        const char16_t* sql;
        // A span does not own its values, so the array above must outlive the table.
        std::span<const VARIANT> values;
        osl::HRESULT expected;
    } cases[] = {
        {u"DELETE FROM people WHERE id = ? OR id = ?", one, kInvalidArgument},
        {u"DELETE FROM people", one, kInvalidArgument},
        {u"INSERT INTO people (name) VALUES ('x'); DROP TABLE people", {}, kInvalidArgument},
        {u"INSERT INTO people (name) VALUES ('x'); nonsense", {}, kInvalidArgument},
        {u"", {}, kInvalidArgument},
        {u"  -- only a comment", {}, kInvalidArgument},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.sql)));
        // A second statement is refused whether or not it would compile, and the first one must
        // not run either: the count at the end would find its 'x'.
        EXPECT_EQ(connection.Execute(c.sql, c.values), c.expected);
        ASSERT_EQ(connection.Errors().size(), 1u);
        EXPECT_FALSE(connection.Errors()[0].Description.empty());
    }
    // The day 1e9 lies far beyond 2958465, the last day a DATE can hold, so there is no date text
    // to bind.
    const std::array<VARIANT, 1> badDate{VARIANT::Date(1e9)};
    EXPECT_EQ(connection.Execute(u"INSERT INTO people (name) VALUES (?)", badDate),
              osl::MakeAdoHresult(osl::adErrDataConversion));
    // Nothing ran; a trailing comment after one statement is fine.
    EXPECT_EQ(connection.Execute(u"SELECT count(*) FROM people; -- done"), osl::S_OK);
    EXPECT_EQ(CountPeople(), 0);
}

}  // namespace

TEST_F(ConnectionTest, OneTextRunAgainTakesItsNewValuesEachTime) {
    // Execute keeps what it compiled for the next run of the same text; each
    // run must still see only its own values, its own failures and the
    // current table.
    Run(u"CREATE UNIQUE INDEX people_name ON people (name)");
    const char16_t* insert = u"INSERT INTO people (name) VALUES (?)";
    // Passes the same SQL text on each call and only changes the value, which is what lets a kept
    // statement be used again.
    const auto Insert = [&](const char16_t* name) {
        const std::array<VARIANT, 1> value{VARIANT::Text(name)};
        return connection.Execute(insert, value);
    };
    EXPECT_EQ(Insert(u"a"), osl::S_OK);
    EXPECT_EQ(Insert(u"b"), osl::S_OK);
    // The unique index rejects the second 'a'. The insert of 'c' after it must still work, so a
    // failed run may not leave the kept statement in a failed state.
    EXPECT_EQ(Insert(u"a"), osl::E_FAIL);
    EXPECT_EQ(Insert(u"c"), osl::S_OK);
    // Without values the call must fail; the 'c' bound by the previous run may not fill the
    // marker.
    EXPECT_EQ(connection.Execute(insert), kInvalidArgument);
    // The inner query sorts the names, and the result holds no trace of the two refused inserts.
    EXPECT_EQ(Scalar(u"SELECT group_concat(name, ',') FROM (SELECT name FROM people ORDER BY name)").bstrVal(),
              u"a,b,c");

    // Dropping the table makes what was compiled for the insert out of date. The "d:new" below
    // shows that the next run works on the new table, including the default of its added column.
    Run(u"DROP TABLE people");
    Run(u"CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, kind TEXT DEFAULT 'new')");
    EXPECT_EQ(Insert(u"d"), osl::S_OK) << FirstError();
    EXPECT_EQ(Scalar(u"SELECT name || ':' || kind FROM people").bstrVal(), u"d:new");

    // A compiled statement belongs to the engine connection it was made on, so the insert after
    // reopening has to be compiled afresh. The final 2 counts 'd' and 'e'.
    ASSERT_EQ(connection.Close(), osl::S_OK);
    ASSERT_EQ(connection.Open(kConnectionString), osl::S_OK);
    EXPECT_EQ(Insert(u"e"), osl::S_OK) << FirstError();
    EXPECT_EQ(CountPeople(), 2);
}
