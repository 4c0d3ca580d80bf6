// Ze_Edit: the single-line text field of a form, bound through its Text to
// a dataset column. The component keeps the input rules (digits only, case,
// password, read-only, maximum length, alignment) and the input-method and
// soft-keyboard settings, and hands window work to its native part, which
// runs the character veto, the change rule and the focus rules.
#pragma once

#include "edit/edit_native.h"
#include "shared/entry_control.h"

class Ze_Edit : public Ze_EntryControl<Ze_Edit, Ze_EditNative> {
public:
    enum Align : int { kLeft = 0, kRight = 1, kCenter = 2 };
    // IME mode while ImeMode was never written.
    static constexpr int kImeModeUnset = Ze_EntrySettings::kImeModeUnset;

    Ze_Edit();
    ~Ze_Edit() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;

    // ---- what the native part works from
    int GetAlign() const noexcept { return m_align; }
    int GetNumber() const noexcept { return m_number; }
    int GetPassword() const noexcept { return m_password; }
    int GetUpperOnly() const noexcept { return m_upperOnly; }
    int GetLowerOnly() const noexcept { return m_lowerOnly; }
    int GetUseIme() const noexcept { return m_useIme; }

private:
    Ze_Result SetOwnProperty(int id, const Ze_Variant& value) override;
    Ze_Result GetOwnProperty(int id, Ze_Variant& out) override;

    int m_align = kLeft;
    int m_number = 0;
    int m_password = 0;
    int m_upperOnly = 0;
    int m_lowerOnly = 0;
    int m_useIme = 1;
};
