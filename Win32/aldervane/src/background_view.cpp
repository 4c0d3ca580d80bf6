// The form's background under the form view's components.
#include "background_view.h"

#include "ze_component.h"

// Fills the whole client area with the form's colour before the base class draws, so the
// components land on top; without a form only the base draws.
void CBackgroundView::OnDraw(osl::HDC hdc) {
    if (Ze_Component* form = Form(); form != nullptr && hdc != nullptr) {
        osl::RECT client{};
        GetClientRect(&client);
        const osl::HBRUSH brush = osl::CreateSolidBrush(static_cast<osl::COLORREF>(form->GetRealBKColor()));
        (void)osl::FillRect(hdc, &client, brush);
        (void)osl::DeleteObject(brush);
    }
    Ze_BrowseView::OnDraw(hdc);
}
