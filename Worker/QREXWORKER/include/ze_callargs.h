// The argument texts of the service-script command CallService: lists of
// "name=value" pairs (input variables; "target=source" dataset names) read
// the way variable lists read their text form. Kept apart from the command
// so that the reading is fuzzed without a worker or a database.
#pragma once

#include "ze_string.h"
#include "ze_variable.h"

// The pairs of text in order (an unsorted list: a later pair does not
// replace an earlier one of the same name).
Ze_VariableList ZeParseCallPairs(const Ze_WString& text);
