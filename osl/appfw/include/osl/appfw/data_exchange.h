// Data exchange between a dialog's members and its controls: one
// DoDataExchange lists the pairs, and runs in either direction (into the
// controls when the dialog opens, out of them on OK).
#pragma once

#include <string>

#include "osl/types.h"

namespace osl {

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // The item's window; a missing item fails the exchange and gives null.
    HWND PrepareCtrl(int id);
    // Marks the exchange failed; UpdateData then answers FALSE.
    void Fail() { m_failed = true; }
    bool Failed() const { return m_failed; }

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;

private:
    bool m_failed = false;
};

// The check state (BST_*) of a check box.
void DDX_Check(CDataExchange* dx, int id, int& value);
// The item's window text.
void DDX_Text(CDataExchange* dx, int id, std::u16string& value);
// Binds `control` to the item's window (subclassing it) the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

}  // namespace osl
