// Ze_MaskEditWin32: the mask edit's native part, a child window of the
// system class "EDIT", subclassed so that every character and the Delete
// key go first to the script (OnChar) and then to the keystroke engine,
// which either leaves the character to the edit or rewrites the text and
// the caret. It keeps the component's text equal to the window's, fires
// the focus, key and pointer events, and commits a changed value through
// CanChange and the bound column when the focus leaves.
#pragma once

#include <optional>

#include "control_brush.h"
#include "mask_edit/mask_edit_native.h"
#include "mask_edit/mask_keys.h"
#include "osl/ui/window.h"
#include "shared/entry_window.h"
#include "ze_result.h"

class Ze_MaskEdit;

class Ze_MaskEditWin32 : public Ze_MaskEditNative, private Ze_EntrySubclass {
public:
    explicit Ze_MaskEditWin32(Ze_MaskEdit* edit) noexcept : m_edit(edit) {}
    ~Ze_MaskEditWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    void SetReadonly(int on) override;
    void SetText(const Ze_WString& text) override;
    void SetMaxLength(int digits) override;
    void SetSel(int start, int end) override;
    void CommitTyped() override;
    std::optional<Ze_WString> PendingText() const override;
    void DropPending() override;

    using Ze_EntrySubclass::GetHandle;

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    void Report(Ze_Result result);

    // ---- the mask edit's rules (mask_edit_rules.cpp)
    void OnFocusEntry() override;
    void OnFocusExit(osl::HWND next) override;
    osl::LRESULT OnKey(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnCharacter(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    void OnTextChange() override;
    void CommitChange();
    // Puts the text the change was judged against back.
    void PutBack(const Ze_WString& old);
    // Fires OnChar; true when the script vetoed the character.
    bool VetoedByOnChar(const Ze_WString& pre, unsigned code, const Ze_WString& post);
    // The window's text and selection, as the keystroke engine reads them.
    Ze_MaskEditState CurrentState() const;
    // Shows what the engine answered.
    void ApplyKey(const Ze_MaskKeyResult& result);
    void MoveCaret(int position);

    Ze_MaskEdit* m_edit;
    bool m_changed = false;
    bool m_committing = false;
    bool m_editGranted = true;
};
