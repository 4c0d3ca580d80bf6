// The grid window's keys: Tab, the arrows, Page, Home and End move the
// current cell or row (or scroll the columns), Enter opens the editor or
// fires OnEnterDown, Space toggles a check box; and the filter that keeps
// the grid's keys from the form's key handling when they are forwarded.
#include "editors/grid_edit_rules.h"
#include "editors/grid_notify.h"
#include "grid/grid.h"
#include "grid/grid_ids.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/window.h"
#include "window/grid_input_steps.h"
#include "window/grid_win32.h"

namespace {

// Shared by OnKeyDown and KeepsKey, so the filter holds back the same keys that move rows. RowKey
// treats any key without a case of its own as End, so a key added here needs a case there too.
bool IsRowKey(osl::WPARAM key) {
    return key == osl::VK_UP || key == osl::VK_DOWN || key == osl::VK_PRIOR || key == osl::VK_NEXT ||
           key == osl::VK_HOME || key == osl::VK_END;
}

}  // namespace

void Ze_GridWin32::TabKey() {
    // The next cell is the edited record's, found after its text is written.
    const int oldRow = ZeGridEndEditKeepingRow(m_grid, m_grid.GetCurRow());
    const int oldCell = m_grid.GetCurCell();
    // A negative row means the edited record is gone after the write, so there is nothing to move
    // from.
    if (oldRow < 0)
        return;
    int row = oldRow;
    const int cell = ZeGridShiftHeld() ? m_grid.PrevCell(row, oldCell) : m_grid.NextCell(row, oldCell);
    // The row is compared with the current row, not with oldRow: writing the text may have left
    // the edited record at another row than the current one, and then a move is needed even to the
    // same cell.
    if (cell >= 0 && (row != m_grid.GetCurRow() || cell != oldCell))
        (void)ZeGridMoveInBracket(m_grid, row, cell);
}

// With cell selection or editing on, the arrows walk the cells and wrap into the neighbouring
// record; otherwise they scroll the columns.
void Ze_GridWin32::SideKey(bool right) {
    const Ze_GridSettings& settings = m_grid.Settings();
    if (settings.cellSelect != 0 || settings.editable != 0) {
        const int oldRow = ZeGridEndEditKeepingRow(m_grid, m_grid.GetCurRow());
        if (oldRow < 0)
            return;
        const int oldCell = m_grid.GetCurCell();
        const int last = m_grid.Format().body.Count() - 1;
        int row = oldRow;
        // With three body cells last is 2: Right from cell 2 gives 3 and goes on to cell 0 of the
        // next record, Left from cell 0 gives -1 and goes to cell 2 of the previous one. Without
        // such a record the cell stays at the edge.
        int cell = oldCell + (right ? 1 : -1);
        if (cell < 0) {
            const int prev = m_grid.PrevRecordRow(oldRow);
            row = prev >= 0 ? prev : oldRow;
            cell = prev >= 0 ? last : 0;
        } else if (cell > last) {
            const int next = m_grid.NextRecordRow(oldRow);
            row = next >= 0 ? next : oldRow;
            cell = next >= 0 ? 0 : last;
        }
        // At the outer edge of the first or last record nothing has changed, so no move is made.
        if (row != m_grid.GetCurRow() || cell != oldCell)
            (void)ZeGridMoveInBracket(m_grid, row, cell);
        return;
    }
    ScrollColumnsByKey(right);
}

void Ze_GridWin32::RowKey(osl::WPARAM key) {
    // Checked before the edit ends, against the row the user sees as current. The key is still
    // handled afterwards.
    if (m_grid.GetCurRow() == m_grid.GetRowCount() - 1 && (key == osl::VK_DOWN || key == osl::VK_NEXT))
        ZeGridFire(m_grid, ZE_GRID_EVENT_ONSCROLLLAST, {});
    // Up and Down count from the edited record, found after its text is
    // written.
    const int from = ZeGridEndEditKeepingRow(m_grid, m_grid.GetCurRow());
    // Read only after the edit has ended, since the write and the event above can change the rows.
    const int count = m_grid.GetRowCount();
    const int oldRow = m_grid.GetCurRow();
    const int page = m_grid.View().fullRows;
    // The wide type keeps a page step from overflowing int. If the edited record is gone, counting
    // starts from the current row, where Tab and the side arrows give up instead.
    long long row = from >= 0 ? from : oldRow;
    switch (key) {
    case osl::VK_UP: row -= 1; break;
    case osl::VK_DOWN: row += 1; break;
    case osl::VK_PRIOR: row -= page; break;
    case osl::VK_NEXT: row += page; break;
    case osl::VK_HOME: row = 0; break;
    default: row = count - 1; break;
    }
    // With 20 rows and a page of 7, Page Down from row 16 gives 23 and is cut to 19; Page Up from
    // row 3 gives -4 and is raised to 0. The lower bound comes last, so an empty grid yields 0
    // here and leaves by the count test below.
    row = row > count - 1 ? count - 1 : row;
    row = row < 0 ? 0 : row;
    if (count == 0 || row == oldRow)
        return;
    const int cell = m_grid.GetCurCell();
    // Shift extends the selection only where several rows may be selected; elsewhere it moves like
    // the plain key.
    const Ze_GridSelectMode mode =
        ZeGridShiftHeld() && m_grid.Settings().multiSelect != 0 ? Ze_GridSelectMode::Range : Ze_GridSelectMode::Plain;
    (void)m_grid.MoveCurrent(oldRow, cell, static_cast<int>(row), cell);
    // Selection works on the current row, so it follows the move, and the edit restarts last, on
    // the new row.
    ZeGridSelectCurrent(m_grid, mode);
    m_grid.RestartEdit(-1);
}

