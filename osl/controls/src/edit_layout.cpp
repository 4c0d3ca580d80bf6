// The multi-line edit's layout: paragraphs, their cached measurements and
// the greedy word wrap (a line breaks after its last blank that fits, or
// inside a word longer than the width).
#include <algorithm>
#include <cstdlib>

#include "edit_layout_internal.h"

namespace osl::controls_detail {

int LineBreakAt(const std::u16string& text, int i) {
    const auto at = static_cast<std::size_t>(i);
    if (at >= text.size())
        return 0;
    if (text[at] == u'\r')
        return at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
    return text[at] == u'\n' ? 1 : 0;
}

void EditLayout::Build(const std::u16string& text, int width, bool wrap, const MeasureText& measure,
                       const void* measureKey) {
    if (measureKey != m_measureKey) {
        m_measured.clear();
        m_measureKey = measureKey;
    }
    std::unordered_map<std::u16string, PrefixWidths> kept;
    m_paragraphs.clear();
    m_lines.clear();
    m_maxWidth = 0;
    const auto length = static_cast<int>(text.size());
    int start = 0;
    for (;;) {
        int end = start;
        while (end < length && LineBreakAt(text, end) == 0)
            ++end;
        std::u16string paragraph = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        auto found = kept.find(paragraph);
        if (found == kept.end()) {
            const auto measured = m_measured.find(paragraph);
            PrefixWidths widths = measured != m_measured.end() ? std::move(measured->second) : measure(paragraph);
            found = kept.emplace(std::move(paragraph), std::move(widths)).first;
        }
        // Elements of an unordered map keep their address through rehashing
        // and swapping, so the paragraph can point at its widths.
        m_paragraphs.push_back({start, &found->second});
        WrapParagraph(static_cast<int>(m_paragraphs.size()) - 1, text, width, wrap);
        if (end >= length)
            break;
        start = end + LineBreakAt(text, end);
    }
    m_measured.swap(kept);
}

void EditLayout::WrapParagraph(int paragraph, const std::u16string& text, int width, bool wrap) {
    const Paragraph& p = m_paragraphs[static_cast<std::size_t>(paragraph)];
    const PrefixWidths& w = *p.widths;
    const int length = static_cast<int>(w.size()) - 1;
    m_maxWidth = std::max(m_maxWidth, w.back());
    if (!wrap || width <= 0) {
        m_lines.push_back({p.start, p.start + length, paragraph});
        return;
    }
    int from = 0;
    for (;;) {
        const auto at = [&w](int i) {
            return w[static_cast<std::size_t>(i)];
        };
        if (at(length) - at(from) <= width) {
            m_lines.push_back({p.start + from, p.start + length, paragraph});
            return;
        }
        int fits = from + 1;
        while (fits < length && at(fits + 1) - at(from) <= width)
            ++fits;
        int cut = fits;
        for (int k = fits; k > from; --k)
            if (text[static_cast<std::size_t>(p.start + k - 1)] == u' ') {
                cut = k;
                break;
            }
        m_lines.push_back({p.start + from, p.start + cut, paragraph});
        from = cut;
    }
}

int EditLayout::LineOf(int index) const {
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), index,
                                        [](int i, const VisualLine& line) { return i < line.start; });
    return after == m_lines.begin() ? 0 : static_cast<int>(after - m_lines.begin()) - 1;
}

int EditLayout::XInLine(int line, int index) const {
    const VisualLine& l = m_lines[static_cast<std::size_t>(line)];
    const Paragraph& p = m_paragraphs[static_cast<std::size_t>(l.paragraph)];
    const int clamped = std::clamp(index, l.start, l.end);
    return (*p.widths)[static_cast<std::size_t>(clamped - p.start)] -
           (*p.widths)[static_cast<std::size_t>(l.start - p.start)];
}

int EditLayout::LineWidth(int line) const {
    return XInLine(line, m_lines[static_cast<std::size_t>(line)].end);
}

int EditLayout::IndexAt(int line, int x) const {
    const VisualLine& l = m_lines[static_cast<std::size_t>(std::clamp(line, 0, LineCount() - 1))];
    int best = l.start;
    for (int i = l.start + 1; i <= l.end; ++i)
        if (std::abs(XInLine(line, i) - x) < std::abs(XInLine(line, best) - x))
            best = i;
    return best;
}

}  // namespace osl::controls_detail
