// Stock objects and system colours: created once, shared by every device
// context, never deleted.
#pragma once

#include "osl/types.h"

namespace osl::gdi_detail {

// The handle of a stock object index (GetStockObject's), or null.
HGDIOBJ StockObject(int index);
// The 1x1 monochrome bitmap a new memory device context starts with.
HBITMAP DefaultBitmap();
// Colour of a system colour index (SYS_COLOR_INDEX_FLAG allowed); false
// when the index is unknown.
bool SysColor(int index, COLORREF* color);
HBRUSH SysColorBrush(int index);

}  // namespace osl::gdi_detail
