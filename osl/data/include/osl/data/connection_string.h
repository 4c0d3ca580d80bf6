// The "key=value;" text a connection is opened with.
//
// Entries are separated by ";"; empty entries (";;", a trailing ";") are
// skipped. In each entry the key runs up to the first "=" and the value to
// the next ";". Blanks around keys and values are dropped. A value that
// starts with a single or double quote runs to the matching quote and may
// then hold ";" and "="; a doubled quote inside stands for one quote, and
// only blanks may follow the closing quote. Keys compare without regard to
// ASCII letter case; when a key is given twice, the last value counts.
//
// Refused: an entry without "=", an empty key, an unterminated quote, and
// text after a closing quote.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace osl {

struct ConnectionProperty {
    std::u16string key;
    std::u16string value;
    friend bool operator==(const ConnectionProperty&, const ConnectionProperty&) = default;
};

class ConnectionProperties {
public:
    // The properties of text, or nothing with problem saying what is wrong.
    static std::optional<ConnectionProperties> Parse(std::u16string_view text, std::u16string& problem);

    // The value of key (the last one given), or null.
    const std::u16string* Find(std::u16string_view key) const;

    // Every entry in the order given, repeats included.
    const std::vector<ConnectionProperty>& Entries() const { return entries_; }

private:
    std::vector<ConnectionProperty> entries_;
};

}  // namespace osl
