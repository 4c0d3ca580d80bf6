// The lines of a multi-line edit: its text cut into paragraphs at line
// breaks (CR LF, or a lone CR or LF) and each paragraph into visual lines
// that fit the width (word wrap), or one visual line per paragraph when the
// edit scrolls sideways. Measuring is handed in, so the layout is free of
// windows; measured paragraphs are cached by their text, so a keystroke
// measures only the paragraph it changed.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace osl::controls_detail {

// One visual line: text[start, end) without its line break.
struct VisualLine {
    int start = 0;
    int end = 0;
    int paragraph = 0;
};

// Widths of the first i characters of a text, i = 0..n.
using PrefixWidths = std::vector<int>;
using MeasureText = std::function<PrefixWidths(const std::u16string&)>;

class EditLayout {
public:
    // Lays `text` out in `width` pixels; wrap false keeps each paragraph on
    // one line. Paragraphs measured before with the same text and the
    // same `measureKey` (the font) are not measured again.
    void Build(const std::u16string& text, int width, bool wrap, const MeasureText& measure, const void* measureKey);

    const std::vector<VisualLine>& Lines() const noexcept { return m_lines; }
    int LineCount() const noexcept { return static_cast<int>(m_lines.size()); }
    // The visual line of a character index; an index at a wrap point
    // belongs to the line it starts.
    int LineOf(int index) const;
    // x of a character index from the start of its visual line.
    int XInLine(int line, int index) const;
    // The width of a visual line.
    int LineWidth(int line) const;
    // The character boundary of `line` nearest to x (from the line start).
    int IndexAt(int line, int x) const;
    // The widest line.
    int MaxWidth() const noexcept { return m_maxWidth; }

private:
    struct Paragraph {
        int start = 0;
        const PrefixWidths* widths = nullptr;
    };
    void WrapParagraph(int paragraph, const std::u16string& text, int width, bool wrap);

    std::vector<Paragraph> m_paragraphs;
    std::vector<VisualLine> m_lines;
    std::unordered_map<std::u16string, PrefixWidths> m_measured;
    const void* m_measureKey = nullptr;
    int m_maxWidth = 0;
};

// The length of the line break at text[i], 0 when there is none.
int LineBreakAt(const std::u16string& text, int i);

}  // namespace osl::controls_detail
