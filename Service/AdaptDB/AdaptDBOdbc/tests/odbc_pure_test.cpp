// The adaptor's pure helpers: the login attributes of the connection string and
// the table from driver column types to dataset columns.
#include <gtest/gtest.h>

#include "../odbc_login.h"
#include "../odbc_types.h"
#include "adaptor_test_support.h"
#include "ze_colinfo.h"

namespace {

using adaptor_test::Str;

// Each case is applied twice and compared once, so one expected string covers both the appending
// and the call that must change nothing. The third case has a lower-case uid; in the fourth the
// empty user keeps the password out as well.
TEST(OdbcLogin, AppendsBracedLoginOnce) {
    struct Case {
        const char16_t* start;
        const char16_t* user;
        const char16_t* password;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"DSN=x", u"scott", u"tiger", u"DSN=x;UID={scott};PWD={tiger}"},
        {u"DSN=x", u"scott", u"a;b}c", u"DSN=x;UID={scott};PWD={a;b}}c}"},
        {u"DSN=x;uid=me", u"scott", u"tiger", u"DSN=x;uid=me"},
        {u"DSN=x", u"", u"tiger", u"DSN=x"},
    };
    for (const Case& c : cases) {
        Ze_WString text(c.start);
        ZeOdbcAppendLogin(text, c.user, c.password);
        ZeOdbcAppendLogin(text, c.user, c.password);
        EXPECT_EQ(Str(text), std::u16string(c.expected));
    }
}

// Sizes lie on both sides of the limits: VARCHAR 4000 is cut to 1024 and BIGINT 40 to 32, while
// DECIMAL 10 stays. LONGVARCHAR comes with 65536, which its fixed size of 0 ignores.
TEST(OdbcTypes, ColumnShapes) {
    struct Case {
        SQLSMALLINT sqlType;
        SQLULEN size;
        short type;
        short columnSize;
    };
    const Case cases[] = {
        {SQL_VARCHAR, 4000, ZE_COL_STRING, 1024},
        {SQL_WCHAR, 8, ZE_COL_STRING, 8},
        {SQL_DECIMAL, 10, ZE_COL_DECIMAL, 10},
        {SQL_BIGINT, 40, ZE_COL_DECIMAL, 32},
        {SQL_INTEGER, 10, ZE_COL_INT, 10},
        {SQL_TYPE_DATE, 10, ZE_COL_STRING, 10},
        {SQL_TYPE_TIMESTAMP, 19, ZE_COL_STRING, 0},
        {SQL_GUID, 36, ZE_COL_STRING, 19},
        {SQL_LONGVARCHAR, 65536, 11, 0},
        {SQL_VARBINARY, 10, ZE_COL_BLOB, 0},
        // Types the table does not list read as text of their size.
        {SQL_FLOAT + 1000, 12, ZE_COL_STRING, 12},
    };
    for (const Case& c : cases) {
        const Ze_OdbcColumnShape shape = ZeOdbcColumnShape(c.sqlType, c.size);
        EXPECT_EQ(shape.type, c.type) << c.sqlType;
        EXPECT_EQ(shape.size, c.columnSize) << c.sqlType;
    }
    EXPECT_EQ(Str(ZeOdbcTypeName(SQL_VARCHAR)), u"SQL_VARCHAR");
    // FLOAT and BINARY have a shape but no name, so the two tables do not cover the same codes.
    EXPECT_EQ(ZeOdbcTypeName(SQL_FLOAT), nullptr);
    EXPECT_EQ(ZeOdbcTypeName(SQL_BINARY), nullptr);
}

}  // namespace
