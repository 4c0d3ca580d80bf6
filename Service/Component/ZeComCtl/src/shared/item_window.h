// What the windows of the item controls (the combo and the list box) share.
#pragma once

#include "control_brush.h"
#include "osl/types.h"

// The colour answer of an item window from the colours its control reads
// for the current Enable: white for an unset background, the system's
// window or grey text colour for an unset text colour.
osl::LRESULT ZeItemColor(Ze_ControlBrush& brush, osl::HDC hdc, bool enabled, int back, int text);
