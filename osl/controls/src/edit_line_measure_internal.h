// Measuring a single-line edit's text a part at a time: the text may be far
// longer than what shows, so the view measures only around the caret and
// the visible columns, never the whole text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "control_support_internal.h"

namespace osl::controls_detail {

struct EditState;

class LineMeasure {
public:
    LineMeasure(HWND hwnd, const EditState& state);

    int Length() const noexcept { return static_cast<int>(m_text.size()); }
    int LineHeight() const noexcept { return m_height; }
    // What shows of text[from, to): the characters, or one '*' each in a
    // password edit.
    std::u16string Part(int from, int to) const;
    int Width(int from, int to);
    // Widths of the prefixes of text[from, ...), 0 first, measured a chunk
    // at a time until they pass `limit` pixels, the text ends or a bound
    // number of characters is measured.
    std::vector<int> Forward(int from, int limit);
    // The last character s before `end` with Width(s, end) >= span, and
    // that width; when the text before `end` is narrower, where the
    // measuring stopped (the start, or a bound number of characters back)
    // and the width from there.
    std::pair<int, int> StartSpanning(int end, int span);
    // Steps back over a low surrogate so a pair stays whole.
    int PairStart(int index) const;

private:
    const EditState& m_state;
    const std::u16string& m_text;
    bool m_password;
    MeasuringDc m_dc;
    int m_height = 0;
};

}  // namespace osl::controls_detail
