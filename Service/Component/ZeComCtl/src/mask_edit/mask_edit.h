// Ze_MaskEdit: a one-line edit that formats what is typed. Number mode
// shows a signed number with separators, fixed decimals and a digit limit,
// right-aligned; String mode lays the text over a mask of digit ("#") and
// any-character ("@") positions between literals. The component keeps the
// settings, formats through the engine of mask_rules.h and derives the
// value (the bound property) from the shown text; its native part runs
// the keystroke engine, the focus rules and the commit.
#pragma once

#include "mask_edit/mask_edit_native.h"
#include "mask_edit/mask_rules.h"
#include "shared/entry_control.h"

class Ze_MaskEdit : public Ze_EntryControl<Ze_MaskEdit, Ze_MaskEditNative> {
public:
    enum Mode : int { kStringMode = 1, kNumberMode = 2 };

    Ze_MaskEdit();
    ~Ze_MaskEdit() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result OnBeforeInit() override;

    // Formats `text`; with `notify` (always in String mode) the window shows it.
    void FormatText(Ze_WString text, bool notify);

    // ---- what the native part works from
    bool IsStringMode() const noexcept { return m_mode == kStringMode; }
    Ze_MaskRules Rules() const;
    const Ze_WString& GetDisplayText() const noexcept { return m_displayText; }
    void SetDisplayText(const Ze_WString& text) { m_displayText = text; }
    // The value: the text without separators, or only what was typed.
    Ze_WString GetValueText() const;

private:
    Ze_Result SetOwnProperty(int id, const Ze_Variant& value) override;
    Ze_Result GetOwnProperty(int id, Ze_Variant& out) override;

    // Rebuilds the template and shows the current text again.
    void Reshape();

    Ze_WString m_mask;
    Ze_WString m_displayText;
    int m_displayComma = 1;
    int m_mode = kNumberMode;
    int m_decimalLen = 0;
    int m_digitLen = 0;
    Ze_WString m_template;
    char16_t m_maskChar = u'_';
};
