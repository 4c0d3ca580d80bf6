// Ze_MaskEdit: a one-line edit that formats what is typed. Number mode
// shows a signed number with separators, fixed decimals and a digit limit,
// right-aligned; String mode lays the text over a mask of digit ("#") and
// any-character ("@") positions between literals. The component keeps the
// settings, formats through the engine of mask_rules.h and derives the
// value (the bound property) from the shown text; its native part runs
// the keystroke engine, the focus rules and the commit.
#pragma once

#include <memory>

#include "mask_edit/mask_edit_native.h"
#include "mask_edit/mask_rules.h"
#include "ze_componentimpl.h"

class Ze_MaskEdit : public Ze_ComponentImpl<Ze_MaskEdit> {
public:
    enum Mode : int { kStringMode = 1, kNumberMode = 2 };

    Ze_MaskEdit();
    ~Ze_MaskEdit() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result OnAfterCreate() override { return {}; }
    Ze_Result OnBeforeInit() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;

    // Formats `text`; with `notify` (always in String mode) the window shows it.
    void FormatText(Ze_WString text, bool notify);

    // ---- what the native part works from
    bool IsStringMode() const noexcept { return m_mode == kStringMode; }
    Ze_MaskRules Rules() const;
    const Ze_WString& GetDisplayText() const noexcept { return m_displayText; }
    void SetDisplayText(const Ze_WString& text) { m_displayText = text; }
    int GetReadonly() const noexcept { return m_readonly; }
    int GetInputPanel() const noexcept { return m_inputPanel; }
    int GetMaxLength() const noexcept { return m_maxLength; }
    // The value: the text without separators, or only what was typed.
    Ze_WString GetValueText() const;
    // The text against which a finished change is judged.
    const Ze_WString& GetOldText() const noexcept { return m_oldText; }
    void SetOldText(const Ze_WString& text) { m_oldText = text; }
    // The window's text becomes the component's text.
    void TakeTypedText(const Ze_WString& text) { TakeWindowText(text); }

private:
    // Rebuilds the template and shows the current text again.
    void Reshape();
    bool IsLive() const noexcept { return IsInit() == 0 && m_native != nullptr; }

    std::unique_ptr<Ze_MaskEditNative> m_native;
    Ze_WString m_mask;
    Ze_WString m_displayText;
    int m_displayComma = 1;
    int m_mode = kNumberMode;
    int m_decimalLen = 0;
    int m_digitLen = 0;
    Ze_WString m_template;
    char16_t m_maskChar = u'_';
    int m_readonly = 0;
    Ze_WString m_oldText;
    int m_inputPanel = 1;
    int m_imeMode = -1;
    Ze_WString m_imeModeText;
    int m_maxLength = 0;
};
