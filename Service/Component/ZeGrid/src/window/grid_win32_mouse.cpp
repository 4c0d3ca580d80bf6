// The grid window's mouse: a click selects and moves to a row or cell,
// toggles a check box or opens the editor; the head fires its click; a
// drag of a column border resizes the column behind an inverted tracking
// line; double clicks fire their events.
#include "editors/grid_edit_rules.h"
#include "editors/grid_notify.h"
#include "grid/grid.h"
#include "grid/grid_ids.h"
#include "layout/grid_geometry.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/window.h"
#include "window/grid_input_steps.h"
#include "window/grid_win32.h"

namespace {

// The one-pixel inverted line from the top to the bottom of the client
// area at x; drawn twice at the same x it is gone.
void InvertTrackingLine(osl::HWND window, int x) {
    osl::RECT client{};
    (void)osl::GetClientRect(window, &client);
    const osl::HDC hdc = osl::GetDC(window);
    if (hdc == nullptr)
        return;
    (void)osl::PatBlt(hdc, x, 0, 1, client.bottom, osl::PATINVERT);
    (void)osl::ReleaseDC(window, hdc);
}

}  // namespace

void Ze_GridWin32::ToggleCurrentCheck(bool tellAlways) {
    (void)m_grid.ToggleCheck(m_grid.GetCurRow(), m_grid.GetCurCell());
    if (tellAlways || osl::GetFocus() != m_window)
        ZeGridNotify(m_window, ZE_GRIDN_ENTEREDIT, 1);
}

void Ze_GridWin32::ClickBodyRow(int clickedRow, int cell, int x, int y) {
    // The clicked record is looked up after the open edit is written: the
    // write's change events may move it, or take it away.
    int row = ZeGridEndEditKeepingRow(m_grid, clickedRow);
    if (row < 0)
        return;
    const int oldRow = m_grid.GetCurRow();
    const int oldCell = m_grid.GetCurCell();
    const Ze_GridSelectMode mode = ZeGridSelectModeOf(m_grid);
    const bool modifier = mode != Ze_GridSelectMode::Plain;
    if (!modifier)
        ZeGridFireClick(m_grid, ZE_GRID_EVENT_ONCELLCLICK, row, cell, x, y);
    // A click beside every cell moves to the row but changes no value and
    // opens no editor.
    const bool editable = m_grid.Settings().editable != 0 && !modifier && cell >= 0;
    if (row != oldRow || cell != oldCell) {
        if (mode == Ze_GridSelectMode::Toggle)
            (void)m_grid.SelectRow(row, m_grid.IsRowSelected(row) != 0 ? 0 : 1);
        (void)m_grid.MoveCurrent(oldRow, oldCell, row, cell);
        ZeGridSelectCurrent(m_grid, mode);
        if (editable && m_grid.GetEditKind(-1, -1) == ze_GridEditCheckbox)
            ToggleCurrentCheck(true);
        m_grid.RestartEdit(-1);
        return;
    }
    if (mode == Ze_GridSelectMode::Toggle)
        (void)m_grid.SelectRow(row, m_grid.IsRowSelected(row) != 0 ? 0 : 1);
    ZeGridSelectCurrent(m_grid, mode);
    if (!editable)
        return;
    const int kind = m_grid.GetEditKind(-1, -1);
    if (kind == ze_GridEditCheckbox) {
        ToggleCurrentCheck(false);
    } else if (kind != 0) {
        m_editor.BeginEdit(m_window, m_grid.GetCurRow(), m_grid.GetCurCell());
        m_editor.FocusTextEditor();
    }
}

