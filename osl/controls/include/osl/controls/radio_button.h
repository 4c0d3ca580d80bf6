// Radio buttons of the "BUTTON" class and the system bitmap of their mark.
// An automatic radio button checks itself when clicked and unchecks the
// other automatic radio buttons of its group: the siblings from the nearest
// window with WS_GROUP up to the next one. BS_LEFTTEXT (button.h) puts the
// text left of the mark.
#pragma once

#include "osl/controls/button.h"
#include "osl/gdi/gdi_defs.h"
#include "osl/ui/window.h"

namespace osl {

inline constexpr DWORD BS_RADIOBUTTON = 0x0004;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;

inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;

// The system bitmap holding the radio mark; its width is a mark's width.
inline constexpr UINT OBM_RADIOMARK = 32758;

// A system bitmap (instance null) by id, or null for an id it does not
// know; the caller deletes it with DeleteObject.
HBITMAP LoadBitmap(HINSTANCE instance, UINT id);

}  // namespace osl
