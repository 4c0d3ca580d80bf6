// Where the items of a dataset-filled radio group go: the rows are laid out
// in a number of columns, line by line over the group's area. With the
// widest text of each column known, the columns are as wide as their texts
// and share the room left over as gaps; without it, every item gets an
// equal share of the width. The layout hands out one rectangle after
// another, so that the caller can skip rows it makes no item for.
#pragma once

#include <vector>

#include "osl/types.h"

class Ze_RadioLayout {
public:
    // `rows` items over `area` in `columns` columns (at least 1); `widths`
    // the widest text per column (empty: not measured); `markWidth` the
    // width of a radio mark.
    Ze_RadioLayout(const osl::RECT& area, int rows, int columns, std::vector<int> widths, int markWidth);

    // The rectangle of the next item.
    osl::RECT Next();
    int Columns() const noexcept { return m_columns; }
    int Lines() const noexcept { return m_lines; }

private:
    osl::RECT m_area;
    int m_columns = 1;
    int m_lines = 0;
    std::vector<int> m_widths;
    int m_markWidth;
    int m_gap = 0;
    int m_defaultWidth = 0;
    int m_lineHeight = 0;
    int m_placed = 0;
    int m_x;
    int m_top;
    int m_bottom;
};
