// The WM_DRAWITEM request of owner-drawn controls and buttons' states.
#include <cstdint>

#include "osl/ui/dialog.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "owner_draw_internal.h"

namespace osl::controls_detail {

// Builds the WM_DRAWITEM request by which a control has its parent draw an item. AskParentToDraw
// wraps a button as an item with index 0 and no data, SendDrawItem copies it into the request, and
// OwnerDrawState supplies the state bits a button passes along.
UINT OwnerDrawState(HWND button, bool pushed, bool focused) {
    UINT state = 0;
    if (pushed)
        state |= ODS_SELECTED;
    if (focused)
        state |= ODS_FOCUS;
    if (!IsWindowEnabled(button))
        state |= ODS_DISABLED;
    return state;
}

void SendDrawItem(HWND control, const OwnerDrawnItem& item) {
    HWND parent = GetParent(control);
    if (!parent)
        return;
    DRAWITEMSTRUCT request;
    request.CtlType = item.type;
    request.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    request.itemID = static_cast<UINT>(item.index);
    request.itemAction = ODA_DRAWENTIRE;
    request.itemState = item.state;
    request.hwndItem = control;
    request.hDC = item.hdc;
    request.rcItem = item.rect;
    request.itemData = item.data;
    // The request lives on this stack frame. SendMessage returns only after the parent has handled
    // it, so the pointer holds during the call and no longer.
    SendMessage(parent, WM_DRAWITEM, request.CtlID, reinterpret_cast<LPARAM>(&request));
}

void AskParentToDraw(HWND button, HDC hdc, const RECT& client, UINT itemState) {
    SendDrawItem(button, OwnerDrawnItem{ODT_BUTTON, 0, itemState, hdc, client, 0});
}

}  // namespace osl::controls_detail
