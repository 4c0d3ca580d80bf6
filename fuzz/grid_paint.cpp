// Bytes as a grid's Contents over 40 bound rows: the grid is laid out and
// painted whole, one cell of the current row is painted alone, the view
// scrolls by rows and columns and pages, and a sweep of points is
// hit-tested. Whatever spans, positions, colours and display kinds the
// contents give, nothing may read or draw outside its bounds.
#include <cstddef>
#include <cstdint>

#include "grid_host.h"
#include "osl/ui/paint.h"
#include "window/grid_win32.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMaxInput = 16 * 1024;
    if (size > kMaxInput)
        return 0;
    const Ze_WString contents(reinterpret_cast<const char*>(data), static_cast<int>(size), 65001);
    grid_host::GridHost host;
    (void)host.Make(40, contents);
    Ze_Grid& grid = *host.grid;
    if (grid.Window() == nullptr || grid.Window()->GetHandle() == nullptr)
        return 0;
    osl::InvalidateRect(host.Window(), nullptr, osl::TRUE);
    osl::UpdateWindow(host.Window());
    auto& window = static_cast<Ze_GridWin32&>(*grid.Window());
    for (int cell = 0; cell < grid.Format().body.Count() && cell < 8; ++cell)
        window.RedrawPart(0, 0, grid.GetCurRow(), cell);
    grid.ScrollRows(3);
    grid.ScrollCols(1);
    grid.SetLeftCol(grid.PageRightTarget());
    grid.ScrollRows(-1);
    window.RedrawPart(1, 1, -1, -1);
    for (int y = -5; y < 160; y += 7) {
        for (int x = -5; x < 230; x += 11) {
            Ze_GridHit hit;
            (void)grid.HitTest(x, y, hit);
            (void)grid.HitColumnEdge(x);
        }
    }
    if (grid.Format().cols.Count() > 0)
        grid.ResizeColumn(grid.Format().cols.Count() - 1, 7);
    return 0;
}
