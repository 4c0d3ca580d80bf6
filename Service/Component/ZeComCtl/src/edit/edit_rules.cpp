// The edit's rules: what happens when it gets and loses the focus (soft
// keyboard, input method, the old text a change is judged against), how a
// typed character is vetoed, how a typed change is followed, and how a
// finished change is committed to the bound column or put back.
#include "control_events.h"
#include "control_text.h"
#include "edit/edit.h"
#include "edit/edit_window.h"
#include "osl/controls/edit.h"
#include "osl/ui/keys.h"
#include "shared/keystroke_text.h"
#include "shared/text_entry_rules.h"
#include "ze_component_codes.h"

// Carries the edit through one visit of the focus. Entry resets m_dirty, sets up the input method
// and records the old text. Each typed character is then checked before the system sees it, and
// OnTextChange copies the window's text into the component and sets m_dirty. Leaving the focus
// commits what is dirty, then undoes the input method changes. m_committing marks a running
// commit, and m_editConfirmed at false makes the next character ask for permission again.
void Ze_EditWin32::OnFocusEntry() {
    m_dirty = false;
    if (m_edit->GetReadonly() == 0 && m_edit->GetInputPanel() == 1)
        osl::SipShowIM(osl::SIPF_ON);
    TakeInputMethod();
    const Ze_Result asked = m_edit->FireOnRequestEdit(ZE_PROP_TEXT);
    if (m_edit->GetReadonly() == 1 || asked.GetLastCode() != 0)
        m_editConfirmed = false;
    if (const auto old = ZeControlTextOnEntry(*m_edit))
        m_edit->SetOldText(*old);
    Report(ZeControlFocusEntered(*m_edit, m_window));
}

