// Field splitting of the About box's text lines and image value, and the
// wrapping of a line's text.
#include "ze_about_text.h"

#include "ze_string.h"

namespace {

// Splits at '|' into at most `maxFields` fields; the last field keeps any
// further separators. A backslash escapes the next character; with
// `quotes`, double quotes group and are dropped.
std::vector<std::u16string> SplitFields(const std::u16string& line, std::size_t maxFields, bool quotes) {
    std::vector<std::u16string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char16_t c = line[i];
        if (c == u'\\' && i + 1 < line.size()) {
            fields.back() += line[++i];
        } else if (quotes && c == u'"') {
            quoted = !quoted;
        } else if (c == u'|' && !quoted && fields.size() < maxFields) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

int ToInteger(const std::u16string& text) {
    return Ze_WString(text.c_str()).ToInteger();
}

}  // namespace

std::vector<Ze_AboutLine> ZeSplitAboutText(const std::u16string& text) {
    std::vector<Ze_AboutLine> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        std::vector<std::u16string> fields = SplitFields(text.substr(start, end - start), 3, true);
        fields.resize(3);
        lines.push_back(Ze_AboutLine{fields[0], fields[1], fields[2]});
        start = end + 1;
    }
    return lines;
}

Ze_AboutImagePlace ZeParseAboutImage(const std::u16string& value) {
    std::vector<std::u16string> fields = SplitFields(value, 3, false);
    Ze_AboutImagePlace place;
    place.id = fields[0];
    if (fields.size() > 1)
        place.x = ToInteger(fields[1]);
    if (fields.size() > 2)
        place.y = ToInteger(fields[2]);
    return place;
}

namespace {

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::u16string_view TrimSpaces(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// Where the piece that begins the text ends, given how many units fit.
std::size_t PieceEnd(std::u16string_view text, std::size_t fit) {
    // A space right after what fits, or within it, ends the piece there.
    const std::size_t space = text.find_last_of(u' ', fit);
    if (space != std::u16string_view::npos && !TrimSpaces(text.substr(0, space)).empty())
        return space;
    std::size_t end = fit > 0 ? fit : 1;
    if (end < text.size() && IsLowSurrogate(text[end]))
        end = end > 1 ? end - 1 : end + 1;
    return end;
}

}  // namespace

std::vector<std::u16string> ZeWrapAboutText(std::u16string_view text, const Ze_FittingUnits& fitting) {
    std::vector<std::u16string> pieces;
    text = TrimSpaces(text);
    while (!text.empty()) {
        const std::size_t fit = fitting(text);
        if (fit >= text.size()) {
            pieces.emplace_back(text);
            break;
        }
        const std::size_t end = PieceEnd(text, fit);
        pieces.emplace_back(TrimSpaces(text.substr(0, end)));
        text = TrimSpaces(text.substr(end));
    }
    return pieces;
}
