// Ze_WindowlessControl: the base of a component that has no window of its
// own and is drawn on its form's window by a painter (the static label and
// the shape of the common controls, and any windowless component of a
// plug-in). It declares the component windowless, installs its tables,
// makes the painter, draws through it unless the component is hidden at
// run time, and has the form repaint both places when the component moves.
#pragma once

#include <cstddef>
#include <memory>

#include "windowless_move.h"
#include "ze_component_codes.h"
#include "ze_component_tables.h"
#include "ze_componentimpl.h"

// Painter: made with the component (Derived*), drawing with
// Ze_Result Draw(osl::HDC hdc, int x, int y).
template <class Derived, class Painter>
class Ze_WindowlessControl : public Ze_ComponentImpl<Derived> {
public:
    Ze_Result OnDraw(osl::HDC hdc, int x, int y) override {
        if (this->IsDesignTime() == 0 && this->GetVisible() == 0)
            return {};
        return m_painter->Draw(hdc, x, y);
    }
    void MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) override {
        ZeInvalidateMovedComponent(*this, oldRect, newRect);
    }
    using Ze_Component::MoveWindow;

protected:
    // `self` is the component being made, for its painter.
    template <std::size_t PropertyCount, std::size_t MethodCount>
    Ze_WindowlessControl(Derived* self, const tag_ZE_PROPINFO (&properties)[PropertyCount],
                         const tag_ZE_DATAINFO (&methods)[MethodCount]) {
        (void)this->SetComponentStyle(ZE_COMSTYLE_WINDOWLESS);
        this->InitComponentData(properties, static_cast<int>(PropertyCount), methods, static_cast<int>(MethodCount),
                                nullptr, 0);
        m_painter = std::make_unique<Painter>(self);
    }

    std::unique_ptr<Painter> m_painter;
};
