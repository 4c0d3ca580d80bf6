// Ze_Shape: a windowless decoration of a form: a horizontal, vertical or
// diagonal line, a rectangle, an ellipse or a rounded rectangle, drawn with
// a pen of chosen width, style and colour and an optional fill. It has no
// bound property and fires no events; BKColor is its own fill, not the
// component base's background.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "shape/shape_painter.h"
#include "windowless_control.h"

class Ze_Shape : public Ze_WindowlessControl<Ze_Shape, Ze_ShapeWin32> {
public:
    // The fill of a shape without one.
    static constexpr int kNoFill = -1;

    Ze_Shape();
    ~Ze_Shape() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;

    // ---- what the painter works from
    const Ze_WString& GetShapeType() const noexcept { return m_type; }
    int GetLineWidth() const noexcept { return m_lineWidth; }
    int GetFill() const noexcept { return m_fill; }
    osl::COLORREF GetLineColor() const noexcept { return m_lineColor; }
    const Ze_WString& GetLineStyle() const noexcept { return m_lineStyle; }
    const Ze_WString& GetLineKind() const noexcept { return m_lineKind; }

private:
    void Repaint();

    Ze_WString m_type;
    int m_lineWidth = 1;
    int m_fill = kNoFill;
    osl::COLORREF m_lineColor = 0;
    Ze_WString m_lineStyle;
    Ze_WString m_lineKind;
};
