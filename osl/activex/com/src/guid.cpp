// Ids as texts: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" both ways.
#include <cstdio>

#include "osl/activex/com.h"

namespace osl {

namespace {
// Converts ids between text and 16 bytes, taking hex digits in reading order both ways, so a
// parsed id formats back to the same digits in upper case. HexValue answers -1 for a non-digit,
// which makes the parser refuse the text.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
constexpr bool IsDashAt(std::size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}
}  // namespace

bool GuidFromString(std::string_view text, GUID& id) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36)
        return false;
    // Filled apart from id, which stays untouched when the text is refused.
    GUID parsed;
    std::size_t digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsDashAt(i)) {
            if (text[i] != '-')
                return false;
            continue;
        }
        const int value = HexValue(text[i]);
        if (value < 0)
            return false;
        // Indexed by digits seen, not by i, which also counts dashes. "5A" gives 5, then 5 * 16 +
        // 10 = 90.
        std::uint8_t& byte = parsed.bytes[digits / 2];
        byte = static_cast<std::uint8_t>(byte * 16 + value);
        ++digits;
    }
    id = parsed;
    return true;
}

std::string GuidToString(const GUID& id) {
    std::string text = "{";
    for (std::size_t i = 0; i < id.bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", id.bytes[i]);
        text += pair;
    }
    return text + "}";
}

}  // namespace osl
