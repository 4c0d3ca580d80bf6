// The exchange routines: each looks up its item once and moves one value.
#include "osl/appfw/data_exchange.h"

#include "osl/ui/button_messages.h"
#include "osl/appfw/wnd.h"
#include "osl/ui/message_loop.h"

namespace osl {

// Moves values between a dialog's items and variables, in the direction m_bSaveAndValidate gives:
// from item to variable when set, the other way when clear. Each routine gets its item from
// PrepareCtrl, which reports a missing one through Fail, and then leaves the value alone.
HWND CDataExchange::PrepareCtrl(int id) {
    HWND item = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!item)
        Fail();
    return item;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND item = dx->PrepareCtrl(id);
    if (!item)
        return;
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(SendMessage(item, BM_GETCHECK, 0, 0));
    } else {
        SendMessage(item, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Text(CDataExchange* dx, int id, std::u16string& value) {
    HWND item = dx->PrepareCtrl(id);
    if (!item)
        return;
    // Borrows the item for the text calls only; its messages are not taken.
    CWnd view;
    view.Attach(item);
    if (dx->m_bSaveAndValidate) {
        value = view.GetWindowText();
    } else {
        view.SetWindowText(value);
    }
    view.Detach();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // A bound control is left alone, so repeated exchanges do not subclass it twice.
    if (control.GetSafeHwnd())
        return;
    HWND item = dx->PrepareCtrl(id);
    if (item && !control.SubclassWindow(item))
        dx->Fail();
}

}  // namespace osl
