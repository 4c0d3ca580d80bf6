// The steps the grid window's input handlers share: firing the grid's
// events (a failure reported through the grid), the position-change
// bracket, the click-event guard, the multi-select rules and the
// modifier keys.
#pragma once

#include <initializer_list>

#include "ze_variant.h"

class Ze_Grid;

// Fires eventId of the grid with args after the sender; a failure goes to
// the grid's OnError report.
void ZeGridFire(Ze_Grid& grid, int eventId, std::initializer_list<Ze_Variant> args);
// Fires OnCellClick or OnCellDBLClick under the click-event guard; when
// the script moved the current row or cell meanwhile, row and cell take
// the new position.
void ZeGridFireClick(Ze_Grid& grid, int eventId, int& row, int& cell, int x, int y);
// Ends an open edit (its text written, whatever the record's change events
// then do to the rows) and answers where the record of row now is: -1 when
// it is gone. A group row is found behind the record it closes; a row
// without a dataset is answered as it is.
int ZeGridEndEditKeepingRow(Ze_Grid& grid, int row);
// Moves the current position to the cell of the record at newRow inside
// the bracket that ends an open edit first and reopens one under AutoEnter
// afterwards; the move's answer (0 when the record went with the edit).
int ZeGridMoveInBracket(Ze_Grid& grid, int newRow, int newCell);

// How a click or key selects rows in a multi-select grid.
enum class Ze_GridSelectMode { Plain, Range, Toggle };
// The mode the held modifiers give (plain without MultiSelect).
Ze_GridSelectMode ZeGridSelectModeOf(const Ze_Grid& grid);
// Selects around the current row by mode: the range from the anchor, the
// row alone (made the anchor), or only a new anchor. Nothing without
// MultiSelect.
void ZeGridSelectCurrent(Ze_Grid& grid, Ze_GridSelectMode mode);
bool ZeGridShiftHeld();
