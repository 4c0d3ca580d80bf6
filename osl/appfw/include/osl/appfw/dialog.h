// The dialog: a window built from a template in code, run modally (its own
// loop, the owner disabled meanwhile) until EndDialog. Derived dialogs add
// members, list them in DoDataExchange and handle their controls'
// commands in OnCmdMsg.
#pragma once

#include "osl/appfw/data_exchange.h"
#include "osl/appfw/dialog_template.h"
#include "osl/appfw/wnd.h"

namespace osl {

class CDialog : public CWnd {
public:
    CDialog(DialogTemplate dialogTemplate, CWnd* parent);
    ~CDialog() override;

    // Runs the dialog; answers the value given to EndDialog, or -1 when the
    // dialog cannot be created.
    LONG_PTR DoModal();
    void EndDialog(int result);
    // Moves data out of the controls (TRUE) or into them (FALSE).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    const DialogTemplate& Template() const { return m_template; }

    // IDOK and IDCANCEL reach OnOK and OnCancel.
    BOOL OnCmdMsg(UINT id, int code) override;

protected:
    // Exchanges data into the controls; TRUE lets the first tab stop take
    // the focus.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    // Saves the data and ends with IDOK; stays open when the exchange fails.
    virtual void OnOK();
    virtual void OnCancel();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;

private:
    bool CreateFromTemplate(HWND owner);

    DialogTemplate m_template;
    CWnd* m_parent;
    HFONT m_font = nullptr;
    bool m_inLoop = false;
    bool m_ended = false;
    LONG_PTR m_result = 0;
};

}  // namespace osl
