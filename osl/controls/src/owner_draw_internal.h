// Owner-drawn buttons: the item states a button is in, and the
// WM_DRAWITEM request that hands its face to the parent.
#pragma once

#include "osl/ui/window.h"

namespace osl::controls_detail {

// ODS_SELECTED while pushed, ODS_FOCUS with the focus, ODS_DISABLED when
// the window is disabled.
UINT OwnerDrawState(HWND button, bool pushed, bool focused);

// Sends WM_DRAWITEM (ODT_BUTTON, ODA_DRAWENTIRE) for the whole client area
// to the button's parent.
void AskParentToDraw(HWND button, HDC hdc, const RECT& client, UINT itemState);

}  // namespace osl::controls_detail
