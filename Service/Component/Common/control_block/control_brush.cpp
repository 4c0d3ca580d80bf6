// The control windows' background brush and colour answer.
#include "control_brush.h"

#include "osl/gdi/gdi.h"
#include "ze_component.h"
#include "ze_context.h"

// Answers a control's colour request with a cached brush, remade only when the back colour changes
// and deleted with its owner. ZeControlFormColor picks the colours and passes them to Answer.
Ze_ControlBrush::~Ze_ControlBrush() {
    if (m_brush != nullptr)
        osl::DeleteObject(m_brush);
}

osl::LRESULT Ze_ControlBrush::Answer(osl::HDC hdc, osl::COLORREF back, osl::COLORREF text) {
    if (back != m_back || m_brush == nullptr) {
        if (m_brush != nullptr)
            osl::DeleteObject(m_brush);
        m_brush = osl::CreateSolidBrush(back);
        m_back = back;
    }
    osl::SetBkColor(hdc, back);
    osl::SetTextColor(hdc, text);
    // The brush still belongs to this object; the handle lasts until another back colour or the
    // destructor.
    return reinterpret_cast<osl::LRESULT>(m_brush);
}

osl::LRESULT ZeControlFormColor(Ze_Component& component, Ze_ControlBrush& brush, osl::HDC hdc) {
    Ze_Context* context = component.GetContext();
    Ze_Component* form = context != nullptr ? context->GetForm() : nullptr;
    // The form's state decides, not the component's own; without a form the enabled colours apply.
    const bool enabled = form == nullptr || form->GetEnable() != 0;
    const int back = enabled ? component.GetRealBKColor() : component.GetRealDisableBKColor();
    const int text = enabled ? component.GetRealColor() : component.GetRealDisableColor();
    return brush.Answer(hdc, static_cast<osl::COLORREF>(back), static_cast<osl::COLORREF>(text));
}
