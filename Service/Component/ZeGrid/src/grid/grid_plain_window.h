// The grid's plain window: a child window of its own class that shows the
// head and the visible rows as text in their cells. It has no scroll bars
// and no editors; it stands where the full grid window is not in use.
#pragma once

#include <memory>

#include "grid/grid_window.h"

class Ze_Grid;

std::unique_ptr<Ze_GridWindow> ZeGridMakePlainWindow(Ze_Grid& grid);
