// The type table of result columns and the names of SQL type codes.
#include "odbc_types.h"

#include <algorithm>

#include "ze_colinfo.h"

namespace {

constexpr short kType11LongText = 11;
// Upper limits for column sizes. Both fit a short, which the driver's SQLULEN sizes need not.
constexpr SQLULEN kMaxText = 1024;
constexpr SQLULEN kMaxNumber = 32;
// Length of a date written like 2004-03-01.
constexpr short kDateTextSize = 10;
constexpr short kGuidTextSize = 19;

// The limit is applied before narrowing. Cast first, 65536 would become 0 with a 16-bit short;
// here 4000 against a limit of 1024 gives 1024.
short Clamp(SQLULEN size, SQLULEN most) {
    return static_cast<short>(std::min(size, most));
}

}  // namespace

// Only plain text, number and unlisted types take their size from the driver. The others get a
// fixed size whatever columnSize says: a timestamp reported with 19 becomes a STRING of size 0.
Ze_OdbcColumnShape ZeOdbcColumnShape(SQLSMALLINT sqlType, SQLULEN columnSize) {
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WVARCHAR:
    case SQL_WCHAR: return {ZE_COL_STRING, Clamp(columnSize, kMaxText)};
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
    // BIGINT goes with the decimals; only the narrower integer types below become INT columns.
    case SQL_BIGINT: return {ZE_COL_DECIMAL, Clamp(columnSize, kMaxNumber)};
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT: return {ZE_COL_INT, Clamp(columnSize, kMaxNumber)};
    case SQL_TYPE_DATE: return {ZE_COL_STRING, kDateTextSize};
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_BIT: return {ZE_COL_STRING, 0};
    case SQL_GUID: return {ZE_COL_STRING, kGuidTextSize};
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: return {kType11LongText, 0};
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return {ZE_COL_BLOB, 0};
    default:
        // The interval codes are consecutive, with YEAR first and MINUTE_TO_SECOND last, so one
        // range test covers them.
        if (sqlType >= SQL_INTERVAL_YEAR && sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND)
            return {ZE_COL_STRING, 0};
        // An unknown code still gives a readable column: size 12 stays 12, and sizes above 1024
        // are cut to it.
        return {ZE_COL_STRING, Clamp(columnSize, kMaxText)};
    }
}

// The names are literals, so the caller never frees them. It must expect null: SQL_FLOAT and
// SQL_BINARY have a column shape above but no name here.
const char16_t* ZeOdbcTypeName(int sqlType) {
    switch (sqlType) {
    case SQL_CHAR: return u"SQL_CHAR";
    case SQL_NUMERIC: return u"SQL_NUMERIC";
    case SQL_DECIMAL: return u"SQL_DECIMAL";
    case SQL_INTEGER: return u"SQL_INTEGER";
    case SQL_SMALLINT: return u"SQL_SMALLINT";
    case SQL_REAL: return u"SQL_REAL";
    case SQL_DOUBLE: return u"SQL_DOUBLE";
    case SQL_VARCHAR: return u"SQL_VARCHAR";
    case SQL_TYPE_DATE: return u"SQL_TYPE_DATE";
    case SQL_TYPE_TIME: return u"SQL_TYPE_TIME";
    case SQL_TYPE_TIMESTAMP: return u"SQL_TYPE_TIMESTAMP";
    case SQL_INTERVAL_YEAR: return u"SQL_INTERVAL_YEAR";
    case SQL_INTERVAL_MONTH: return u"SQL_INTERVAL_MONTH";
    case SQL_INTERVAL_DAY: return u"SQL_INTERVAL_DAY";
    case SQL_INTERVAL_HOUR: return u"SQL_INTERVAL_HOUR";
    case SQL_INTERVAL_MINUTE: return u"SQL_INTERVAL_MINUTE";
    case SQL_INTERVAL_SECOND: return u"SQL_INTERVAL_SECOND";
    case SQL_INTERVAL_YEAR_TO_MONTH: return u"SQL_INTERVAL_YEAR_TO_MONTH";
    case SQL_INTERVAL_DAY_TO_HOUR: return u"SQL_INTERVAL_DAY_TO_HOUR";
    case SQL_INTERVAL_DAY_TO_MINUTE: return u"SQL_INTERVAL_DAY_TO_MINUTE";
    case SQL_INTERVAL_DAY_TO_SECOND: return u"SQL_INTERVAL_DAY_TO_SECOND";
    case SQL_INTERVAL_HOUR_TO_MINUTE: return u"SQL_INTERVAL_HOUR_TO_MINUTE";
    case SQL_INTERVAL_HOUR_TO_SECOND: return u"SQL_INTERVAL_HOUR_TO_SECOND";
    case SQL_INTERVAL_MINUTE_TO_SECOND: return u"SQL_INTERVAL_MINUTE_TO_SECOND";
    case SQL_LONGVARCHAR: return u"SQL_LONGVARCHAR";
    case SQL_VARBINARY: return u"SQL_VARBINARY";
    case SQL_LONGVARBINARY: return u"SQL_LONGVARBINARY";
    case SQL_BIGINT: return u"SQL_BIGINT";
    case SQL_TINYINT: return u"SQL_TINYINT";
    case SQL_BIT: return u"SQL_BIT";
    case SQL_WCHAR: return u"SQL_WCHAR";
    case SQL_WVARCHAR: return u"SQL_WVARCHAR";
    case SQL_WLONGVARCHAR: return u"SQL_WLONGVARCHAR";
    case SQL_GUID: return u"SQL_GUID";
    default: return nullptr;
    }
}
