// Recordsets: field descriptions and values of real tables, moving through
// rows, statements without rows, and failures.
#include <sqlite3.h>

#include <array>
#include <vector>

#include "database_fixture.h"

namespace {

using osl::VARIANT;

// These tests run SQL through ADORecordset on the fixture's connection and check the result codes,
// field descriptions, values and states that come back. Run prepares tables, Open starts a
// statement, and the get_ calls and MoveNext then walk its rows. The connection is shared within a
// test: failed calls leave their error in its Errors collection, and closing it closes its
// recordsets. Most setup steps use ASSERT, because the checks after them would mean nothing once
// they failed.
constexpr osl::HRESULT kClosed = osl::MakeAdoHresult(osl::adErrObjectClosed);
constexpr osl::HRESULT kNoCurrentRecord = osl::MakeAdoHresult(osl::adErrNoCurrentRecord);

class RecordsetTest : public DatabaseTest {
protected:
    // Uses EXPECT, since an ASSERT can't return from a function with a result. A failed count
    // therefore doesn't stop the test here; callers assert the size before they index the vector.
    std::vector<osl::ADOField> Fields(osl::ADORecordset& rs) {
        osl::LONG count = 0;
        EXPECT_EQ(rs.get_FieldCount(count), osl::S_OK);
        std::vector<osl::ADOField> fields(static_cast<std::size_t>(count));
        for (osl::LONG i = 0; i < count; ++i)
            EXPECT_EQ(rs.get_Field(i, fields[static_cast<std::size_t>(i)]), osl::S_OK);
        return fields;
    }
};

// Each case stores one literal in a column of the declared type and reads it back. Some
// expectations follow from conversion: MONEY 19.99 comes back as 199900, the amount times 10000,
// and 10:30 is 10.5 / 24 = 0.4375 of a day. SQLite gives a DATE column numeric affinity, so
// '20040301' is stored as a number and must still read as a date. The NULL case shows that the
// type comes from the declaration, not from the value.
TEST_F(RecordsetTest, DescribesAndReadsEachDeclaredType) {
    const struct {
        const char16_t* declared;
        const char16_t* literal;
        osl::DataTypeEnum type;
        osl::LONG size;
        VARIANT value;
    } cases[] = {
        {u"BOOLEAN", u"1", osl::adBoolean, 2, VARIANT::Bool(true)},
        {u"TINYINT", u"7", osl::adUnsignedTinyInt, 1, VARIANT::UI1(7)},
        {u"SMALLINT", u"-2", osl::adSmallInt, 2, VARIANT::I2(-2)},
        {u"INTEGER", u"123456", osl::adInteger, 4, VARIANT::I4(123456)},
        {u"BIGINT", u"5000000000", osl::adBigInt, 8, VARIANT::I8(5000000000)},
        {u"REAL", u"1.5", osl::adDouble, 8, VARIANT::R8(1.5)},
        {u"DECIMAL(10,2)", u"'12.25'", osl::adDecimal, 10, VARIANT::R8(12.25)},
        {u"MONEY", u"19.99", osl::adCurrency, 8, VARIANT::Currency({199900})},
        {u"DATETIME", u"'2004-03-01 10:30:00'", osl::adDBTimeStamp, 16, VARIANT::Date(38047.4375)},
        {u"DATE", u"'20040301'", osl::adDBDate, 6, VARIANT::Date(38047.0)},
        {u"DATETIME", u"julianday('2004-03-01 10:30')", osl::adDBTimeStamp, 16, VARIANT::Date(38047.4375)},
        {u"VARCHAR(20)", u"'text'", osl::adVarWChar, 20, VARIANT::Text(u"text")},
        {u"TEXT", u"42", osl::adLongVarWChar, osl::kUnboundedFieldSize, VARIANT::Text(u"42")},
        {u"BLOB", u"x'00ff'", osl::adLongVarBinary, osl::kUnboundedFieldSize, VARIANT::Binary({0, 0xFF})},
        {u"INTEGER", u"NULL", osl::adInteger, 4, VARIANT::Null()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.declared) + u" " + c.literal));
        Run(u"DROP TABLE IF EXISTS t");
        // Type and literal are joined into the SQL because a parameter can't stand for a column
        // type, and julianday(...) has to be evaluated by the engine.
        Run(u"CREATE TABLE t (v " + std::u16string(c.declared) + u")");
        Run(u"INSERT INTO t VALUES (" + std::u16string(c.literal) + u")");
        // Declared inside the loop so that each case opens a new recordset; Open on one that is
        // still open is refused.
        osl::ADORecordset rs;
        ASSERT_EQ(rs.Open(u"SELECT v FROM t", connection), osl::S_OK) << FirstError();
        const auto fields = Fields(rs);
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].Name, u"v");
        EXPECT_EQ(fields[0].Type, c.type);
        EXPECT_EQ(fields[0].DefinedSize, c.size);
        VARIANT value;
        ASSERT_EQ(rs.get_Value(0, value), osl::S_OK);
        // Compared on its own so that a wrong type, such as I4 where I2 is expected, is reported
        // as such.
        EXPECT_EQ(value.vt(), c.value.vt());
        EXPECT_EQ(value, c.value);
    }
}

