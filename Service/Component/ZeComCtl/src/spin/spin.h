// Ze_Spin: the numeric input of a form, an edit with up and down arrows.
// Its value is the component's text, kept without separators, between Min
// and Max; the arrows add or take away Increment, whose digits after the
// point give the number format; DisplayComma shows thousands separators.
// The component keeps the state and the value rules; its native part
// (spin_window.h) shows them and runs the typing and the arrows.
//
// Kept as forms rely on them: writing Min or Max with the value outside the
// new range sets the value to Min (also when Max falls below it); SetRange
// always resets the value to the new Min. Switching Redraw off and on keeps
// the value (Min only when it is empty or outside the range).
#pragma once

#include <memory>

#include "spin/spin_native.h"
#include "ze_componentimpl.h"

class Ze_Spin : public Ze_ComponentImpl<Ze_Spin> {
public:
    enum EditAlign : int { kEditLeft = 0, kEditRight = 1, kEditCenter = 2 };
    enum ArrowAlign : int { kArrowsLeft = 0, kArrowsRight = 1 };

    Ze_Spin();
    ~Ze_Spin() override;

    Ze_Result InitComponent() override;
    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;
    void MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) override;
    using Ze_ComponentImpl<Ze_Spin>::MoveWindow;
    void ChangeFont() override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result DestroyNativeWindow() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;

    // The text as one key leaves it; start and end -1 take the edit's
    // selection.
    virtual Ze_WString GetAfterTextEx(const Ze_WString& text, unsigned nChar, int isChar, int start, int end);

    // ---- what the native part works from
    int GetMin() const noexcept { return m_min; }
    int GetMax() const noexcept { return m_max; }
    int GetReadOnly() const noexcept { return m_readOnly; }
    int GetEditAlign() const noexcept { return m_editAlign; }
    int GetArrowAlign() const noexcept { return m_arrowAlign; }
    int GetInputPanel() const noexcept { return m_inputPanel; }
    int GetDisplayComma() const noexcept { return m_displayComma; }
    int GetDisableBKColor() const noexcept { return m_disableBkColor; }
    const Ze_WString& GetIncrement() const noexcept { return m_increment; }
    const Ze_WString& GetNumberFormat() const noexcept { return m_numberFormat; }
    const Ze_WString& GetSavedText() const noexcept { return m_savedText; }
    void SetSavedText(const Ze_WString& text) { m_savedText = text; }
    // The value's text, stored without touching any window or binding.
    void StoreValueText(const Ze_WString& text) { TakeWindowText(text); }
    // A value in the number format.
    Ze_WString FormatValue(double value) const;

private:
    bool IsCreated() const noexcept { return IsInit() == 0 && m_native != nullptr; }
    bool IsDrawing() const noexcept { return IsCreated() && GetRedraw() == 1; }
    void ApplyRange();
    Ze_Result SetRange(const Ze_VariantList* args);

    int m_editAlign = kEditCenter;
    int m_arrowAlign = kArrowsRight;
    int m_min = 1;
    int m_max = 10000;
    int m_readOnly = 0;
    Ze_WString m_savedText;
    int m_disableBkColor = -1;
    Ze_WString m_increment;
    int m_inputPanel = 1;
    int m_displayComma = 0;
    Ze_WString m_numberFormat;
    std::unique_ptr<Ze_SpinWnd> m_native;
};