void Ze_EditWin32::OnFocusExit(osl::HWND next) {
    // Comes before the IsInit test, so the window gets its input context back even when the rest
    // of the exit is skipped.
    if (m_detached) {
        osl::ImmAssociateContext(m_window, m_detachedContext);
        m_detached = false;
        m_detachedContext = nullptr;
    }
    if (m_edit->IsInit() != 0)
        return;
    // Has to run before SetOldText below, which overwrites the text the commit compares with.
    CommitTyped();
    osl::SipShowIM(osl::SIPF_OFF);
    RestoreInputMethod();
    m_editConfirmed = true;
    m_edit->SetOldText(m_edit->GetText());
    Report(m_edit->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
    ZeControlFocusLeft(*m_edit, next);
}

// Has three outcomes: UseIME 0 detaches the input context, an unset ImeMode without Number changes
// nothing, and any other case saves the conversion mode and replaces it.
void Ze_EditWin32::TakeInputMethod() {
    if (m_edit->GetUseIme() == 0) {
        // Detaching twice would store the null context as the one to restore and lose the real
        // one.
        if (!m_detached) {
            m_detachedContext = osl::ImmAssociateContext(m_window, nullptr);
            m_detached = true;
        }
        return;
    }
    const int mode = m_edit->GetImeMode();
    if (mode == Ze_Edit::kImeModeUnset && m_edit->GetNumber() == 0)
        return;
    const osl::HIMC context = osl::ImmGetContext(m_window);
    if (context == nullptr)
        return;
    osl::ImmGetConversionStatus(context, &m_savedConversion, &m_savedSentence);
    // Number without an ImeMode uses conversion mode 0, which is plain alphanumeric input.
    const auto conversion = mode == Ze_Edit::kImeModeUnset ? osl::DWORD{0} : static_cast<osl::DWORD>(mode);
    osl::ImmSetConversionStatus(context, conversion, 0);
    osl::ImmReleaseContext(m_window, context);
    m_imeTaken = true;
}

void Ze_EditWin32::RestoreInputMethod() {
    if (!m_imeTaken)
        return;
    // Cleared before the context is fetched, so a failed restore is not tried again with old
    // values.
    m_imeTaken = false;
    const osl::HIMC context = osl::ImmGetContext(m_window);
    if (context == nullptr)
        return;
    osl::ImmSetConversionStatus(context, m_savedConversion, m_savedSentence);
    osl::ImmReleaseContext(m_window, context);
}

osl::LRESULT Ze_EditWin32::OnCharacter(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const auto code = static_cast<unsigned>(wParam);
    if (code == static_cast<unsigned>(osl::VK_TAB) || m_edit->IsInit() != 0)
        return 0;
    // The permission is asked for once: after a yes, later characters skip the event until a focus
    // entry withdraws it.
    if (!m_editConfirmed) {
        const Ze_Result asked = m_edit->FireOnRequestEdit(ZE_PROP_TEXT);
        if (m_edit->GetReadonly() == 1 || asked.GetLastCode() != 0)
            return 0;
        m_editConfirmed = true;
    }
    // Until something is typed, the current text is the one a later commit is judged against.
    if (!m_dirty)
        m_edit->SetOldText(m_edit->GetText());
    const Ze_WString pre = m_edit->GetText();
    const Ze_WString post = ZeTextAfterCharacter(*m_edit, pre, code);
    const int limit = m_edit->GetMaxLength();
    // With a limit of 5 and "abcde" in the edit, a character that would make 6 is dropped, while a
    // key that shortens the text passes. A limit below 1 means no limit.
    if (limit >= 1 && pre.GetLength() == limit && post.GetLength() > pre.GetLength())
        return 0;
    if (ZeControlVetoedByOnChar(*m_edit, pre, code, post))
        return -1;
    return CallSystem(message, wParam, lParam);
}

osl::LRESULT Ze_EditWin32::OnDeleteKey() {
    const Ze_WString pre = m_edit->GetText();
    const Ze_WString post = m_edit->GetAfterText(pre, static_cast<unsigned>(osl::VK_DELETE), -1, -1);
    return ZeControlVetoedByOnChar(*m_edit, pre, static_cast<unsigned>(osl::VK_DELETE), post) ? -1 : 0;
}

void Ze_EditWin32::OnTextChange() {
    // Read before TakeTypedText replaces the component's text, or the comparison below would find
    // no difference.
    const Ze_WString old = m_edit->GetText();
    const Ze_WString now = ZeControlWindowText(m_window);
    m_edit->TakeTypedText(now);
    if (now.Compare(old.IsEmpty() ? u"" : static_cast<const char16_t*>(old)) != 0) {
        m_dirty = true;
        Ze_VariantList args;
        args.Add(Ze_Variant(old));
        args.Add(Ze_Variant(now));
        Report(m_edit->FireEvent(ZE_EVENT_ONCHARCHANGED, &args, nullptr));
    }
    // A change that arrives during a commit is committed here, because CommitTyped clears m_dirty
    // when it ends.
    if (m_committing) {
        CommitChange();
        m_committing = m_dirty = false;
    }
}

void Ze_EditWin32::CommitTyped() {
    if (m_committing || !m_dirty)
        return;
    m_committing = true;
    CommitChange();
    m_committing = m_dirty = false;
}

// Gives the window's text only while typed text awaits its commit. An empty optional means nothing
// is pending, which differs from pending text that is empty.
std::optional<Ze_WString> Ze_EditWin32::PendingText() const {
    if (!m_dirty || m_committing)
        return std::nullopt;
    return ZeControlWindowText(m_window);
}

void Ze_EditWin32::DropPending() {
    m_dirty = false;
}

void Ze_EditWin32::CommitChange() {
    Ze_WString old = m_edit->GetOldText();
    ZeTextEntryCommit(*m_edit, old, ZeCanChangeVeto::kZeroValue,
                      [this](const Ze_WString& back) { (void)m_edit->SetText(Ze_Variant(back)); });
    // `old` is handed to the commit as a variable and stored back afterwards, so whatever the
    // commit leaves in it becomes the new old text.
    m_edit->SetOldText(old);
}
