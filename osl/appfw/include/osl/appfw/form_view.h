// A scrolling view built from a dialog template: its items are child
// windows of the view, and the template's size is its scroll extent until
// the program sets another. The view passes the keyboard focus it gets on to
// its focus control, so keys reach a control rather than the view.
#pragma once

#include <memory>

#include "osl/appfw/dialog_template.h"
#include "osl/appfw/scroll_view.h"

namespace osl {

namespace appfw_detail {
class TemplateFont;
}

class CFormView : public CScrollView {
public:
    explicit CFormView(DialogTemplate formTemplate);
    ~CFormView() override;

    BOOL CreateView(CWnd* parent, UINT id) override;
    // Exchanges data into the items, then the document's update.
    void OnInitialUpdate() override;

    const DialogTemplate& Template() const { return m_template; }

    // The control the view's focus goes to: the one set here while it is a
    // live, enabled and shown item of the view, else the first tab stop.
    void SetFocusControl(HWND control) { m_focusControl = control; }
    HWND FocusControl() const;
    // While the view itself holds the keyboard focus (its items came after
    // it got it, say), gives it to the focus control.
    void PassFocusOn();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DialogTemplate m_template;
    std::unique_ptr<appfw_detail::TemplateFont> m_font;
    HWND m_focusControl = nullptr;
};

}  // namespace osl
