// The text editor: typed characters filtered and folded by edit kind, the
// keys it keeps, and the input method while it has the focus.
#include "editors/grid_text_edit.h"

#include "editors/grid_edit_rules.h"
#include "editors/grid_editor.h"
#include "osl/controls/edit.h"
#include "osl/ui/ime.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

// Filters what is typed and leaves the actual editing to the control, which receives the accepted,
// folded character. While the editor has the focus the input method is either detached or switched
// to the host's mode, and OnFocusLost undoes whichever was done, with m_modesSaved telling whether
// there are modes to restore.
bool Ze_GridTextEdit::Create() {
    return Make(osl::WC_EDIT,
                osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN | osl::WS_BORDER | osl::WS_TABSTOP |
                    osl::ES_AUTOHSCROLL,
                0);
}

bool Ze_GridTextEdit::Keeps(osl::WPARAM key) const {
    return key == osl::VK_RETURN || key == osl::VK_HOME || key == osl::VK_END || key == osl::VK_LEFT ||
           key == osl::VK_RIGHT;
}

osl::LRESULT Ze_GridTextEdit::OnKeyDown(osl::WPARAM key, osl::LPARAM lParam) {
    if (!m_host.OnEditorKey(key, lParam, true, true))
        return 0;
    return CallDefault(osl::WM_KEYDOWN, key, lParam);
}

osl::LRESULT Ze_GridTextEdit::OnChar(osl::WPARAM ch, osl::LPARAM lParam) {
    if (ch == osl::VK_RETURN)
        return 0;
    if (ch == osl::VK_BACK)
        return CallDefault(osl::WM_CHAR, ch, lParam);
    // Folded before the test, so the rule judges the very character that will be inserted.
    const auto typed = ZeGridEditFoldCase(m_host.EditKind(), static_cast<char16_t>(ch));
    std::u16string text;
    if (!ZeGridTextEditAccepts(Typing(text), typed))
        return 0;
    return CallDefault(osl::WM_CHAR, typed, lParam);
}

void Ze_GridTextEdit::OnFocusGained() {
    if (m_host.NoIme()) {
        m_ime.Detach(m_window);
        return;
    }
    // -1 leaves the input method's modes alone.
    if (m_host.ImeMode() == -1)
        return;
    const osl::HIMC context = osl::ImmGetContext(m_window);
    if (context == nullptr)
        return;
    // The flag is set just when the modes could be read, so that OnFocusLost never writes back
    // values that were not saved.
    m_modesSaved = osl::ImmGetConversionStatus(context, &m_conversion, &m_sentence) != 0;
    (void)osl::ImmSetConversionStatus(context, static_cast<osl::DWORD>(m_host.ImeMode()), m_sentence);
    (void)osl::ImmReleaseContext(m_window, context);
}

void Ze_GridTextEdit::OnFocusLost() {
    m_ime.Reattach(m_window);
    if (!m_modesSaved)
        return;
    // Cleared before the context is fetched: a failure there must not leave old modes for a later
    // focus loss.
    m_modesSaved = false;
    const osl::HIMC context = osl::ImmGetContext(m_window);
    if (context == nullptr)
        return;
    (void)osl::ImmSetConversionStatus(context, m_conversion, m_sentence);
    (void)osl::ImmReleaseContext(m_window, context);
}

// The mask clears the top bit, for the composition window, and the low four, for the candidate
// windows: 0xC000000F becomes 0x40000000.
osl::LRESULT Ze_GridTextEdit::OnOther(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // The input method shows neither its composition nor its candidates.
    if (message == osl::WM_IME_SETCONTEXT)
        return CallDefault(message, wParam, lParam & static_cast<osl::LPARAM>(0x7FFFFFF0));
    return CallDefault(message, wParam, lParam);
}
