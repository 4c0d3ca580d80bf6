// Ze_TextAreaWin32: the text area's native part, a child window of the
// system class "EDIT" in multi-line style, subclassed so that it vetoes
// characters through OnChar, follows the text the user types, commits a
// finished change through CanChange and the bound column when the focus
// leaves, switches the input method and the soft keyboard with the focus,
// and colours itself on the notifications its form reflects back.
#pragma once

#include <optional>

#include "control_brush.h"
#include "osl/ui/ime.h"
#include "osl/ui/window.h"
#include "shared/entry_window.h"
#include "text_area/text_area_native.h"

class Ze_TextArea;

class Ze_TextAreaWin32 : public Ze_TextAreaNative, private Ze_EntrySubclass {
public:
    explicit Ze_TextAreaWin32(Ze_TextArea* owner) noexcept : m_owner(owner) {}
    ~Ze_TextAreaWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    void SetAlign(int oldAlign, int newAlign) override;
    void SetReadonly(int on) override;
    void SetHScroll(int on) override;
    void SetVScroll(int on) override;
    void SetSel(int start, int end) override;
    void CommitTyped() override;
    std::optional<Ze_WString> PendingText() const override;
    void DropPending() override;
    void DoScroll(int code) override;
    void InsertText(int position, const Ze_WString& text) override;
    void DeleteText(int start, int count) override;
    int GetCaretPos() override;
    void SetMaxLength(int length) override;

    using Ze_EntrySubclass::GetHandle;

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    void SetStyleBits(osl::DWORD bits, int on);
    // The text the component holds becomes the window's, when it shows.
    void ShowComponentText();

    // ---- the text area's rules (text_area_rules.cpp)
    void OnFocusGained();
    void OnFocusLost(osl::HWND next);
    osl::LRESULT OnCharacter(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    osl::LRESULT OnKeyDown(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    void OnTextChange() override;
    // Puts the old text back with the caret at its end.
    void Restore(const Ze_WString& oldText);

    Ze_TextArea* m_owner;
    bool m_changed = false;
    bool m_committing = false;
    bool m_editAllowed = true;
    osl::HIMC m_imeContext = nullptr;
    osl::DWORD m_savedConversion = 0;
    osl::DWORD m_savedSentence = 0;
};
