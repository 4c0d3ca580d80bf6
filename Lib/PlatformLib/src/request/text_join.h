// Joining texts in order: the wide string class has no binary '+'.
#pragma once

#include "ze_string.h"

// parts are Ze_WString or const char16_t* texts.
template <class... Parts>
Ze_WString ZeJoinText(const Parts&... parts) {
    Ze_WString out;
    ((out += parts), ...);
    return out;
}
