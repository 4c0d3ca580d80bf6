// Texts the data objects build from engine results and numbers.
#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace osl {

// The engine's message for the last failure on db, or the general text of
// resultCode when there is no connection.
std::u16string EngineErrorText(sqlite3* db, int resultCode);

// Text of the current row's column as UTF-16 (empty for null).
std::u16string ColumnText(sqlite3_stmt* statement, int column);

std::u16string DecimalText(std::int64_t value);

}  // namespace osl
