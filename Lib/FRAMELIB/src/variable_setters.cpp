// The variable writers shared by the environment and the provider variables.
#include "variable_setters.h"

namespace ze_frame {

long SetVariable(Ze_VariableList& list, const char16_t* name, const Ze_Variant* value) {
    const int index = list.FindId(name);
    if (index < 0)
        return list.AddVariable(name, value);
    return list.SetVariant(index, value == nullptr ? Ze_Variant() : *value);
}

long SetVariableStr(Ze_VariableList& list, const char16_t* name, const char16_t* text) {
    const int index = list.FindId(name);
    if (index < 0)
        return list.AddStr(Ze_WString(name), text, -1);
    return list.SetStr(index, text, -1);
}

}  // namespace ze_frame
