// The text of one address reference: trimmed, unwrapped and unquoted.
#include "browser/html_reference_internal.h"

#include "ascii_case_internal.h"

namespace osl::html_detail {

namespace {

// A string's contents with its escapes taken: "\x" is x, an escaped line
// break is nothing.
std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next != '\n')
            out += next;
    }
    return out;
}

}  // namespace

std::string_view TrimAsciiWhitespace(std::string_view text) {
    while (!text.empty() && IsAsciiWhitespace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiWhitespace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string StyleReference(std::string_view token) {
    std::string_view text = TrimAsciiWhitespace(token);
    if (StartsWithAsciiNoCase(text, "url(") && text.ends_with(')'))
        text = TrimAsciiWhitespace(text.substr(4, text.size() - 5));
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return Unescaped(text.substr(1, text.size() - 2));
    return std::string(text);
}

}  // namespace osl::html_detail
