// What litehtml makes of text, counted, and what a cut says.
#include "bounds/html_page_bounds_internal.h"

namespace osl::html_detail {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The length of the ideograph (U+4E00 to U+9FCC, three bytes in UTF-8) at
// `at`, or 0: litehtml makes a word of each.
std::size_t IdeographAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    if (at + 2 >= text.size() || byte(at) < 0xE4 || byte(at) > 0xE9 || (byte(at + 1) & 0xC0) != 0x80 ||
        (byte(at + 2) & 0xC0) != 0x80)
        return 0;
    const unsigned code = ((byte(at) & 0x0Fu) << 12) | ((byte(at + 1) & 0x3Fu) << 6) | (byte(at + 2) & 0x3Fu);
    return code >= 0x4E00 && code <= 0x9FCC ? 3 : 0;
}

}  // namespace

TextNodes TextWithin(std::string_view text, std::size_t budget) {
    TextNodes taken;
    bool inWord = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t ideograph = IdeographAt(text, at);
        const bool space = IsSpace(text[at]);
        // Each space and each ideograph is a node of its own; a word is one
        // node from its first byte.
        if (space || ideograph || !inWord) {
            if (taken.nodes == budget) {
                taken.bytes = at;
                return taken;
            }
            ++taken.nodes;
        }
        inWord = !space && !ideograph;
        at += ideograph ? ideograph : 1;
    }
    taken.bytes = text.size();
    return taken;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t most) {
    if (text.size() <= most)
        return text;
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a character
    return text.substr(0, cut);
}

std::string_view CutReason(PageCut cut) {
    switch (cut) {
    case PageCut::None: return "not cut";
    case PageCut::Bytes: return "it is longer than a page may be";
    case PageCut::Nodes: return "it has more elements, words and table cells than a page may have";
    case PageCut::Attributes: return "a tag has more attributes than a tag may have";
    case PageCut::RawText: return "a style or script text is longer than it may be";
    }
    return {};
}

}  // namespace osl::html_detail
