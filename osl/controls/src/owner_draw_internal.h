// Owner-drawn controls: the WM_DRAWITEM request that hands an item to the
// control's parent, and the item states a button is in.
#pragma once

#include <cstdint>

#include "osl/ui/window.h"

namespace osl::controls_detail {

// One item to draw: its kind (ODT_), index, ODS_ states, where, and the
// caller's data kept with it.
struct OwnerDrawnItem {
    UINT type = 0;
    int index = 0;
    UINT state = 0;
    HDC hdc = nullptr;
    RECT rect;
    std::uintptr_t data = 0;
};

// Sends WM_DRAWITEM (ODA_DRAWENTIRE) for the item to the control's parent.
void SendDrawItem(HWND control, const OwnerDrawnItem& item);

// ODS_SELECTED while pushed, ODS_FOCUS with the focus, ODS_DISABLED when
// the window is disabled.
UINT OwnerDrawState(HWND button, bool pushed, bool focused);

// Sends WM_DRAWITEM (ODT_BUTTON, ODA_DRAWENTIRE) for the whole client area
// to the button's parent.
void AskParentToDraw(HWND button, HDC hdc, const RECT& client, UINT itemState);

}  // namespace osl::controls_detail
