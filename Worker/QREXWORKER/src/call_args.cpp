// Reading CallService's argument texts.
#include "ze_callargs.h"

Ze_VariableList ZeParseCallPairs(const Ze_WString& text) {
    Ze_VariableList pairs(0);
    // Empty text skips SetStr, so the answer is an empty list.
    if (!text.IsEmpty())
        pairs.SetStr(text);
    return pairs;
}
