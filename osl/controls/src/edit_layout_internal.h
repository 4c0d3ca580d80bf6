// The lines of a multi-line edit: its text cut into paragraphs at line
// breaks (CR LF, or a lone CR or LF) and each paragraph into visual lines
// that fit the width (word wrap), or one visual line per paragraph when the
// edit scrolls sideways. Measuring is handed in, so the layout is free of
// windows. The layout keeps about a byte per visual line (its length and
// the length of the break after it; where every 64th line starts), never
// the widths of characters:
// a line's widths are measured again when asked for, a block at a time, so
// a text of millions of lines or characters costs little beside itself.
// A short text keeps the wrap of each paragraph by its text, so a
// keystroke measures only the paragraph it changed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace osl::controls_detail {

// One visual line: text[start, end) without its line break.
struct VisualLine {
    int start = 0;
    int end = 0;
};

// Widths of the first i characters of a text, i = 0..n.
using PrefixWidths = std::vector<int>;
using MeasureText = std::function<PrefixWidths(const std::u16string&)>;

class EditLayout {
public:
    // Lays `text` out in `width` pixels; wrap false keeps each paragraph on
    // one line. The text must stay as it is while the layout is asked
    // about x positions. Paragraphs wrapped before with the same text,
    // width and `measureKey` (the font) are not measured again.
    void Build(const std::u16string& text, int width, bool wrap, const MeasureText& measure, const void* measureKey);

    // Whether Update can follow a change of `changed` characters (removed
    // and inserted) in `text`: a short change of the long text this layout
    // was built from (a short text is built again, the wraps of its
    // paragraphs kept; so is a text most of which changed).
    bool Updates(const std::u16string& text, int changed) const;
    // After one change of the text (`removed` characters at `start` gave
    // way to `inserted` ones), lays out again only the paragraphs it
    // touched; width, wrap and font as before. A change inside one wrapped
    // paragraph wraps it again from a few lines before the change up to
    // the first new line start that meets an old one after it.
    void Update(int start, int removed, int inserted, const MeasureText& measure);

    int LineCount() const noexcept { return m_count; }
    VisualLine Line(int line) const;
    // The visual line of a character index; an index at a wrap point
    // belongs to the line it starts.
    int LineOf(int index) const;
    // x of a character index from the start of its visual line.
    int XInLine(int line, int index, const MeasureText& measure) const;
    // The width of a visual line.
    int LineWidth(int line, const MeasureText& measure) const;
    // The character boundary of `line` nearest to x (from the line start).
    int IndexAt(int line, int x, const MeasureText& measure) const;
    // The widest line.
    int MaxWidth() const noexcept { return m_maxWidth; }

private:
    struct Wrapped {
        std::vector<int> cuts;  // starts of the lines after the first, from the paragraph's start
        int width = 0;          // of the widest line
    };
    // Wraps the paragraph from `start` up to its line break or `end`,
    // telling each cut (where a line after the first starts) while cutAt
    // answers true; answers the widest line's width, and in `paragraphEnd`
    // where the paragraph ends (unset when cutAt stopped it).
    int WrapParagraph(int start, int end, int width, bool wrap, const MeasureText& measure,
                      const std::function<bool(int)>& cutAt, int* paragraphEnd = nullptr) const;
    // Update for a change inside one wrapped paragraph that leaves its line
    // breaks as they were; false (and nothing done) for any other change.
    bool UpdateInParagraph(int start, int removed, int inserted, const MeasureText& measure);
    // Lines [first, last] give way to the lines of `region`; the starts of
    // the lines after them move by `shift`.
    void Splice(int first, int last, const EditLayout& region, int shift);
    // Lays out the paragraphs of text[from, to), to the end of the text
    // when toEnd (an empty last line after a final break); `kept`, when
    // given, gathers the wraps of the paragraphs.
    void LayOut(int from, int to, bool toEnd, const MeasureText& measure,
                std::unordered_map<std::u16string, Wrapped>* kept);
    void Add(int start, const Wrapped& wrapped, int end, int breakLength);
    void AddLine(int start, int length, int breakLength);
    // The length of a line and of the break after it.
    int LengthOf(int line) const;
    int BreakAfter(int line) const;

    const std::u16string* m_text = nullptr;
    int m_count = 0;
    // Per line: the break's length in the top two bits, the line's length
    // below (kLongLine: kept in m_long).
    std::vector<std::uint8_t> m_lines;
    std::vector<std::pair<int, int>> m_long;  // (line, length) of the longer lines, in order
    std::vector<int> m_checkpoints;           // the start of every kCheckpointLines-th line
    int m_maxWidth = 0;
    std::unordered_map<std::u16string, Wrapped> m_wrapped;
    const void* m_measureKey = nullptr;
    int m_wrappedWidth = -1;
    bool m_wrappedWrap = false;
};

// The length of the line break at text[i], 0 when there is none.
int LineBreakAt(const std::u16string& text, int i);

}  // namespace osl::controls_detail
