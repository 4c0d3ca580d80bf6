// A scrolling view built from a dialog template: its items are child
// windows of the view, and the template's size is its scroll extent until
// the program sets another.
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

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DialogTemplate m_template;
    std::unique_ptr<appfw_detail::TemplateFont> m_font;
};

}  // namespace osl
