// Ze_Shape: a windowless decoration of a form: a horizontal, vertical or
// diagonal line, a rectangle, an ellipse or a rounded rectangle, drawn with
// a pen of chosen width, style and colour and an optional fill. It has no
// bound property and fires no events; BKColor is its own fill, not the
// component base's background.
#pragma once

#include <memory>

#include "osl/gdi/gdi_defs.h"
#include "ze_componentimpl.h"

class Ze_ShapeWin32;

class Ze_Shape : public Ze_ComponentImpl<Ze_Shape> {
public:
    // The fill of a shape without one.
    static constexpr int kNoFill = -1;

    Ze_Shape();
    ~Ze_Shape() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result OnDraw(osl::HDC hdc, int x, int y) override;
    void MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) override;
    using Ze_Component::MoveWindow;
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

    std::unique_ptr<Ze_ShapeWin32> m_painter;
    Ze_WString m_type;
    int m_lineWidth = 1;
    int m_fill = kNoFill;
    osl::COLORREF m_lineColor = 0;
    Ze_WString m_lineStyle;
    Ze_WString m_lineKind;
};
