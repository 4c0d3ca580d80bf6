// How the controls read the values scripts and definitions write to them.
#pragma once

#include "ze_variant.h"

// "TRUE" in any case or "1" is 1, any other text 0.
inline int ZeControlBoolText(const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    return text.CompareNoCase(u"TRUE") == 0 || text.Compare(u"1") == 0 ? 1 : 0;
}

// Stores the flag `value` reads as in `field`; true when it changed.
inline bool ZeControlStoreFlag(int& field, const Ze_Variant& value) {
    const int flag = ZeControlBoolText(value);
    const bool changed = flag != field;
    field = flag;
    return changed;
}
