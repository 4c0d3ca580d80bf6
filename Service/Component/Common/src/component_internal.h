// Small helpers shared by the component base's sources: the boolean text
// rule, overflow-free rectangle arithmetic and the test of a
// failed result.
#pragma once

#include <cstdint>

#include "ze_flag_text.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_variant.h"

// a + b (or a - b) held to the int range.
int ZeComponentClampAdd(int a, int b);
int ZeComponentClampSub(int a, int b);
// A result whose code is an error.
inline bool ZeComponentFailed(const Ze_Result& result) {
    return result.GetLastCode() < 0;
}
// A script's answer that marks an event as handled: not empty and not 0.
bool ZeComponentEventHandled(const Ze_Variant& ret);
