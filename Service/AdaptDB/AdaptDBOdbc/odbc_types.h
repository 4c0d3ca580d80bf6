// How driver column types become dataset columns, and the names the column
// catalog shows for SQL type codes.
#pragma once

#include "odbc_text.h"

struct Ze_OdbcColumnShape {
    short type;
    short size;
};

// Dataset type and size of a result column of sqlType and columnSize.
// Types the table does not list become STRING columns of their size.
Ze_OdbcColumnShape ZeOdbcColumnShape(SQLSMALLINT sqlType, SQLULEN columnSize);

// "SQL_VARCHAR" for 12 and so on; null for a code without a listed name.
const char16_t* ZeOdbcTypeName(int sqlType);