osl::LRESULT Ze_GridWin32::OnLButtonDown(osl::WPARAM wParam, osl::LPARAM lParam) {
    const int x = osl::GET_X_LPARAM(lParam);
    const int y = osl::GET_Y_LPARAM(lParam);
    if (!HasFocus())
        (void)osl::SetFocus(m_window);
    Ze_GridHit hit;
    if (m_grid.HitTest(x, y, hit) != 0) {
        ClickBodyRow(hit.row, hit.cell, x, y);
    } else if (const int edge = m_grid.Settings().colSizing != 0 ? m_grid.HitColumnEdge(x) : -1; edge >= 0) {
        (void)m_grid.EndEdit();
        sizingCol = edge;
        sizingLineX = m_grid.GetColRight(edge) - 1;
        sizingOffset = sizingLineX - x;
        InvertTrackingLine(m_window, sizingLineX);
        // The drag keeps the pointer, so a release outside the window
        // still ends it.
        (void)osl::SetCapture(m_window);
    } else if ((hit.row == ze_GridHeadRow || hit.row == ze_GridSummaryRow) && hit.cell >= 0) {
        ZeGridFire(m_grid, ZE_GRID_EVENT_ONHEADCLICK, {Ze_Variant(hit.cell), Ze_Variant(x), Ze_Variant(y)});
    }
    return Default(osl::WM_LBUTTONDOWN, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnMouseMove(osl::WPARAM wParam, osl::LPARAM lParam) {
    if (sizingCol >= 0) {
        InvertTrackingLine(m_window, sizingLineX);
        sizingLineX = osl::GET_X_LPARAM(lParam) + sizingOffset;
        InvertTrackingLine(m_window, sizingLineX);
    }
    (void)m_grid.FireDefaultMouseMoveEvent(osl::WM_MOUSEMOVE, wParam, lParam);
    return Default(osl::WM_MOUSEMOVE, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnLButtonUp(osl::WPARAM wParam, osl::LPARAM lParam) {
    if (sizingCol >= 0) {
        const int col = sizingCol;
        sizingCol = -1;
        InvertTrackingLine(m_window, sizingLineX);
        if (osl::GetCapture() == m_window)
            (void)osl::ReleaseCapture();
        const int finalX = osl::GET_X_LPARAM(lParam) + sizingOffset;
        const int delta = finalX + 1 - m_grid.GetColRight(col);
        if (delta != 0)
            m_grid.ResizeColumn(col, delta);
    }
    return Default(osl::WM_LBUTTONUP, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnLButtonDblClk(osl::WPARAM wParam, osl::LPARAM lParam) {
    const int x = osl::GET_X_LPARAM(lParam);
    const int y = osl::GET_Y_LPARAM(lParam);
    Ze_GridHit hit;
    if (m_grid.HitTest(x, y, hit) != 0) {
        int row = hit.row;
        int cell = hit.cell;
        ZeGridFireClick(m_grid, ZE_GRID_EVENT_ONCELLDBLCLICK, row, cell, x, y);
        if (row != m_grid.GetCurRow() || cell != m_grid.GetCurCell())
            (void)ZeGridMoveInBracket(m_grid, row, cell);
    } else if ((hit.row == ze_GridHeadRow || hit.row == ze_GridSummaryRow) && hit.cell >= 0) {
        ZeGridFire(m_grid, ZE_GRID_EVENT_ONHEADDBLCLICK, {Ze_Variant(hit.cell), Ze_Variant(x), Ze_Variant(y)});
    }
    return Default(osl::WM_LBUTTONDBLCLK, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnRButtonDown(osl::WPARAM wParam, osl::LPARAM lParam) {
    if (m_grid.IsInit() == 0)
        (void)m_grid.FireDefaultRButtonDownEvent(osl::WM_RBUTTONDOWN, wParam, lParam);
    return Default(osl::WM_RBUTTONDOWN, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnRButtonUp(osl::WPARAM wParam, osl::LPARAM lParam) {
    if (m_grid.IsInit() == 0)
        ZeGridFire(m_grid, ZE_EVENT_ONRBUTTONUP,
                   {Ze_Variant(osl::GET_X_LPARAM(lParam)), Ze_Variant(osl::GET_Y_LPARAM(lParam))});
    return Default(osl::WM_RBUTTONUP, wParam, lParam);
}
