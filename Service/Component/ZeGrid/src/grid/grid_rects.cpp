// The grid's rectangles and hit tests over its current view.
#include "grid/grid.h"

// Answers where rows and cells lie and what is under a point, by passing one Ze_GridGeometry to
// the shared ZeGrid functions. Geometry builds it for each call from the view, the format, the
// heights and the row count, so an answer fits the grid's state at that moment. StoreClientSize
// writes the window's size into the same view, which later calls then pass on.
Ze_GridGeometry Ze_Grid::Geometry() const {
    return Ze_GridGeometry{m_view,
                           m_format,
                           m_settings.headHeight,
                           m_settings.rowHeight,
                           m_settings.topSummary,
                           m_settings.scrollCell,
                           GetRowCount()};
}

void Ze_Grid::StoreClientSize(osl::SIZE size) noexcept {
    m_view.clientWidth = static_cast<int>(size.cx);
    m_view.clientHeight = static_cast<int>(size.cy);
}

osl::RECT Ze_Grid::GetRowRect(int row, int whole) const {
    return ZeGridRowRect(Geometry(), row, whole);
}

osl::RECT Ze_Grid::GetCellRect(int row, int cell, int whole) const {
    return ZeGridCellRect(Geometry(), row, cell, whole);
}

int Ze_Grid::IsRowVisible(int row) const {
    return ZeGridIsRowVisible(Geometry(), row);
}

int Ze_Grid::IsCellWhollyVisible(int row, int cell) const {
    return ZeGridIsCellWhollyVisible(Geometry(), row, cell);
}

int Ze_Grid::HitTest(int x, int y, Ze_GridHit& hit) const {
    return ZeGridHitTest(Geometry(), x, y, hit);
}

int Ze_Grid::HitColumnEdge(int x) const {
    return ZeGridHitColumnEdge(Geometry(), x);
}

int Ze_Grid::GetColRight(int col) const {
    return ZeGridColRight(Geometry(), col);
}
