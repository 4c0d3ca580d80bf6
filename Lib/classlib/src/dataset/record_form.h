// Sizes and marks of the record form shared by its writer and its reader:
// a 16-bit cell count, type word and original index, then the cells.
#pragma once

namespace ze_record_form {

// The original index word of a record that has none.
inline constexpr unsigned kNoOrgIdx = 0xFFFF;
// The cell count, type word and original index in front of the cells.
inline constexpr long kHeadSize = 6;
// The smallest cell: its type word.
inline constexpr long kMinCellSize = 2;

}  // namespace ze_record_form
