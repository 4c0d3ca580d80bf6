// Ze_EditWin32: the edit's native part, a child window of the system class
// "EDIT", subclassed so that it vetoes characters through OnChar, follows
// the text the user types, commits a finished change through CanChange
// and the bound column when the focus leaves, switches the input method
// and the soft keyboard with the focus, and colours itself from the
// component's colours on the notifications its form reflects back.
#pragma once

#include <optional>

#include "control_brush.h"
#include "edit/edit_native.h"
#include "osl/gdi/gdi_defs.h"
#include "osl/ui/ime.h"
#include "osl/ui/window.h"
#include "shared/entry_window.h"
#include "ze_result.h"

class Ze_Edit;

class Ze_EditWin32 : public Ze_EditNative, private Ze_EntrySubclass {
public:
    explicit Ze_EditWin32(Ze_Edit* edit) noexcept : m_edit(edit) {}
    ~Ze_EditWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    void SetAlign(int oldAlign, int newAlign) override;
    void SetNumber(int on) override;
    void SetPassword(int on) override;
    void SetUpperOnly(int on) override;
    void SetLowerOnly(int on) override;
    void SetReadonly(int on) override;
    void SetMaxLength(int length) override;
    void SetSel(int start, int end) override;
    void CommitTyped() override;
    std::optional<Ze_WString> PendingText() const override;
    void DropPending() override;

    using Ze_EntrySubclass::GetHandle;

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    void SetStyleBit(osl::DWORD bit, int on);
    void Report(Ze_Result result);

    // ---- the edit's rules (edit_rules.cpp)
    void OnFocusEntry() override;
    void OnFocusExit(osl::HWND next) override;
    osl::LRESULT OnCharacter(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    osl::LRESULT OnDeleteKey();
    void OnTextChange() override;
    void CommitChange();
    // Sets the input method for the focus and remembers what to restore.
    void TakeInputMethod();
    void RestoreInputMethod();

    Ze_Edit* m_edit;
    bool m_dirty = false;
    bool m_committing = false;
    bool m_editConfirmed = true;
    bool m_imeTaken = false;
    osl::HIMC m_detachedContext = nullptr;
    bool m_detached = false;
    osl::DWORD m_savedConversion = 0;
    osl::DWORD m_savedSentence = 0;
};
