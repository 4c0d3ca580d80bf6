// Letter-case folding for comparing names the way the platform does,
// without a locale: Latin, Greek and Cyrillic capitals only.
#include "osl/files/path_text.h"

namespace osl {

char16_t FoldCase(char16_t u) {
    if (u >= u'A' && u <= u'Z')
        return static_cast<char16_t>(u + 32);
    if (u < 0xC0)
        return u;
    if (u <= 0xDE && u != 0xD7)
        return static_cast<char16_t>(u + 32);  // Latin-1
    if (u >= 0x391 && u <= 0x3A9 && u != 0x3A2)
        return static_cast<char16_t>(u + 32);  // Greek
    if (u >= 0x410 && u <= 0x42F)
        return static_cast<char16_t>(u + 32);  // Cyrillic
    if (u >= 0x400 && u <= 0x40F)
        return static_cast<char16_t>(u + 80);
    if (u >= 0xFF21 && u <= 0xFF3A)
        return static_cast<char16_t>(u + 32);  // full-width
    return u;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

}  // namespace osl
