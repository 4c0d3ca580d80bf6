// The radio group's line-by-line layout. Integer divisions truncate, so
// the last column and the last line may keep a few pixels of the area.
#include "radio/radio_layout.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {
// Room between a mark's text and the next column when there is no gap.
constexpr int kTextMargin = 3;
}  // namespace

Ze_RadioLayout::Ze_RadioLayout(const osl::RECT& area, int rows, int columns, std::vector<int> widths, int markWidth)
    : m_area(area),
      m_widths(std::move(widths)),
      m_markWidth(markWidth),
      m_x(area.left),
      m_top(area.top),
      m_bottom(area.top) {
    const int asked = std::max(columns, 1);
    m_columns = std::max(1, std::min(asked, rows));
    if (rows <= 0)
        return;
    const int width = static_cast<int>(area.right - area.left);
    if (!m_widths.empty()) {
        const int total = std::accumulate(m_widths.begin(), m_widths.end(), 0) + (markWidth + kTextMargin) * asked;
        if (width > total && m_columns > 1)
            m_gap = (width - total) / (m_columns - 1);
    }
    m_defaultWidth = width / m_columns;
    m_lines = rows / m_columns + (rows % m_columns != 0 ? 1 : 0);
    m_lineHeight = static_cast<int>(area.bottom - area.top) / m_lines;
}

osl::RECT Ze_RadioLayout::Next() {
    const int i = m_placed++;
    const int column = i % m_columns;
    const bool lastColumn = m_columns == 1 || (i + 1) % m_columns == 0;
    int width = m_defaultWidth;
    if (m_columns > 1 && m_gap > 0) {
        const int text = column < static_cast<int>(m_widths.size()) ? m_widths[static_cast<std::size_t>(column)] : 0;
        width = m_markWidth + text + (lastColumn ? kTextMargin : m_gap);
    }
    if (column == 0)
        m_bottom = m_top + m_lineHeight;
    const osl::RECT rect{m_x, m_top, m_x + width, m_bottom};
    m_x = rect.right;
    if (lastColumn) {
        m_x = m_area.left;
        m_top = m_bottom;
    }
    return rect;
}
