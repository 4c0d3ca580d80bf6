// The connection string reader: one pass over the text, entry by entry.
#include "osl/data/connection_string.h"

#include <algorithm>
#include <cstddef>

#include "ascii_case_internal.h"

namespace osl {
namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Only the view shrinks, so the result still points into the caller's text; a text of nothing but
// blanks comes back empty.
std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Reads a quoted value starting at text[pos] (the quote) up to the end of
// its entry; pos ends on the ";" or the end of the text.
bool ReadQuotedValue(std::u16string_view text, std::size_t& pos, std::u16string& value, std::u16string& problem) {
    const char16_t quote = text[pos++];
    for (;;) {
        if (pos >= text.size()) {
            problem = u"a quoted value has no closing quote";
            return false;
        }
        const char16_t c = text[pos++];
        // Inside the quotes a ";" and the other kind of quote are plain characters, and a doubled
        // quote stands for one: 'it''s;' yields it's; with the semicolon kept.
        if (c != quote) {
            value += c;
        } else if (pos < text.size() && text[pos] == quote) {
            value += quote;
            ++pos;
        } else {
            break;
        }
    }
    // Only blanks may stand between the closing quote and the ";", so 'a'b is refused instead of
    // being cut to a.
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (pos < text.size() && text[pos] != u';') {
        problem = u"text follows a quoted value";
        return false;
    }
    return true;
}

}  // namespace

// Folds A to Z only, without a locale, so other letters must match exactly.
bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    const auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::optional<ConnectionProperties> ConnectionProperties::Parse(std::u16string_view text, std::u16string& problem) {
    ConnectionProperties out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t entryEnd = std::min(text.find(u';', pos), text.size());
        const std::size_t equals = text.find(u'=', pos);
        // An "=" beyond the next ";" belongs to a later entry: in "a;b=1" entryEnd is 1 and equals
        // is 3, so "a" is an entry without one. Blank entries, as in "a=1;;" or after a last ";",
        // are skipped.
        if (equals == std::u16string_view::npos || equals > entryEnd) {
            if (!Trim(text.substr(pos, entryEnd - pos)).empty()) {
                problem = u"an entry has no \"=\"";
                return std::nullopt;
            }
            pos = entryEnd + 1;
            continue;
        }
        ConnectionProperty property;
        property.key = Trim(text.substr(pos, equals - pos));
        if (property.key.empty()) {
            problem = u"an entry has an empty key";
            return std::nullopt;
        }
        // The first "=" ends the key and later ones stay in the value: "a=b=c" gives the value
        // "b=c".
        pos = equals + 1;
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        if (pos < text.size() && (text[pos] == u'"' || text[pos] == u'\'')) {
            // The reader gets the whole text, not just the part up to entryEnd, because a quoted
            // value may itself contain the ";" found there.
            if (!ReadQuotedValue(text, pos, property.value, problem))
                return std::nullopt;
        } else {
            const std::size_t valueEnd = std::min(text.find(u';', pos), text.size());
            property.value = Trim(text.substr(pos, valueEnd - pos));
            pos = valueEnd;
        }
        out.entries_.push_back(std::move(property));
        ++pos;  // past the ";"
    }
    return out;
}

// Searches from the back, so the last of several entries with the same key wins. The pointer
// refers to the stored entry and must not outlive this object.
const std::u16string* ConnectionProperties::Find(std::u16string_view key) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (EqualIgnoringAsciiCase(it->key, key))
            return &it->value;
    return nullptr;
}

}  // namespace osl
