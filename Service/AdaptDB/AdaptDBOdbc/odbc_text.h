// Text between the system's UTF-16 strings and the driver manager's wide
// calls. The manager's wide unit is a 16-bit integer type, not char16_t, so
// text is copied unit by unit rather than reinterpreted.
#pragma once

// The system's headers come first: the driver manager's headers define BOOL
// as a macro, a name the platform layer's vocabulary declares itself.
#include "osl/types.h"
#include "ze_provider.h"
#include "ze_string.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#undef BOOL

#include <vector>

// The text's units and a terminating 0.
std::vector<SQLWCHAR> ZeToSqlText(const Ze_WString& text);
// length units of text; a negative length reads up to the first 0.
Ze_WString ZeFromSqlText(const SQLWCHAR* text, long length);

// Success or success with information.
inline bool ZeSqlOk(SQLRETURN rc) noexcept {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}
