// Name searches of a context that compare the name in place instead of
// building a pooled key for the list's own search: the columns of a
// dataset (a sorted list, searched the way the list searches it) and, when
// a list has no entries, no search at all.
#pragma once

#include "ze_dataset.h"
#include "ze_variable.h"

namespace ze_context_names {

// The index GetColIndex gives for name; -1 when none.
int ColumnIndex(const Ze_Dataset& dataset, const char16_t* name);
// The index FindId gives for name; -1 when none.
int VariableIndex(const Ze_VariableList& variables, const char16_t* name);

}  // namespace ze_context_names