// Expressions have no declared type, so the type follows the value in the first row: 1 + 1 gives
// adInteger. NULL has no type to offer and is described as adVarWChar.
TEST_F(RecordsetTest, ExpressionsTakeTheirTypeFromTheFirstRow) {
    osl::ADORecordset rs;
    ASSERT_EQ(rs.Open(u"SELECT 1 + 1 AS n, 2.5, 'a' || 'b', x'01', NULL", connection), osl::S_OK);
    const auto fields = Fields(rs);
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].Name, u"n");
    const osl::DataTypeEnum types[] = {osl::adInteger, osl::adDouble, osl::adVarWChar, osl::adLongVarBinary,
                                       osl::adVarWChar};
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].Type, types[i]) << i;
    VARIANT value;
    ASSERT_EQ(rs.get_Value(0, value), osl::S_OK);
    EXPECT_EQ(value, VARIANT::I4(2));
}

TEST_F(RecordsetTest, MovesForwardToTheEnd) {
    // The rows go in unordered and with one too many, so "abc" comes out only if the bound limit
    // of 3 drops 'd' and ORDER BY is honoured.
    Run(u"CREATE TABLE t (k INTEGER, name TEXT)");
    Run(u"INSERT INTO t VALUES (3, 'c'), (1, 'a'), (2, 'b'), (4, 'd')");
    osl::ADORecordset rs;
    const std::array<VARIANT, 1> limit{VARIANT::I4(3)};
    ASSERT_EQ(rs.Open(u"SELECT name FROM t WHERE k <= ? ORDER BY k", connection, osl::adOpenForwardOnly,
                      osl::adLockReadOnly, osl::adCmdText, limit),
              osl::S_OK);
    std::u16string names;
    for (;;) {
        // Starts as true so that a get_EOF that succeeds without setting it ends the loop. The end
        // is tested before the first read because Open already stands on the first row, if there
        // is one.
        bool atEnd = true;
        ASSERT_EQ(rs.get_EOF(atEnd), osl::S_OK);
        if (atEnd)
            break;
        VARIANT name;
        ASSERT_EQ(rs.get_Value(0, name), osl::S_OK);
        names += name.bstrVal();
        ASSERT_EQ(rs.MoveNext(), osl::S_OK);
    }
    EXPECT_EQ(names, u"abc");

    VARIANT value;
    // Past the last row the recordset is still open, so the answer is kNoCurrentRecord and not
    // kClosed.
    EXPECT_EQ(rs.MoveNext(), kNoCurrentRecord);
    EXPECT_EQ(rs.get_Value(0, value), kNoCurrentRecord);
    // The index is judged before the row: only field 0 exists, so 1 and -1 are not found even
    // though there is no current record either.
    EXPECT_EQ(rs.get_Value(1, value), osl::MakeAdoHresult(osl::adErrItemNotFound));
    EXPECT_EQ(rs.get_Value(-1, value), osl::MakeAdoHresult(osl::adErrItemNotFound));
    // Four calls have failed by now, yet one error is held: failures don't pile up.
    ASSERT_EQ(connection.Errors().size(), 1u);
    EXPECT_EQ(rs.Close(), osl::S_OK);
    EXPECT_EQ(rs.State(), osl::adStateClosed);
    EXPECT_EQ(rs.Close(), kClosed);
}

TEST_F(RecordsetTest, AnEmptyResultStillDescribesItsFields) {
    Run(u"CREATE TABLE t (k INTEGER, born DATE)");
    osl::ADORecordset rs;
    ASSERT_EQ(rs.Open(u"SELECT k, born FROM t", connection), osl::S_OK);
    // Starts as false, so the true expected below must come from the call.
    bool atEnd = false;
    ASSERT_EQ(rs.get_EOF(atEnd), osl::S_OK);
    EXPECT_TRUE(atEnd);
    const auto fields = Fields(rs);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1].Name, u"born");
    EXPECT_EQ(fields[1].Type, osl::adDBDate);
}

