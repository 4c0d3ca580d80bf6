// The number editor: typing, Backspace and Delete rebuild the text with
// its separators and put the caret back where the user typed.
#include "editors/grid_num_edit.h"

#include <optional>

#include "editors/grid_edit_rules.h"
#include "editors/grid_editor.h"
#include "osl/controls/edit.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

// Keeps a number grouped by rebuilding the whole text at each accepted change instead of letting
// the control edit it. OnChar and OnKeyDown take the present state from Typing, let the edit rules
// work out the next text and caret, and hand both to Show. SetNumberText and GetNumberText
// translate between the plain text outside and the grouped text in the window.
bool Ze_GridNumEdit::Create() {
    return Make(osl::WC_EDIT,
                osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN | osl::WS_BORDER | osl::WS_TABSTOP |
                    osl::ES_AUTOHSCROLL | osl::ES_RIGHT,
                0);
}

void Ze_GridNumEdit::SetNumberText(const Ze_WString& text) {
    const char16_t* chars = text;
    // A null pointer counts as empty text, as a string cannot be built from null.
    const std::u16string plain = chars != nullptr ? std::u16string(chars) : std::u16string();
    int caret = static_cast<int>(plain.size());
    Show(ZeGridGroupThousands(plain, caret), caret);
}

Ze_WString Ze_GridNumEdit::GetNumberText() const {
    int caret = 0;
    const std::u16string plain = ZeGridStripSeparators(ZeGridWindowText(m_window), caret);
    return Ze_WString(plain.c_str());
}

// The selection is set after the text because SetWindowText puts the caret back at the start.
void Ze_GridNumEdit::Show(const std::u16string& text, int caret) {
    (void)osl::SetWindowText(m_window, text.c_str());
    (void)osl::SendMessage(m_window, osl::EM_SETSEL, static_cast<osl::WPARAM>(caret), caret);
}

bool Ze_GridNumEdit::Keeps(osl::WPARAM key) const {
    return key == osl::VK_LEFT || key == osl::VK_RIGHT || key == osl::VK_HOME || key == osl::VK_END ||
           key == osl::VK_RETURN;
}

osl::LRESULT Ze_GridNumEdit::OnKeyDown(osl::WPARAM key, osl::LPARAM lParam) {
    if (!m_host.OnEditorKey(key, lParam, true, true))
        return 0;
    if (key != osl::VK_DELETE)
        return CallDefault(osl::WM_KEYDOWN, key, lParam);
    // Delete is the editor's own: the separators must follow the text.
    std::u16string text;
    int caret = 0;
    if (const std::optional<std::u16string> next = ZeGridNumEditDelete(Typing(text), caret))
        Show(*next, caret);
    return 0;
}

osl::LRESULT Ze_GridNumEdit::OnChar(osl::WPARAM ch, osl::LPARAM) {
    if (ch == osl::VK_RETURN)
        return 0;
    std::u16string text;
    int caret = 0;
    // Without a next text the input is refused and text and caret stay. The control never sees the
    // character, as its own insertion would bypass the separators.
    if (const std::optional<std::u16string> next = ZeGridNumEditType(Typing(text), static_cast<char16_t>(ch), caret))
        Show(*next, caret);
    return 0;
}

void Ze_GridNumEdit::OnFocusGained() {
    m_ime.Detach(m_window);
}

void Ze_GridNumEdit::OnFocusLost() {
    m_ime.Reattach(m_window);
}
