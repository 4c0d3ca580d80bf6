// The grid window's scroll bars and the arrow keys that scroll columns:
// line, page and thumb steps of the vertical bar scroll rows (or lines in
// ScrollCell mode), those of the horizontal bar scroll columns.
#include "grid/grid.h"
#include "grid/grid_ids.h"
#include "layout/grid_scroll.h"
#include "osl/ui/input.h"
#include "osl/ui/messages.h"
#include "osl/ui/scroll.h"
#include "window/grid_input_steps.h"
#include "window/grid_win32.h"

void Ze_GridWin32::ScrollColumnsByKey(bool right) {
    const Ze_GridView& view = m_grid.View();
    // A glued group of columns is passed as one.
    const int target = ZeGridScrollColsTarget(view, m_grid.Format().cols, right ? 1 : -1);
    if (target == view.leftCol)
        return;
    (void)m_grid.EndEdit();
    m_grid.SetLeftCol(target);
    UpdateScrollBars();
    RedrawPart(ZE_GRID_PART_ALL, -1, -1);
    m_grid.RestartEdit(-1);
}

osl::LRESULT Ze_GridWin32::OnVScroll(osl::WPARAM wParam, osl::LPARAM lParam) {
    if (!HasFocus())
        (void)osl::SetFocus(m_window);
    const Ze_GridView& view = m_grid.View();
    const bool byLine = m_grid.Settings().scrollCell != 0;
    const int top = byLine ? view.topLine : view.topRow;
    const int highest = byLine ? view.maxTopLine : view.maxTopRow;
    // A page is what the bar's page shows: lines, or rows in row mode.
    const int page = byLine ? view.linePage : view.rowPage;
    int delta = 0;
    switch (osl::LOWORD(wParam)) {
    case osl::SB_LINEUP: delta = -1; break;
    case osl::SB_LINEDOWN:
        if (top == highest)
            ZeGridFire(m_grid, ZE_GRID_EVENT_ONSCROLLLAST, {});
        delta = 1;
        break;
    case osl::SB_PAGEUP: delta = -page; break;
    case osl::SB_PAGEDOWN: delta = page; break;
    case osl::SB_THUMBPOSITION: delta = static_cast<short>(osl::HIWORD(wParam)) - top; break;
    default: return Default(osl::WM_VSCROLL, wParam, lParam);
    }
    m_grid.ScrollRows(delta);
    return Default(osl::WM_VSCROLL, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnHScroll(osl::WPARAM wParam, osl::LPARAM lParam) {
    if (!HasFocus())
        (void)osl::SetFocus(m_window);
    const int left = m_grid.View().leftCol;
    int delta = 0;
    switch (osl::LOWORD(wParam)) {
    case osl::SB_LINELEFT: delta = -1; break;
    case osl::SB_LINERIGHT: delta = 1; break;
    case osl::SB_PAGELEFT: delta = m_grid.PageLeftTarget() - left; break;
    case osl::SB_PAGERIGHT: delta = m_grid.PageRightTarget() - left; break;
    case osl::SB_THUMBPOSITION: delta = static_cast<short>(osl::HIWORD(wParam)) - left; break;
    default: return Default(osl::WM_HSCROLL, wParam, lParam);
    }
    m_grid.ScrollCols(delta);
    return Default(osl::WM_HSCROLL, wParam, lParam);
}
