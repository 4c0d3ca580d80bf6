// The Align words of the text-entry controls: "LEFT" 0, "RIGHT" 1 and any
// other text 2 (centred), in any letter case; read back as "LEFT",
// "RIGHT" or "CENTER".
#pragma once

#include <optional>

#include "ze_string.h"
#include "ze_variant.h"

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

// Stores the code of the Align word `value` in `align`; answers the code it
// had when it changed, else nullopt.
inline std::optional<int> ZeStoreTextAlign(int& align, const Ze_Variant& value) {
    const int old = align;
    align = ZeTextAlignOf(value.ToString());
    return old != align ? std::optional<int>(old) : std::nullopt;
}
