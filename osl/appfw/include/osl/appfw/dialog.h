// The dialog: a window built from a template in code, run modally (its own
// loop, the owner disabled meanwhile) until EndDialog. Derived dialogs add
// members, list them in DoDataExchange and handle their controls'
// commands in OnCmdMsg.
#pragma once

#include <memory>

#include "osl/appfw/data_exchange.h"
#include "osl/appfw/dialog_template.h"
#include "osl/appfw/resources.h"
#include "osl/appfw/wnd.h"

namespace osl {

namespace appfw_detail {
class TemplateFont;
}

class CDialog : public CWnd {
public:
    CDialog(DialogTemplate dialogTemplate, CWnd* parent);
    // The template of that id from the resources; without one, DoModal
    // answers -1.
    CDialog(const CResources& resources, UINT templateId, CWnd* parent);
    ~CDialog() override;

    // Runs the dialog; answers the value given to EndDialog, or -1 when the
    // dialog cannot be created or its run ends without EndDialog (WM_QUIT).
    LONG_PTR DoModal();
    // DoModal over owner's top-level window in place of the parent's.
    LONG_PTR DoModalOver(HWND owner);
    // A modeless run: the window from the template, owned by owner, and
    // WM_INITDIALOG; the caller shows it. FALSE when it cannot be created.
    BOOL CreateModeless(HWND owner);
    // A child dialog: the window from the template as a child of parent,
    // at the parent's top left corner, without caption or frame, hidden,
    // and WM_INITDIALOG. FALSE when it cannot be created.
    BOOL CreateChild(HWND parent);
    void EndDialog(int result);

    const DialogTemplate& Template() const { return m_template; }

    // IDOK and IDCANCEL reach OnOK and OnCancel.
    BOOL OnCmdMsg(UINT id, int code) override;

protected:
    // Exchanges data into the controls; TRUE lets the first tab stop take
    // the focus.
    virtual BOOL OnInitDialog();
    // Saves the data and ends with IDOK; stays open when the exchange fails.
    virtual void OnOK();
    virtual void OnCancel();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;

private:
    bool CreateFromTemplate(HWND owner);

    DialogTemplate m_template;
    CWnd* m_parent;
    bool m_hasTemplate = true;
    std::unique_ptr<appfw_detail::TemplateFont> m_font;
    bool m_inLoop = false;
    bool m_ended = false;
    LONG_PTR m_result = 0;
};

}  // namespace osl