void Ze_GridWin32::EnterKey() {
    const int row = m_grid.GetCurRow();
    const int cell = m_grid.GetCurCell();
    // The first Enter on an editable cell opens its editor and a further one, with the editor
    // showing, reports OnEnterDown. Check boxes and cells that cannot be edited report at once.
    if (m_grid.CanEdit(row, cell, 0, 0) != 0 && m_grid.GetEditKind(row, cell) != ze_GridEditCheckbox) {
        if (m_editor.IsVisible() != 0)
            ZeGridNotify(m_window, ZE_GRIDN_ENTERDOWN, 0);
        else
            m_editor.BeginEdit(m_window, row, cell);
        return;
    }
    ZeGridNotify(m_window, ZE_GRIDN_ENTERDOWN, 0);
}

// The key event fires first and its result is ignored, so the key is handled whatever the event
// returns. The default handling runs after each key as well.
osl::LRESULT Ze_GridWin32::OnKeyDown(osl::WPARAM wParam, osl::LPARAM lParam) {
    (void)m_grid.FireDefaultKeyDownEvent(osl::WM_KEYDOWN, wParam, lParam);
    if (wParam == osl::VK_TAB)
        TabKey();
    else if (wParam == osl::VK_LEFT || wParam == osl::VK_RIGHT)
        SideKey(wParam == osl::VK_RIGHT);
    else if (IsRowKey(wParam))
        RowKey(wParam);
    else if (wParam == osl::VK_RETURN)
        EnterKey();
    else if (wParam == osl::VK_SPACE && m_grid.GetEditKind(-1, -1) == ze_GridEditCheckbox)
        (void)m_grid.ToggleCheck(m_grid.GetCurRow(), m_grid.GetCurCell());
    return Default(osl::WM_KEYDOWN, wParam, lParam);
}

bool Ze_GridWin32::KeepsKey(osl::WPARAM key) const {
    const Ze_GridSettings& settings = m_grid.Settings();
    const bool cellKeys = settings.cellSelect != 0 || settings.editable != 0;
    // Tab is let go at the last cell, and Shift+Tab at the first, so the form can move the focus
    // out of the grid.
    if (key == osl::VK_TAB)
        return cellKeys && (ZeGridShiftHeld() ? m_grid.IsAtFirstCell() : m_grid.IsAtLastCell()) == 0;
    if (IsRowKey(key))
        return m_grid.GetRowCount() >= 1;
    // Without cell keys the arrows only scroll, so they are kept only while the horizontal bar is
    // shown.
    if (key == osl::VK_LEFT || key == osl::VK_RIGHT)
        return cellKeys || m_grid.View().hScrollShown != 0;
    return key == osl::VK_RETURN || key == osl::VK_ESCAPE;
}

osl::LRESULT Ze_GridWin32::OnForwardMsg(osl::WPARAM, osl::LPARAM lParam) {
    const auto* forwarded = reinterpret_cast<const osl::MSG*>(lParam);
    if (forwarded == nullptr)
        return 0;
    // The key is sent straight to the grid window, even if it was meant for an editor, and
    // OnKeyDown has finished before 1 tells the sender that it was taken.
    if (forwarded->message == osl::WM_KEYDOWN && KeepsKey(forwarded->wParam)) {
        (void)osl::SendMessage(m_window, osl::WM_KEYDOWN, forwarded->wParam, forwarded->lParam);
        return 1;
    }
    // Anything else goes down to the child that holds the focus (the
    // editor host), unless it came from there.
    osl::HWND child = osl::GetFocus();
    // Climbs from the focused window to the direct child of the grid that holds it. If the focus
    // is on the grid itself or outside it, the climb ends at null.
    while (child != nullptr && osl::GetParent(child) != m_window)
        child = osl::GetParent(child);
    // Sending a message back to the child it came from could make the two forward it to each other
    // without end.
    if (child == nullptr || child == forwarded->hwnd || osl::IsChild(child, forwarded->hwnd))
        return 0;
    return osl::SendMessage(child, osl::WM_FORWARDMSG, 0, lParam);
}
