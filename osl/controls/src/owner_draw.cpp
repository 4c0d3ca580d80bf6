// The WM_DRAWITEM request of owner-drawn buttons.
#include <cstdint>

#include "osl/ui/dialog.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "owner_draw_internal.h"

namespace osl::controls_detail {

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

void AskParentToDraw(HWND button, HDC hdc, const RECT& client, UINT itemState) {
    HWND parent = GetParent(button);
    if (!parent)
        return;
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = itemState;
    item.hwndItem = button;
    item.hDC = hdc;
    item.rcItem = client;
    SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

}  // namespace osl::controls_detail
