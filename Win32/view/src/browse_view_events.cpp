// The main view's mouse, focus, move and background messages as the form's
// events, and the form's colours for the view's own colour requests. Script errors of OnMouseOver, OnFocus and OnKillFocus are reported
// through the form; the results of the other events are dropped.
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "ze_browseview.h"
#include "ze_component.h"
#include "ze_component_tables.h"
#include "ze_win32container.h"
#include "ze_win32formkeys.h"

void Ze_BrowseView::FireMouse(osl::UINT message, osl::LPARAM point) {
    Ze_FireFormMouse(Form(), message, point);
}

bool Ze_BrowseView::EraseBackground(osl::HDC hdc) {
    Ze_Component* form = Form();
    if (form == nullptr || hdc == nullptr)
        return false;
    TakeBackground(static_cast<osl::COLORREF>(form->GetRealBKColor()),
                   static_cast<osl::COLORREF>(form->GetRealColor()));
    osl::RECT client{};
    GetClientRect(&client);
    (void)osl::FillRect(hdc, &client, m_background.Brush());
    return true;
}

osl::HBRUSH Ze_BrowseView::FormColours(osl::UINT message, osl::HDC hdc) {
    Ze_Component* form = Form();
    if (form == nullptr || (message != osl::WM_CTLCOLORDLG && message != osl::WM_CTLCOLORSCROLLBAR))
        return nullptr;
    TakeBackground(static_cast<osl::COLORREF>(form->GetRealBKColor()),
                   static_cast<osl::COLORREF>(form->GetRealColor()));
    if (hdc != nullptr) {
        (void)osl::SetBkColor(hdc, m_background.Background());
        (void)osl::SetTextColor(hdc, m_background.Text());
    }
    return m_background.Brush();
}

// The form hears OnFocus; the container's focus window is kept inside the
// view: the first tab component's, else the view's first child. The form
// view the view stands on then gives the keyboard focus to that window.
void Ze_BrowseView::OnViewSetFocus() {
    Ze_Component* form = Form();
    SetFocusControl(nullptr);
    if (form == nullptr)
        return;
    Ze_FireFormEvent(form, ZE_EVENT_ONFOCUS, nullptr, true);
    SetFocusControl(Ze_KeepFormFocus(m_hWnd, Container()));
}

void Ze_BrowseView::OnViewKillFocus(osl::HWND gaining) {
    Ze_Win32Container* container = Container();
    Ze_Component* form = Form();
    if (form == nullptr || Ze_IsInsideForm(m_hWnd, gaining))
        return;
    container->SetFocusHandle(nullptr);
    Ze_FireFormEvent(form, ZE_EVENT_ONKILLFOCUS, nullptr, true);
}

void Ze_BrowseView::OnViewMove() {
    Ze_Component* form = Form();
    if (m_started != 1 || form == nullptr)
        return;
    osl::RECT screen{};
    GetWindowRect(&screen);
    Ze_VariantList args;
    args.Add(Ze_Variant(static_cast<int>(screen.left)));
    args.Add(Ze_Variant(static_cast<int>(screen.top)));
    Ze_FireFormEvent(form, ZE_EVENT_ONMOVE, &args, false);
}
