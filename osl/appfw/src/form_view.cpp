// The form view: a child window made from its template.
#include "osl/appfw/form_view.h"

#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "template_windows_internal.h"

namespace osl {

// Builds a scrolling child window from a dialog template and keeps the keyboard focus on its
// controls. CreateView makes the font, the window and the items, then sets the scroll size from
// the template. When the window itself gets the focus, WindowProc passes it to the remembered
// control or, failing that, to the first tab item.
CFormView::CFormView(DialogTemplate formTemplate) : m_template(std::move(formTemplate)) {}

CFormView::~CFormView() {
    // Destroyed here while m_font, which the items were created with, still exists.
    DestroyWindow();
}

BOOL CFormView::CreateView(CWnd* parent, UINT id) {
    if (!m_font)
        m_font = std::make_unique<appfw_detail::TemplateFont>(m_template);
    RECT extent = appfw_detail::TemplateClientRect(m_template, *m_font);
    DWORD style = (m_template.style & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD | WS_VISIBLE;
    if (!CreateEx(WS_EX_CONTROLPARENT, u"", style, extent, parent ? parent->GetSafeHwnd() : nullptr, id))
        return FALSE;
    if (!appfw_detail::CreateTemplateItems(m_hWnd, m_template, *m_font)) {
        DestroyWindow();
        return FALSE;
    }
    SetScrollSizes(SIZE{extent.right, extent.bottom});
    return TRUE;
}

void CFormView::OnInitialUpdate() {
    // The controls get their values before the base class does its initial update.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

HWND CFormView::FocusControl() const {
    // The remembered control may since have been destroyed, moved, hidden or disabled.
    if (m_focusControl != nullptr && ::osl::IsWindow(m_focusControl) && ::osl::IsChild(m_hWnd, m_focusControl) &&
        ::osl::IsWindowVisible(m_focusControl) && ::osl::IsWindowEnabled(m_focusControl))
        return m_focusControl;
    return ::osl::GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
}

void CFormView::PassFocusOn() {
    // Handling WM_SETFOCUS may already have moved the focus; that choice is kept.
    if (m_hWnd == nullptr || ::osl::GetFocus() != m_hWnd)
        return;
    if (HWND control = FocusControl(); control != nullptr)
        ::osl::SetFocus(control);
}

LRESULT CFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETFONT)
        return reinterpret_cast<LRESULT>(m_font ? m_font->Get() : nullptr);
    const LRESULT answer = CScrollView::WindowProc(message, wParam, lParam);
    if (message == WM_SETFOCUS)
        PassFocusOn();
    return answer;
}

}  // namespace osl
