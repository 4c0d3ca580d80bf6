// Reading and writing the registry file's text form: the escapes of names
// and text, and the key and value lines.
#include "osl/registry/registry_text.h"

#include <charconv>
#include <cstdio>

#include "osl/kernel/utf8.h"
#include "osl/registry/registry.h"

namespace osl {
namespace {

// Turns the registry tree into lines of text and back. Writing walks the tree depth first, growing
// and shrinking one path string as it goes. Reading cuts the text into lines; a key line chooses
// the current key, and the value lines after it are stored there. Escaping leaves no raw quote or
// line break in a name or text, and no raw backslash in a key name, so the parsers can search for
// these characters first and undo the escapes afterwards.
constexpr std::string_view kHeader = "; the current user's registry\n";
constexpr std::string_view kStringKind = "sz:";
constexpr std::string_view kNumberKind = "dword:";

bool IsSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

void AppendHex(std::string& out, unsigned value, int digits) {
    // Room for the 8 digits of a 32-bit number, the widest value written, and the terminator.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    out += buffer;
}

// Appends text escaped as the file form says; inKeyName escapes '\' too.
void AppendEscaped(std::string& out, std::u16string_view text, bool inKeyName) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool pairs =
            unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pairs) {
            // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. The second unit is then skipped, as it has been written already.
            AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
            ++i;
        } else if (IsSurrogate(unit)) {
            out += "%u";
            AppendHex(out, unit, 4);
        } else if (unit < 0x20 || unit == 0x7F || unit == u'%' || unit == u'"' || (inKeyName && unit == u'\\')) {
            out += '%';
            AppendHex(out, unit, 2);
        } else {
            AppendUtf8(out, unit);
        }
    }
}

bool ParseHex(std::string_view digits, unsigned& value) {
    if (digits.empty())
        return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // The whole text must be digits. For "1g" from_chars succeeds but stops at the "g", and the
    // comparison with the end refuses it.
    return error == std::errc() && end == digits.data() + digits.size();
}

// Undoes AppendEscaped; false when an escape or the UTF-8 is damaged.
bool Unescape(std::string_view text, std::u16string& out) {
    out.clear();
    std::u16string run;
    std::size_t start = 0;
    // Converts the plain text since the last escape in one go. UTF-8 characters may span several
    // bytes, so they cannot be converted byte by byte.
    auto flushRun = [&](std::size_t end) {
        if (!Utf8ToUtf16(text.substr(start, end - start), run))
            return false;
        out += run;
        return true;
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            ++i;
            continue;
        }
        if (!flushRun(i))
            return false;
        // "u" is not a hex digit, so "%u" cannot be confused with the start of a two-digit escape.
        const bool wide = i + 1 < text.size() && text[i + 1] == 'u';
        const std::size_t first = i + (wide ? 2 : 1);
        const std::size_t digits = wide ? 4 : 2;
        unsigned unit = 0;
        if (first + digits > text.size() || !ParseHex(text.substr(first, digits), unit))
            return false;
        // The number is added as a UTF-16 unit without passing through UTF-8, which is how a lone
        // surrogate written as %uD800 comes back unchanged.
        out += static_cast<char16_t>(unit);
        i = first + digits;
        start = i;
    }
    return flushRun(text.size());
}

// The quoted text at the start of line: its unescaped content, and line
// moved past the closing quote.
bool TakeQuoted(std::string_view& line, std::u16string& text) {
    if (line.empty() || line.front() != '"')
        return false;
    // The first quote after the opening one always closes the text, since a quote inside it is
    // written as %22.
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos || !Unescape(line.substr(1, close - 1), text))
        return false;
    line.remove_prefix(close + 1);
    return true;
}

bool TakePrefix(std::string_view& line, std::string_view prefix) {
    if (line.substr(0, prefix.size()) != prefix)
        return false;
    line.remove_prefix(prefix.size());
    return true;
}

