// Set-or-add on a variable list, shared by environments and providers.
#pragma once

#include "ze_variable.h"

namespace ze_frame {

// The existing variable takes the value, else it is added; the index, or
// -1 for an empty or null name. A null value stands for the empty value.
long SetVariable(Ze_VariableList& list, const char16_t* name, const Ze_Variant* value);
// The same with a text value taken whole (a null text is empty).
long SetVariableStr(Ze_VariableList& list, const char16_t* name, const char16_t* text);

}  // namespace ze_frame
