// The input handlers' shared steps: events, the bracket, the click guard
// and the selection rules.
#include "window/grid_input_steps.h"

#include "grid/grid.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "ze_dataset.h"

void ZeGridFire(Ze_Grid& grid, int eventId, std::initializer_list<Ze_Variant> args) {
    Ze_VariantList list;
    for (const Ze_Variant& arg : args)
        list.Add(arg);
    Ze_Result result = grid.FireEvent(eventId, &list, nullptr);
    if (result.GetLastCode() != 0)
        grid.FireOnError(result);
}

void ZeGridFireClick(Ze_Grid& grid, int eventId, int& row, int& cell, int x, int y) {
    const bool owner = grid.ClickEventId() == 0;
    if (owner)
        grid.SetClickEventId(eventId);
    ZeGridFire(grid, eventId, {Ze_Variant(row), Ze_Variant(cell), Ze_Variant(x), Ze_Variant(y)});
    if (!owner)
        return;
    grid.SetClickEventId(0);
    if (grid.RowMovedInEvent() != 0)
        row = grid.GetCurRow();
    if (grid.CellMovedInEvent() != 0)
        cell = grid.GetCurCell();
}

int ZeGridEndEditKeepingRow(Ze_Grid& grid, int row) {
    Ze_Dataset* rows = grid.GetBindDataset();
    const Ze_Dataset::RowPlace place = rows != nullptr ? rows->GetRowPlace(row) : Ze_Dataset::RowPlace{};
    (void)grid.EndEdit();
    if (place.record == 0)
        return row;
    // The rows may have gone meanwhile, with the dataset itself.
    rows = grid.GetBindDataset();
    return rows != nullptr ? rows->FindRowPlace(place) : -1;
}

int ZeGridMoveInBracket(Ze_Grid& grid, int newRow, int newCell) {
    const int target = ZeGridEndEditKeepingRow(grid, newRow);
    const int moved = target >= 0 ? grid.MoveCurrent(grid.GetCurRow(), grid.GetCurCell(), target, newCell) : 0;
    grid.RestartEdit(-1);
    return moved;
}

// The key state as of the message being handled: replayed or queued keys
// are read as they were when the key came, not as they are now.
bool ZeGridShiftHeld() {
    return osl::GetKeyState(osl::VK_SHIFT) < 0;
}

Ze_GridSelectMode ZeGridSelectModeOf(const Ze_Grid& grid) {
    if (grid.Settings().multiSelect == 0)
        return Ze_GridSelectMode::Plain;
    if (ZeGridShiftHeld())
        return Ze_GridSelectMode::Range;
    if (osl::GetKeyState(osl::VK_CONTROL) < 0)
        return Ze_GridSelectMode::Toggle;
    return Ze_GridSelectMode::Plain;
}

void ZeGridSelectCurrent(Ze_Grid& grid, Ze_GridSelectMode mode) {
    const int row = grid.GetCurRow();
    if (grid.Settings().multiSelect == 0 || row < 0)
        return;
    switch (mode) {
    case Ze_GridSelectMode::Range: grid.SelectRange(grid.View().anchorRow, row); break;
    case Ze_GridSelectMode::Plain:
        grid.SelectRange(row, row);
        grid.SetAnchorRow(row);
        break;
    case Ze_GridSelectMode::Toggle: grid.SetAnchorRow(row); break;
    }
}
