// The grid window's focus, the notifications of its editors and the
// scroll bars: the focus entering or leaving the grid fires OnFocus and
// OnKillFocus (not a move between the grid and its editors), the editors'
// reports fire OnEnterEdit, OnEnterDown and OnExpandEdit, and the bars
// scroll rows and columns.
#include "editors/grid_notify.h"
#include "grid/grid.h"
#include "grid/grid_ids.h"
#include "osl/ui/input.h"
#include "osl/ui/messages.h"
#include "osl/ui/window.h"
#include "window/grid_input_steps.h"
#include "window/grid_win32.h"
#include "ze_context.h"

namespace {

// The form's own window: the window of the context's form component.
osl::HWND FormWindow(const Ze_Grid& grid) {
    // A grid with no context or no form gives null, and InsideForm then answers false for each
    // window it is asked about.
    Ze_Component* form = grid.GetContext() != nullptr ? grid.GetContext()->GetForm() : nullptr;
    return form != nullptr ? static_cast<osl::HWND>(const_cast<void*>(form->GetHandle())) : nullptr;
}

// The form window is compared by itself because IsChild is true only for descendants; a null
// window is never inside.
bool InsideForm(const Ze_Grid& grid, osl::HWND window) {
    const osl::HWND form = FormWindow(grid);
    return window != nullptr && form != nullptr && (window == form || osl::IsChild(form, window));
}

}  // namespace

void Ze_GridWin32::RepaintCurrent() {
    const int row = m_grid.GetCurRow();
    if (m_grid.Settings().cellSelect != 0)
        RedrawPart(ZE_GRID_PART_CELL, row, m_grid.GetCurCell());
    else
        RedrawPart(ZE_GRID_PART_ROW, row, -1);
}

// The handle kept in the context makes OnFocus fire once per arrival: when an editor later reports
// its own focus, the context already holds m_window and the call ends here.
void Ze_GridWin32::FocusArrived() {
    Ze_Context* context = m_grid.GetContext();
    if (context == nullptr || context->GetFocusHandle() == m_window)
        return;
    // Stored before the event, so a handler that leads back here does not fire OnFocus again.
    context->SetFocusHandle(m_window);
    ZeGridFire(m_grid, ZE_EVENT_ONFOCUS, {});
}

// A null next, as when another application takes the focus, counts as outside the form, so the
// handle is cleared.
void Ze_GridWin32::FocusLeft(osl::HWND next) {
    Ze_Context* context = m_grid.GetContext();
    if (context != nullptr && !InsideForm(m_grid, next))
        context->SetFocusHandle(nullptr);
}

osl::LRESULT Ze_GridWin32::OnSetFocus(osl::WPARAM wParam, osl::LPARAM lParam) {
    if (m_grid.IsInit() != 0)
        return 0;
    // A grid that has rows but no current one asks for row 0 first, so that the focus event and
    // the edit restart below have a row to work on.
    if (m_grid.GetCurRow() < 0 && m_grid.GetRowCount() > 0)
        (void)m_grid.SetCurRow(0);
    const auto previous = reinterpret_cast<osl::HWND>(wParam);
    // wParam is the window that lost the focus. Coming back from a child editor is no arrival, so
    // neither the event nor the edit restart runs.
    if (previous == nullptr || !osl::IsChild(m_window, previous)) {
        FocusArrived();
        RepaintCurrent();
        m_grid.RestartEdit(-1);
    }
    // Tested after RestartEdit, which may have opened the editor. The focus is passed on to it and
    // default handling is skipped.
    if (m_editor.IsVisible() != 0) {
        (void)osl::SetFocus(m_editor.GetHandle());
        return 0;
    }
    return Default(osl::WM_SETFOCUS, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnKillFocus(osl::WPARAM wParam, osl::LPARAM lParam) {
    if (m_grid.GetContext() == nullptr || m_grid.IsInit() != 0)
        return 0;
    const auto next = reinterpret_cast<osl::HWND>(wParam);
    // Only a move out of the grid ends the edit, and it ends before OnKillFocus fires. The
    // SetFocus to a child editor in OnSetFocus also arrives here, and must leave that editor open.
    if (next == nullptr || !osl::IsChild(m_window, next)) {
        (void)m_grid.EndEdit();
        ZeGridFire(m_grid, ZE_EVENT_ONKILLFOCUS, {});
        RepaintCurrent();
    }
    FocusLeft(next);
    return Default(osl::WM_KILLFOCUS, wParam, lParam);
}

osl::LRESULT Ze_GridWin32::OnCommand(osl::WPARAM wParam, osl::LPARAM lParam) {
    // The editors' reports carry id 0 in the low word and their code in the high word.
    if (osl::LOWORD(wParam) != 0)
        return Default(osl::WM_COMMAND, wParam, lParam);
    // Read before the dispatch, so the events name the cell that was current when the report came
    // in.
    const int row = m_grid.GetCurRow();
    const int cell = m_grid.GetCurCell();
    switch (osl::HIWORD(wParam)) {
    case ZE_GRIDN_SETFOCUS:
        if (m_grid.IsInit() == 0)
            FocusArrived();
        return 0;
    case ZE_GRIDN_KILLFOCUS:
        if (m_grid.GetContext() == nullptr || m_grid.IsInit() != 0)
            return 0;
        ZeGridFire(m_grid, ZE_EVENT_ONKILLFOCUS, {});
        (void)m_grid.EndEdit();
        // For this report lParam carries the window that gets the focus next.
        FocusLeft(reinterpret_cast<osl::HWND>(lParam));
        return 0;
    case ZE_GRIDN_ENTEREDIT:
        // Other lParam values are swallowed without an event; ToggleCurrentCheck passes 1.
        if (lParam == 1)
            ZeGridFire(m_grid, ZE_GRID_EVENT_ONENTEREDIT, {Ze_Variant(row), Ze_Variant(cell)});
        return 0;
    case ZE_GRIDN_ENTERDOWN:
        // EnterKey sends this as well for check boxes and cells that cannot be edited, so it does
        // not imply an open editor.
        ZeGridFire(m_grid, ZE_GRID_EVENT_ONENTERDOWN,
                   {Ze_Variant(row), Ze_Variant(cell), Ze_Variant(m_editor.GetEditText())});
        return 0;
    case ZE_GRIDN_EXPANDEDIT:
        ZeGridFire(m_grid, ZE_GRID_EVENT_ONEXPANDEDIT,
                   {Ze_Variant(row), Ze_Variant(cell), Ze_Variant(m_editor.GetEditText())});
        return 0;
    default: return Default(osl::WM_COMMAND, wParam, lParam);
    }
}
