// Ze_Edit: the single-line text field of a form, bound through its Text to
// a dataset column. The component keeps the input rules (digits only, case,
// password, read-only, maximum length, alignment) and the input-method and
// soft-keyboard settings, and hands window work to its native part, which
// runs the character veto, the change rule and the focus rules.
#pragma once

#include <memory>

#include "edit/edit_native.h"
#include "ze_componentimpl.h"

class Ze_Edit : public Ze_ComponentImpl<Ze_Edit> {
public:
    enum Align : int { kLeft = 0, kRight = 1, kCenter = 2 };
    // IME mode while ImeMode was never written.
    static constexpr int kImeModeUnset = -1;

    Ze_Edit();
    ~Ze_Edit() override;

    Ze_Result InitComponent() override;
    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result OnAfterCreate() override { return {}; }
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;

    // ---- what the native part works from
    int GetAlign() const noexcept { return m_align; }
    int GetMaxLength() const noexcept { return m_maxLength; }
    int GetNumber() const noexcept { return m_number; }
    int GetPassword() const noexcept { return m_password; }
    int GetUpperOnly() const noexcept { return m_upperOnly; }
    int GetLowerOnly() const noexcept { return m_lowerOnly; }
    int GetReadonly() const noexcept { return m_readonly; }
    int GetInputPanel() const noexcept { return m_inputPanel; }
    int GetUseIme() const noexcept { return m_useIme; }
    int GetImeMode() const noexcept { return m_imeMode; }
    // The text against which a finished change is judged.
    const Ze_WString& GetOldText() const noexcept { return m_oldText; }
    void SetOldText(const Ze_WString& text) { m_oldText = text; }
    // The window's text, typed there, becomes the component's text.
    void TakeTypedText(const Ze_WString& text) { TakeWindowText(text); }

private:
    std::unique_ptr<Ze_EditNative> m_native;
    int m_align = kLeft;
    int m_maxLength = 0;
    int m_number = 0;
    int m_password = 0;
    int m_upperOnly = 0;
    int m_lowerOnly = 0;
    int m_readonly = 0;
    int m_inputPanel = 1;
    int m_useIme = 1;
    int m_imeMode = kImeModeUnset;
    Ze_WString m_imeModeText;
    Ze_WString m_oldText;
};
