// The Align words of the text-entry controls: "LEFT" 0, "RIGHT" 1 and any
// other text 2 (centred), in any letter case; read back as "LEFT",
// "RIGHT" or "CENTER".
#pragma once

#include "ze_string.h"

inline int ZeTextAlignOf(const Ze_WString& text) {
    if (text.CompareNoCase(u"LEFT") == 0)
        return 0;
    return text.CompareNoCase(u"RIGHT") == 0 ? 1 : 2;
}

inline const char16_t* ZeTextAlignText(int align) {
    switch (align) {
    case 0: return u"LEFT";
    case 1: return u"RIGHT";
    default: return u"CENTER";
    }
}
