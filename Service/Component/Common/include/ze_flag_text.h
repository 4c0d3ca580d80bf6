// How components, adapters and their scripts read a flag written as text:
// "TRUE" in any case or "1" is 1, any other text 0.
#pragma once

#include "ze_string.h"

inline int ZeFlagText(const Ze_WString& text) {
    return text.CompareNoCase(u"TRUE") == 0 || text.Compare(u"1") == 0 ? 1 : 0;
}
