// Ze_ControlBrush: the background brush a control window answers its
// colour notifications with; it is made again only when the colour
// changes, and deleted with the window's native part. Beside it, the
// colour answer most controls give.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"

class Ze_Component;

class Ze_ControlBrush {
public:
    Ze_ControlBrush() = default;
    Ze_ControlBrush(const Ze_ControlBrush&) = delete;
    Ze_ControlBrush& operator=(const Ze_ControlBrush&) = delete;
    ~Ze_ControlBrush();

    // Gives hdc the two colours and answers the brush of `back`, as a colour
    // notification's result.
    osl::LRESULT Answer(osl::HDC hdc, osl::COLORREF back, osl::COLORREF text);

private:
    osl::HBRUSH m_brush = nullptr;
    osl::COLORREF m_back = osl::CLR_INVALID;
};

// The colour answer of a control that follows its form's Enable: the real
// colours while the form is enabled (or there is none), the real disabled
// colours while it is not.
osl::LRESULT ZeControlFormColor(Ze_Component& component, Ze_ControlBrush& brush, osl::HDC hdc);
