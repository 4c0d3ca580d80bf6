// Lays out DrawText text: paragraphs, prefix marks, word breaks and
// ellipses, measured through a callback so that it can be tested alone.
#include "text_layout_internal.h"

#include <algorithm>
#include <numeric>

#include "osl/gdi/gdi_defs.h"
#include "utf16_internal.h"

namespace osl::gdi_detail {

namespace {

constexpr std::u16string_view kEllipsis = u"...";

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Reads the paragraph starting at `at` up to its line break (a
// single-line text has its breaks skipped) and leaves `at` on the break.
// A paragraph keeps its first kMaxLineUnits units (a surrogate pair
// whole): no screen shows more of one line.
void ReadParagraph(std::u16string_view text, bool singleLine, std::size_t& at, std::u16string& paragraph) {
    paragraph.clear();
    for (; at < text.size(); ++at) {
        const char16_t c = text[at];
        if (c == u'\r' || c == u'\n') {
            if (singleLine)
                continue;
            return;
        }
        if (paragraph.size() < kMaxLineUnits || (IsLowSurrogate(c) && paragraph.size() == kMaxLineUnits)) {
            paragraph += c;
            continue;
        }
        // Full: the rest of the paragraph is passed over unread.
        at = singleLine ? text.size() : std::min(text.size(), text.find_first_of(u"\r\n", at));
        return;
    }
}

// Steps over the line break at `at`: CR, LF, CR LF or LF CR.
void SkipLineBreak(std::u16string_view text, std::size_t& at) {
    const char16_t pair = text[at] == u'\r' ? u'\n' : u'\r';
    ++at;
    if (at < text.size() && text[at] == pair)
        ++at;
}

// "&x" shows x underlined, "&&" shows one '&', a final '&' shows nothing.
LaidOutLine StripPrefixes(const std::u16string& text) {
    LaidOutLine line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            line.text += text[i];
            continue;
        }
        if (++i >= text.size())
            break;
        if (text[i] != u'&')
            line.marked.push_back(line.text.size());
        line.text += text[i];
    }
    return line;
}

LaidOutLine Slice(const LaidOutLine& from, std::size_t begin, std::size_t end) {
    LaidOutLine line;
    line.text = from.text.substr(begin, end - begin);
    for (std::size_t m : from.marked)
        if (m >= begin && m < end)
            line.marked.push_back(m - begin);
    return line;
}

bool BreakBefore(std::u16string_view text, std::size_t i) {
    if (IsLowSurrogate(text[i]))
        return false;
    if (IsSpace(text[i - 1]) && !IsSpace(text[i]))
        return true;
    return IsIdeographicBreak(text[i]) || IsIdeographicBreak(text[i - 1]);
}

std::size_t TrimEnd(std::u16string_view text, std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return end;
}

// Where a word wider than the line is cut: before the unit at `i` that
// overflows, but after at least one character (a surrogate pair whole), so
// every line takes something.
std::size_t CutInsideWord(std::u16string_view text, std::size_t start, std::size_t i) {
    std::size_t cut = std::max(i, start + 1);
    if (cut < text.size() && IsLowSurrogate(text[cut]))
        cut = cut > start + 1 ? cut - 1 : cut + 1;
    return cut;
}

void BreakWords(const LaidOutLine& paragraph, const std::vector<int>& advances, int maxWidth, bool breakLongWords,
                std::vector<LaidOutLine>& out) {
    const std::u16string_view text = paragraph.text;
    std::size_t start = 0;
    do {
        int width = 0;
        std::size_t breakAt = std::u16string_view::npos;
        std::size_t i = start;
        for (; i < text.size(); ++i) {
            if (i > start && BreakBefore(text, i))
                breakAt = i;
            width += advances[i];
            // Spaces may hang past the edge; they are trimmed off the line.
            if (width > maxWidth && !IsSpace(text[i])) {
                if (breakAt != std::u16string_view::npos)
                    break;
                if (breakLongWords) {
                    breakAt = CutInsideWord(text, start, i);
                    break;
                }
            }
        }
        if (i == text.size()) {
            out.push_back(Slice(paragraph, start, TrimEnd(text, start, text.size())));
            return;
        }
        out.push_back(Slice(paragraph, start, TrimEnd(text, start, breakAt)));
        start = breakAt;
        while (start < text.size() && IsSpace(text[start]))
            ++start;
    } while (start < text.size());
}

int SumAdvances(const AdvanceFn& advances, std::u16string_view text) {
    std::vector<int> each;
    advances(text, each);
    return std::accumulate(each.begin(), each.end(), 0);
}

void EndWithEllipsis(LaidOutLine& line, int maxWidth, const AdvanceFn& advances) {
    std::vector<int> each;
    advances(line.text, each);
    const int ellipsisWidth = SumAdvances(advances, kEllipsis);
    std::size_t keep = 0;
    int width = 0;
    while (keep < each.size() && width + each[keep] + ellipsisWidth <= maxWidth)
        width += each[keep++];
    if (keep > 0 && IsLowSurrogate(line.text[keep]))
        --keep;
    line = Slice(line, 0, keep);
    line.text += kEllipsis;
}

}  // namespace

void ForEachLaidOutLine(std::u16string_view text, UINT format, int maxWidth, const AdvanceFn& advances,
                        const std::function<void(const LaidOutLine&)>& take) {
    if (text.empty())
        return;
    const bool singleLine = format & DT_SINGLELINE;
    std::vector<LaidOutLine> lines;
    std::vector<int> each;
    std::u16string raw;
    std::size_t at = 0;
    for (;;) {
        ReadParagraph(text, singleLine, at, raw);
        LaidOutLine paragraph = (format & DT_NOPREFIX) ? LaidOutLine{raw, {}, 0} : StripPrefixes(raw);
        lines.clear();
        if ((format & DT_WORDBREAK) && !singleLine) {
            advances(paragraph.text, each);
            BreakWords(paragraph, each, maxWidth, (format & DT_EDITCONTROL) != 0, lines);
        } else {
            lines.push_back(std::move(paragraph));
        }
        for (LaidOutLine& line : lines) {
            line.width = SumAdvances(advances, line.text);
            if ((format & DT_END_ELLIPSIS) && line.width > maxWidth) {
                EndWithEllipsis(line, maxWidth, advances);
                line.width = SumAdvances(advances, line.text);
            }
            take(line);
        }
        if (at >= text.size())
            return;
        SkipLineBreak(text, at);
    }
}

std::vector<LaidOutLine> LayoutText(std::u16string_view text, UINT format, int maxWidth, const AdvanceFn& advances) {
    std::vector<LaidOutLine> lines;
    ForEachLaidOutLine(text, format, maxWidth, advances, [&lines](const LaidOutLine& line) { lines.push_back(line); });
    return lines;
}

}  // namespace osl::gdi_detail
