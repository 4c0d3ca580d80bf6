// The multi-line edit's layout: paragraphs, the greedy word wrap (a line
// breaks after its last blank that fits, or inside a word longer than the
// width), measured a block at a time, and x positions measured on demand.
#include <algorithm>
#include <cstdlib>

#include "edit_layout_internal.h"

namespace osl::controls_detail {
namespace {

// Units measured at a time.
constexpr int kBlock = 4096;
// Texts up to this many units keep each paragraph's wrap by its text.
constexpr std::size_t kKeptWrapUnits = 1 << 16;
// Lines between two kept starts, and the line length that is kept apart.
constexpr int kCheckpointLines = 64;
constexpr int kLongLine = 63;

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The end of the block measured from `from`, at most `end`, with a
// surrogate pair kept whole.
int BlockEnd(const std::u16string& text, int from, int end) {
    int to = std::min(end, from + kBlock);
    if (to < end && IsLowSurrogate(text[static_cast<std::size_t>(to)]))
        ++to;
    return to;
}

PrefixWidths MeasureBlock(const std::u16string& text, int from, int to, const MeasureText& measure) {
    return measure(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

int WidthOf(const std::u16string& text, int from, int to, const MeasureText& measure) {
    int width = 0;
    for (int at = from; at < to;) {
        const int next = BlockEnd(text, at, to);
        width += MeasureBlock(text, at, next, measure).back();
        at = next;
    }
    return width;
}

// The widths of text[start, i) for i up to `end`, measured a block at a
// time as they are asked for; those before a point are let go.
class RunningWidths {
public:
    RunningWidths(const std::u16string& text, int start, int end, const MeasureText& measure)
        : m_text(text), m_end(end), m_measure(measure), m_base(start), m_widths{0} {}

    int At(int i) {
        while (m_base + static_cast<int>(m_widths.size()) - 1 < i) {
            const int from = m_base + static_cast<int>(m_widths.size()) - 1;
            const PrefixWidths part = MeasureBlock(m_text, from, BlockEnd(m_text, from, m_end), m_measure);
            const int base = m_widths.back();
            for (std::size_t k = 1; k < part.size(); ++k)
                m_widths.push_back(base + part[k]);
        }
        return m_widths[static_cast<std::size_t>(i - m_base)];
    }

    void LetGoBefore(int i) {
        if (i - m_base <= kBlock)
            return;
        m_widths.erase(m_widths.begin(), m_widths.begin() + (i - m_base));
        m_base = i;
    }

private:
    const std::u16string& m_text;
    int m_end;
    const MeasureText& m_measure;
    int m_base;             // the index of m_widths[0]
    PrefixWidths m_widths;  // width of text[start, m_base + k)
};

}  // namespace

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
    if (measureKey != m_measureKey || width != m_wrappedWidth || wrap != m_wrappedWrap) {
        m_wrapped.clear();
        m_measureKey = measureKey;
        m_wrappedWidth = width;
        m_wrappedWrap = wrap;
    }
    const bool keep = text.size() <= kKeptWrapUnits;
    std::unordered_map<std::u16string, Wrapped> kept;
    m_text = &text;
    m_count = 0;
    m_lines.clear();
    m_long.clear();
    m_checkpoints.clear();
    m_maxWidth = 0;
    LayOut(0, static_cast<int>(text.size()), true, measure, keep ? &kept : nullptr);
    m_wrapped.swap(kept);
}

bool EditLayout::Updates(const std::u16string& text, int changed) const {
    return text.size() > kKeptWrapUnits && changed <= static_cast<int>(kKeptWrapUnits) && m_text == &text &&
           m_count > 0;
}

void EditLayout::Update(int start, int removed, int inserted, const MeasureText& measure) {
    if (UpdateInParagraph(start, removed, inserted, measure))
        return;
    // The paragraphs the change touched, in the layout of the text before it.
    int first = LineOf(start);
    while (first > 0 && BreakAfter(first - 1) == 0)
        --first;
    // A lone CR before them may make one break with a LF the change brought
    // next to it: the paragraph before it is laid out again too.
    if (first > 0 && (*m_text)[static_cast<std::size_t>(Line(first).start) - 1] == u'\r') {
        --first;
        while (first > 0 && BreakAfter(first - 1) == 0)
            --first;
    }
    int last = LineOf(start + removed);
    while (last + 1 < m_count && BreakAfter(last) == 0)
        ++last;
    const int from = Line(first).start;
    const int to = Line(last).end + BreakAfter(last) + inserted - removed;
    EditLayout region;
    region.m_text = m_text;
    region.m_wrappedWidth = m_wrappedWidth;
    region.m_wrappedWrap = m_wrappedWrap;
    region.LayOut(from, to, last == m_count - 1, measure, nullptr);
    Splice(first, last, region, inserted - removed);
}

bool EditLayout::UpdateInParagraph(int start, int removed, int inserted, const MeasureText& measure) {
    const std::u16string& text = *m_text;
    if (!m_wrappedWrap || m_wrappedWidth <= 0)
        return false;
    // The change must leave every line break as it was: none inserted,
    // none removed, no CR and LF made one break or one split in two.
    for (int i = start; i < start + inserted; ++i)
        if (LineBreakAt(text, i) != 0)
            return false;
    const auto after = static_cast<std::size_t>(start + inserted);
    if (start > 0 && text[static_cast<std::size_t>(start) - 1] == u'\r' && after < text.size() && text[after] == u'\n')
        return false;
    const int changed = LineOf(start);
    int lineEnd = Line(changed).end;
    for (int line = changed; lineEnd < start + removed; lineEnd += LengthOf(++line)) {
        if (BreakAfter(line) != 0 || line + 1 >= m_count)
            return false;
        lineEnd += BreakAfter(line);
    }
    // A line's cut depends on its start and on the text up to the start of
    // the line after the next, so the wrap before the change holds up to a
    // few lines before it.
    constexpr int kLinesBefore = 3;
    int first = changed;
    for (int k = 0; k < kLinesBefore && first > 0 && BreakAfter(first - 1) == 0; ++k)
        --first;
    const int from = Line(first).start;
    const int shift = inserted - removed;
    // The old lines of the paragraph after `first`: `next` starts at
    // nextStart (in the text before the change) while `more`.
    int next = first + 1;
    int nextStart = Line(first).end + BreakAfter(first);
    bool more = next < m_count && BreakAfter(first) == 0;
    EditLayout region;
    region.m_text = m_text;
    int lineStart = from;
    int met = -1;  // the old line a new cut met
    int paragraphEnd = 0;
    const int widest = WrapParagraph(
        from, static_cast<int>(text.size()), m_wrappedWidth, true, measure,
        [&](int cut) {
            if (cut >= start + inserted) {
                while (more && nextStart + shift < cut) {
                    more = BreakAfter(next) == 0 && next + 1 < m_count;
                    nextStart += LengthOf(next) + BreakAfter(next);
                    ++next;
                }
                if (more && nextStart + shift == cut) {
                    met = next;
                    region.AddLine(lineStart, cut - lineStart, 0);
                    return false;
                }
            }
            region.AddLine(lineStart, cut - lineStart, 0);
            lineStart = cut;
            return true;
        },
        &paragraphEnd);
    region.m_maxWidth = widest;
    int last = met - 1;
    if (met < 0) {
        // The wrap ran to the paragraph's end: its old lines all give way.
        region.AddLine(lineStart, paragraphEnd - lineStart, LineBreakAt(text, paragraphEnd));
        last = next - 1;
        while (more) {
            more = BreakAfter(next) == 0 && next + 1 < m_count;
            last = next++;
        }
    }
    Splice(first, last, region, shift);
    return true;
}

void EditLayout::Splice(int first, int last, const EditLayout& region, int shift) {
    const int grown = region.m_count - (last - first + 1);
    if (grown == 0) {
        std::copy(region.m_lines.begin(), region.m_lines.end(), m_lines.begin() + first);
    } else {
        m_lines.erase(m_lines.begin() + first, m_lines.begin() + last + 1);
        m_lines.insert(m_lines.begin() + first, region.m_lines.begin(), region.m_lines.end());
    }
    const auto lower = std::lower_bound(m_long.begin(), m_long.end(), std::make_pair(first, 0));
    const auto upper = std::lower_bound(m_long.begin(), m_long.end(), std::make_pair(last + 1, 0));
    for (auto it = upper; it != m_long.end(); ++it)
        it->first += grown;
    const auto at = m_long.erase(lower, upper);
    const auto inserted = m_long.insert(at, region.m_long.begin(), region.m_long.end());
    for (auto it = inserted; it != inserted + static_cast<std::ptrdiff_t>(region.m_long.size()); ++it)
        it->first += first;
    m_count += grown;
    m_maxWidth = std::max(m_maxWidth, region.m_maxWidth);
    // The kept starts up to the spliced lines stay. When the lines kept
    // their number, those after them move by the change and those among
    // them are counted again; otherwise all after them are counted again.
    const auto block = static_cast<std::size_t>(first / kCheckpointLines);
    int lineStart = m_checkpoints[block];
    if (grown == 0) {
        for (auto k = static_cast<std::size_t>(last / kCheckpointLines + 1); k < m_checkpoints.size(); ++k)
            m_checkpoints[k] += shift;
        for (int line = static_cast<int>(block) * kCheckpointLines; line < last; ++line) {
            lineStart += LengthOf(line) + BreakAfter(line);
            if ((line + 1) % kCheckpointLines == 0)
                m_checkpoints[static_cast<std::size_t>((line + 1) / kCheckpointLines)] = lineStart;
        }
        return;
    }
    m_checkpoints.resize(block + 1);
    for (int line = static_cast<int>(block) * kCheckpointLines; line + 1 < m_count; ++line) {
        lineStart += LengthOf(line) + BreakAfter(line);
        if ((line + 1) % kCheckpointLines == 0)
            m_checkpoints.push_back(lineStart);
    }
}

void EditLayout::LayOut(int from, int to, bool toEnd, const MeasureText& measure,
                        std::unordered_map<std::u16string, Wrapped>* kept) {
    const std::u16string& text = *m_text;
    const int width = m_wrappedWidth;
    const bool wrap = m_wrappedWrap;
    int start = from;
    for (;;) {
        int end = start;
        while (end < to && LineBreakAt(text, end) == 0)
            ++end;
        const int breakLength = end < to ? LineBreakAt(text, end) : 0;
        if (kept != nullptr) {
            std::u16string paragraph =
                text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
            auto found = kept->find(paragraph);
            if (found == kept->end()) {
                const auto before = m_wrapped.find(paragraph);
                Wrapped wrapped;
                if (before != m_wrapped.end())
                    wrapped = std::move(before->second);
                else
                    wrapped.width = WrapParagraph(start, end, width, wrap, measure, [&](int cut) {
                        wrapped.cuts.push_back(cut - start);
                        return true;
                    });
                found = kept->emplace(std::move(paragraph), std::move(wrapped)).first;
            }
            Add(start, found->second, end, breakLength);
        } else {
            // A long text adds its lines as they are cut.
            int from = start;
            const int widest = WrapParagraph(start, end, width, wrap, measure, [&](int cut) {
                AddLine(from, cut - from, 0);
                from = cut;
                return true;
            });
            AddLine(from, end - from, breakLength);
            m_maxWidth = std::max(m_maxWidth, widest);
        }
        if (end >= to)
            return;
        start = end + breakLength;
        // A text's last line break starts one more, empty, line.
        if (start >= to && !toEnd)
            return;
    }
}

void EditLayout::Add(int start, const Wrapped& wrapped, int end, int breakLength) {
    int from = start;
    for (int cut : wrapped.cuts) {
        AddLine(from, start + cut - from, 0);
        from = start + cut;
    }
    AddLine(from, end - from, breakLength);
    m_maxWidth = std::max(m_maxWidth, wrapped.width);
}

void EditLayout::AddLine(int start, int length, int breakLength) {
    if (m_count % kCheckpointLines == 0)
        m_checkpoints.push_back(start);
    if (length >= kLongLine)
        m_long.emplace_back(m_count, length);
    m_lines.push_back(static_cast<std::uint8_t>(breakLength << 6 | std::min(length, kLongLine)));
    ++m_count;
}

int EditLayout::LengthOf(int line) const {
    const int length = m_lines[static_cast<std::size_t>(line)] & kLongLine;
    if (length < kLongLine)
        return length;
    const auto found = std::lower_bound(m_long.begin(), m_long.end(), std::make_pair(line, 0));
    return found->second;
}

int EditLayout::BreakAfter(int line) const {
    return m_lines[static_cast<std::size_t>(line)] >> 6;
}

int EditLayout::WrapParagraph(int start, int end, int width, bool wrap, const MeasureText& measure,
                              const std::function<bool(int)>& cutAt, int* paragraphEnd) const {
    const std::u16string& text = *m_text;
    const auto inParagraph = [&](int i) {
        return i < end && LineBreakAt(text, i) == 0;
    };
    if (!wrap || width <= 0) {
        int stop = start;
        while (inParagraph(stop))
            ++stop;
        if (paragraphEnd != nullptr)
            *paragraphEnd = stop;
        return WidthOf(text, start, stop, measure);
    }
    int widest = 0;
    RunningWidths widths(text, start, end, measure);
    int from = start;
    for (;;) {
        int fits = from;
        while (inParagraph(fits) && widths.At(fits + 1) - widths.At(from) <= width)
            ++fits;
        if (!inParagraph(fits)) {
            if (paragraphEnd != nullptr)
                *paragraphEnd = fits;
            return std::max(widest, widths.At(fits) - widths.At(from));
        }
        fits = std::max(fits, from + 1);
        int cut = fits;
        for (int k = fits; k > from; --k)
            if (text[static_cast<std::size_t>(k - 1)] == u' ') {
                cut = k;
                break;
            }
        widest = std::max(widest, widths.At(cut) - widths.At(from));
        if (!cutAt(cut))
            return widest;
        from = cut;
        widths.LetGoBefore(from);
    }
}

VisualLine EditLayout::Line(int line) const {
    int k = line / kCheckpointLines * kCheckpointLines;
    int start = m_checkpoints[static_cast<std::size_t>(line / kCheckpointLines)];
    for (; k < line; ++k)
        start += LengthOf(k) + BreakAfter(k);
    return {start, start + LengthOf(line)};
}

int EditLayout::LineOf(int index) const {
    const auto after = std::upper_bound(m_checkpoints.begin(), m_checkpoints.end(), index);
    if (after == m_checkpoints.begin())
        return 0;
    int line = static_cast<int>(after - m_checkpoints.begin() - 1) * kCheckpointLines;
    int start = *(after - 1);
    // On to the last line that starts at or before the index.
    while (line + 1 < m_count) {
        const int next = start + LengthOf(line) + BreakAfter(line);
        if (next > index)
            break;
        start = next;
        ++line;
    }
    return line;
}

int EditLayout::XInLine(int line, int index, const MeasureText& measure) const {
    const VisualLine l = Line(line);
    return WidthOf(*m_text, l.start, std::clamp(index, l.start, l.end), measure);
}

int EditLayout::LineWidth(int line, const MeasureText& measure) const {
    return XInLine(line, Line(line).end, measure);
}

int EditLayout::IndexAt(int line, int x, const MeasureText& measure) const {
    const VisualLine l = Line(std::clamp(line, 0, LineCount() - 1));
    int best = l.start;
    int bestDistance = std::abs(x);
    int width = 0;
    for (int at = l.start; at < l.end;) {
        const int next = BlockEnd(*m_text, at, l.end);
        const PrefixWidths part = MeasureBlock(*m_text, at, next, measure);
        for (std::size_t k = 1; k < part.size(); ++k) {
            const int distance = std::abs(width + part[k] - x);
            if (distance < bestDistance) {
                best = at + static_cast<int>(k);
                bestDistance = distance;
            } else if (width + part[k] - x > bestDistance) {
                return best;  // further characters lie further right
            }
        }
        width += part.back();
        at = next;
    }
    return best;
}

}  // namespace osl::controls_detail
