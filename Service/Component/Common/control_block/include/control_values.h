// How the controls read the values scripts and definitions write to them.
#pragma once

#include "ze_flag_text.h"
#include "ze_variant.h"

// "TRUE" in any case or "1" is 1, any other text 0.
inline int ZeControlBoolText(const Ze_Variant& value) {
    return ZeFlagText(value.ToString());
}

// Stores the flag `value` reads as in `field`; true when it changed.
inline bool ZeControlStoreFlag(int& field, const Ze_Variant& value) {
    const int flag = ZeControlBoolText(value);
    const bool changed = flag != field;
    field = flag;
    return changed;
}
