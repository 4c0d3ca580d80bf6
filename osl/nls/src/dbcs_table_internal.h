// The generated data of a double-byte code page (dbcs_table_cp*.cpp, written
// by tools/nls_tables/gen_dbcs_tables.py) in the compact form it is kept in:
// single bytes, then runs of consecutive mapped codes over one array of
// characters. dbcs_codec.cpp expands it into lookup tables at first use.
#pragma once

#include <cstdint>
#include <span>

#include "osl/types.h"

namespace osl::nls_detail {

// Codes first .. first + count - 1 map to values[offset .. offset + count).
struct DbcsSpan {
    std::uint16_t first;
    std::uint16_t count;
    std::uint32_t offset;
};

// A byte 80..FF of singles that is kDbcsLeadByte starts a pair.
inline constexpr char16_t kDbcsLeadByte = 0;

struct DbcsTableData {
    UINT codePage;
    const char16_t* singles;          // bytes 80..FF alone
    std::span<const DbcsSpan> spans;  // sorted by code
    const char16_t* values;
    std::span<const std::uint16_t> decodeOnly;  // sorted; codes whose character is written as another code
};

extern const DbcsTableData kCp932Table;
extern const DbcsTableData kCp936Table;
extern const DbcsTableData kCp949Table;
extern const DbcsTableData kCp950Table;

}  // namespace osl::nls_detail
