// Header lines checked and split (see ze_request_terms.h).
#include "ze_request_terms.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// The characters of an HTTP token besides letters and digits.
constexpr std::string_view kTokenMarks = "!#$%&'*+-.^_`|~";

// Entries must stay in lower case: IsFramingHeader lowers only the name it is given, so "Host"
// here would match nothing.
constexpr std::array<std::string_view, 4> kFramingHeaders = {"host", "content-length", "transfer-encoding",
                                                             "connection"};

// An empty name fails, and so does one with a blank in it, so "Name : x" is dropped rather than
// repaired. The cast is needed because isalnum is undefined for negative char values.
bool IsToken(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || kTokenMarks.find(c) != std::string_view::npos;
    });
}

// An empty value passes. Bytes from 0x80 up fail whether char is signed (below 0x20) or unsigned
// (above 0x7E).
bool IsFieldValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) { return c == '\t' || (c >= 0x20 && c < 0x7F); });
}

bool IsFramingHeader(std::string_view name) {
    return std::any_of(kFramingHeaders.begin(), kFramingHeaders.end(), [name](std::string_view framing) {
        return framing.size() == name.size() &&
               std::equal(name.begin(), name.end(), framing.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// Lines that fail a check are skipped without a report and the rest still go through. Both views
// point into text, so take must copy what it wants to keep.
void ZeForEachHeader(std::string_view text, const std::function<void(std::string_view, std::string_view)>& take) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Moves on before the line is judged, so that the continue below cannot loop on the same
        // line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Takes off one '\r' only; a further one stays in the value and makes IsFieldValue refuse
        // the line.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The first colon cuts, so "X-A: b:c" gives "X-A" and "b:c".
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (IsToken(name) && IsFieldValue(value) && !IsFramingHeader(name))
            take(name, value);
    }
}

std::string ZeHeaderLines(std::string_view text) {
    std::string lines;
    ZeForEachHeader(text, [&lines](std::string_view name, std::string_view value) {
        lines.append(name).append(": ").append(value).append("\r\n");
    });
    return lines;
}
