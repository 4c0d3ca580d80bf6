// Binding VARIANT values to the markers of a prepared statement.
#pragma once

#include "osl/data/variant.h"

struct sqlite3_stmt;

namespace osl {

// The engine's storage for each type: integers (VT_I2, VT_I4, VT_I8,
// VT_UI1, VT_ERROR) as integers, VT_BOOL as 1 or 0, VT_R4 and VT_R8 as
// reals, VT_CY as a whole number when it has no fraction and else as a
// real, VT_DATE as the text FormatDateText writes, VT_BSTR as text,
// VT_BINARY as a blob, VT_EMPTY and VT_NULL as null.
enum class BindOutcome { Bound, EngineFailed, Unsupported };

// Binds value to the marker at position (1-based); resultCode receives the
// engine's code when it failed.
BindOutcome BindValue(sqlite3_stmt* statement, int position, const VARIANT& value, int& resultCode);

}  // namespace osl
