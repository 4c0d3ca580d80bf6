// Ze_Static: the windowless label or group box of a form. It paints its
// text, background and border into the window that shows the form. Bound
// to a column it shows the column's value or, with an expression (Expr),
// that expression evaluated on the bound dataset's current row, again each
// time the binding writes it (the row moved or the cell changed).
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "static/static_painter.h"
#include "windowless_control.h"
#include "ze_expr.h"

class Ze_Static : public Ze_WindowlessControl<Ze_Static, Ze_StaticWin32> {
public:
    // Vertical formats: the drawing flags a VAlign word stands for.
    static constexpr int kTop = 0;
    static constexpr int kMiddle = 0x24;  // DT_VCENTER | DT_SINGLELINE
    static constexpr int kBottom = 0x28;  // DT_BOTTOM | DT_SINGLELINE

    Ze_Static();
    ~Ze_Static() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;
    osl::RECT GetRelateRect() override { return GetRect(); }
    Ze_Result SetText(const Ze_Variant& value) override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;

    // ---- what the painter works from
    bool IsGroupBox() const;
    int GetHorizontalFormat() const noexcept { return m_horizontal; }
    int GetVerticalFormat() const noexcept { return m_vertical; }
    osl::COLORREF GetBorderColor() const noexcept { return m_borderColor; }

private:
    void RepaintWhenShown();
    // The expression's value on the bound row; false when the static is
    // not bound, has no expression or its dataset is missing.
    bool EvaluateOnBoundRow(Ze_WString& shown);

    Ze_WString m_type;
    int m_horizontal = 0;
    int m_vertical = kTop;
    Ze_WString m_alignText;
    Ze_WString m_valignText;
    osl::COLORREF m_borderColor = 0;
    Ze_Expr m_expr;
};
