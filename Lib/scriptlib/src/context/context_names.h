// Name searches of a context that compare the name in place instead of
// building a pooled key for the list's own search: the columns of a
// dataset (a sorted list, searched the way the list searches it), the
// variables of a list (its own search, with a key sharing the name); and a first look at whether a
// name can be a reserved row word before the table is searched.
#pragma once

#include "ze_dataset.h"
#include "ze_variable.h"

namespace ze_context_names {

// The index GetColIndex gives for name; -1 when none.
int ColumnIndex(const Ze_Dataset& dataset, const char16_t* name);
// The same in two steps: the normal columns, whose ids are compared with
// name here (so a column found needs no second comparison), -1 for an
// empty name; then, when that found none, the rest of GetColIndex's search.
int NormalColumnIndex(const Ze_Dataset& dataset, const char16_t* name);
int OtherColumnIndex(const Ze_Dataset& dataset, const char16_t* name);
// The index FindId gives for name; -1 when none.
int VariableIndex(const Ze_VariableList& variables, const Ze_WString& name);
// False when no reserved row word as long as name starts with its first
// letter (in any case), so the table's search could not find it.
bool MayBeReservedWord(const char16_t* name);

}  // namespace ze_context_names