TEST_F(RecordsetTest, AStatementWithoutRowsRunsWhenOpened) {
    Run(u"CREATE TABLE t (name TEXT)");
    osl::ADORecordset rs;
    // The quote and the comment marks would change the statement if they were pasted into it.
    // Bound as a parameter, the text is stored unchanged, as the last check confirms.
    const std::array<VARIANT, 1> name{VARIANT::Text(u"' or 1=1 --")};
    ASSERT_EQ(rs.Open(u"INSERT INTO t VALUES (?)", connection, osl::adOpenForwardOnly, osl::adLockReadOnly,
                      osl::adCmdText, name),
              osl::S_OK);
    // Starts at -1 so that the 0 must have been written by the call. Success here also shows that
    // the recordset is open, with no fields and already at its end.
    osl::LONG count = -1;
    bool atEnd = false;
    EXPECT_EQ(rs.get_FieldCount(count), osl::S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rs.get_EOF(atEnd), osl::S_OK);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(Scalar(u"SELECT name FROM t").bstrVal(), u"' or 1=1 --");
}

TEST_F(RecordsetTest, FailuresLeaveTheRecordsetClosed) {
    osl::ADORecordset rs;
    // The overflow shows only when the row is computed, after preparing succeeded.
    EXPECT_EQ(rs.Open(u"SELECT abs(-9223372036854775807 - 1)", connection), osl::E_FAIL);
    EXPECT_EQ(rs.State(), osl::adStateClosed);
    ASSERT_EQ(connection.Errors().size(), 1u);
    EXPECT_EQ(connection.Errors()[0].NativeError, SQLITE_ERROR);
    EXPECT_NE(connection.Errors()[0].Description.find(u"integer overflow"), std::u16string::npos);

    // An options value of 8 is refused as an argument, with its own code, whereas the unknown
    // table below fails in the engine with E_FAIL.
    EXPECT_EQ(rs.Open(u"SELECT 1", connection, osl::adOpenUnspecified, osl::adLockUnspecified, 8),
              osl::MakeAdoHresult(osl::adErrInvalidArgument));
    EXPECT_EQ(rs.Open(u"SELECT * FROM nowhere", connection), osl::E_FAIL);

    bool atEnd = false;
    osl::LONG count = 0;
    VARIANT value;
    EXPECT_EQ(rs.get_EOF(atEnd), kClosed);
    EXPECT_EQ(rs.get_FieldCount(count), kClosed);
    EXPECT_EQ(rs.get_Value(0, value), kClosed);
    EXPECT_EQ(rs.MoveNext(), kClosed);

    // The earlier failures don't spoil the object: it opens normally, and only a second Open
    // without a Close between them is refused.
    ASSERT_EQ(rs.Open(u"SELECT 1", connection), osl::S_OK);
    EXPECT_EQ(rs.Open(u"SELECT 1", connection), osl::MakeAdoHresult(osl::adErrObjectOpen));
}

// Two recordsets are open at once to show that closing the connection reaches both, not just the
// latest.
TEST_F(RecordsetTest, ClosingTheConnectionClosesItsRecordsets) {
    Run(u"CREATE TABLE t (k INTEGER)");
    Run(u"INSERT INTO t VALUES (1), (2)");
    osl::ADORecordset first;
    osl::ADORecordset second;
    ASSERT_EQ(first.Open(u"SELECT k FROM t", connection), osl::S_OK);
    ASSERT_EQ(second.Open(u"SELECT k FROM t", connection), osl::S_OK);
    ASSERT_EQ(connection.Close(), osl::S_OK);
    EXPECT_EQ(first.State(), osl::adStateClosed);
    EXPECT_EQ(second.State(), osl::adStateClosed);
    EXPECT_EQ(first.MoveNext(), kClosed);

    // A recordset may also outlive its connection.
    osl::ADORecordset survivor;
    {
        // Destroyed at the end of the block without a Close, while survivor is still open on it.
        // Its query needs t to outlast the connection that created it, so the connection string
        // must lead to the same stored data.
        osl::ADOConnection shortLived;
        ASSERT_EQ(shortLived.Open(kConnectionString), osl::S_OK);
        ASSERT_EQ(survivor.Open(u"SELECT k FROM t", shortLived), osl::S_OK);
    }
    EXPECT_EQ(survivor.State(), osl::adStateClosed);
}

}  // namespace