// A key line's path; false when damaged.
bool ParseKeyLine(std::string_view inner, std::vector<std::u16string>& path) {
    path.clear();
    if (inner.empty())
        return true;
    std::u16string name;
    std::size_t start = 0;
    while (true) {
        // Splitting comes before unescaping, so "a%5Cb" stays one name containing a backslash. For
        // the last name find answers npos, which min turns into the end of the text.
        const std::size_t end = std::min(inner.find('\\', start), inner.size());
        // Refusing empty names also refuses doubled, leading and trailing separators: after "a\"
        // one more, empty name is read.
        if (path.size() == REG_MAX_KEY_DEPTH || !Unescape(inner.substr(start, end - start), name) || name.empty())
            return false;
        path.push_back(name);
        if (end == inner.size())
            return true;
        start = end + 1;
    }
}

// A value line; false when damaged.
bool ParseValueLine(std::string_view line, RegistryValue& value) {
    value = RegistryValue{};
    if (!TakeQuoted(line, value.name) || !TakePrefix(line, "="))
        return false;
    if (TakePrefix(line, kStringKind)) {
        value.type = REG_SZ;
        // Text after the closing quote makes the line damaged rather than being ignored.
        return TakeQuoted(line, value.text) && line.empty();
    }
    if (TakePrefix(line, kNumberKind)) {
        value.type = REG_DWORD;
        unsigned number = 0;
        // Fewer than 8 digits are accepted, so "1e" reads as 30; more than 8 are refused even if
        // the extra ones are zeros.
        if (line.size() > 8 || !ParseHex(line, number))
            return false;
        value.number = number;
        return true;
    }
    return false;
}

// Writes the key's own line and values before its subkeys, because a value line belongs to the
// last key line above it. path must hold the key's escaped path and is the same again on return.
void AppendKey(std::string& out, const RegistryKey& key, std::string& path) {
    out += '[';
    out += path;
    out += "]\n";
    for (const RegistryValue& value : key.Values()) {
        out += '"';
        AppendEscaped(out, value.name, false);
        out += "\"=";
        if (value.type == REG_DWORD) {
            out += kNumberKind;
            AppendHex(out, value.number, 8);
        } else {
            out += kStringKind;
            out += '"';
            AppendEscaped(out, value.text, false);
            out += '"';
        }
        out += '\n';
    }
    for (const RegistryKey& subkey : key.Subkeys()) {
        const std::size_t length = path.size();
        if (!path.empty())
            path += '\\';
        AppendEscaped(path, subkey.Name(), true);
        AppendKey(out, subkey, path);
        // Cuts the subkey's name off again, so the next sibling starts from this key's path: "a"
        // grows to "a\b", returns to "a", then becomes "a\c".
        path.resize(length);
    }
}

}  // namespace

RegistryKey ReadRegistryText(std::string_view text) {
    bool damaged = false;
    return ReadRegistryText(text, damaged);
}

RegistryKey ReadRegistryText(std::string_view text, bool& damaged) {
    damaged = false;
    RegistryKey root;
    RegistryKey* current = nullptr;
    std::vector<std::u16string> path;
    RegistryValue value;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may lack its line break; min keeps the removal within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Accepts files saved with CR LF line ends.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // Cleared before parsing, so values below a damaged key line are skipped and do not
            // land in the key before it.
            current = nullptr;
            if (line.size() >= 2 && line.back() == ']' && ParseKeyLine(line.substr(1, line.size() - 2), path)) {
                // Walked from the root for each key line, since adding a subkey may move its
                // siblings in their vector. Until the next key line only values are added, so
                // current stays valid.
                current = &root;
                for (const std::u16string& name : path)
                    current = &current->AddSubkey(name);
            } else {
                damaged = true;
            }
        } else if (current != nullptr && ParseValueLine(line, value)) {
            current->SetValue(value);
        } else {
            damaged = true;
        }
    }
    return root;
}

std::string WriteRegistryText(const RegistryKey& root) {
    std::string out(kHeader);
    std::string path;
    // The root has an empty path, so its line is "[]" and its subkeys start without a separator.
    AppendKey(out, root, path);
    return out;
}

}  // namespace osl
