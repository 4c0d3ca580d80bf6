// The control windows' background brush.
#include "control_brush.h"

#include "osl/gdi/gdi.h"

// Owns one solid brush, kept between paints and replaced only when the background colour changes.
// The window receives the handle just to paint with and must not delete it.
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
    return reinterpret_cast<osl::LRESULT>(m_brush);
}
