// The text area's rules: what happens when it gets and loses the focus
// (soft keyboard, input method, the old text a change is judged against),
// how a typed character is vetoed (and dropped while the bound column
// refuses editing), how typing is followed, and how a finished change is
// committed or put back with the caret at the end.
#include "control_events.h"
#include "control_text.h"
#include "osl/controls/edit.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "shared/keystroke_text.h"
#include "shared/text_entry_rules.h"
#include "text_area/text_area.h"
#include "text_area/text_area_window.h"
#include "ze_component_codes.h"

void Ze_TextAreaWin32::OnFocusGained() {
    // Each visit starts with no change pending; typing or another edit of the window sets the flag
    // again through OnTextChange.
    m_changed = false;
    if (m_owner->GetReadonly() == 0 && m_owner->GetInputPanel() == 1)
        osl::SipShowIM(osl::SIPF_ON);
    // The null check keeps a repeated focus message from fetching a second context and overwriting
    // the saved status with the component's own mode.
    if (m_owner->GetImeMode() != Ze_TextArea::kImeUnset && m_imeContext == nullptr) {
        m_imeContext = osl::ImmGetContext(m_window);
        if (m_imeContext != nullptr) {
            // The status is saved before it is changed, for OnFocusLost to put back.
            osl::ImmGetConversionStatus(m_imeContext, &m_savedConversion, &m_savedSentence);
            osl::ImmSetConversionStatus(m_imeContext, static_cast<osl::DWORD>(m_owner->GetImeMode()), 0);
        }
    }
    const Ze_Result asked = m_owner->FireOnRequestEdit(ZE_PROP_TEXT);
    // This only ever withdraws permission. OnCharacter grants it again once the column agrees, and
    // OnFocusLost resets it for the next visit.
    if (m_owner->GetReadonly() == 1 || asked.GetLastCode() != 0)
        m_editAllowed = false;
    if (const auto old = ZeControlTextOnEntry(*m_owner))
        m_owner->OldText() = *old;
    ZeControlReport(*m_owner, ZeControlFocusEntered(*m_owner, m_window));
}

void Ze_TextAreaWin32::CommitTyped() {
    // The first test stops a nested call, for instance from a script that runs during the commit;
    // the second skips a visit in which nothing changed.
    if (m_committing || !m_changed)
        return;
    // With this flag set, OnTextChange goes beyond following the text and commits it.
    m_committing = true;
    OnTextChange();
    m_committing = m_changed = false;
}

// Gives the window's text only while a change waits to be committed, and nothing once the commit
// has begun.
std::optional<Ze_WString> Ze_TextAreaWin32::PendingText() const {
    if (!m_changed || m_committing)
        return std::nullopt;
    return ZeControlWindowText(m_window);
}

void Ze_TextAreaWin32::DropPending() {
    // Only the flag is cleared, so the text stays where it is and CommitTyped has nothing to do.
    m_changed = false;
}

void Ze_TextAreaWin32::OnFocusLost(osl::HWND next) {
    osl::SipShowIM(osl::SIPF_OFF);
    if (m_imeContext != nullptr) {
        osl::ImmSetConversionStatus(m_imeContext, m_savedConversion, m_savedSentence);
        osl::ImmReleaseContext(m_window, m_imeContext);
        m_imeContext = nullptr;
    }
    // The commit must come before OldText is overwritten, because the change is judged against it.
    // The event below follows both, so its script sees the committed or restored text.
    CommitTyped();
    m_owner->OldText() = m_owner->GetText();
    m_editAllowed = true;
    ZeControlReport(*m_owner, m_owner->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
    ZeControlFocusLeft(*m_owner, next);
}

osl::LRESULT Ze_TextAreaWin32::OnCharacter(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const auto code = static_cast<unsigned>(wParam);
    // The tab character is swallowed and never enters the text.
    if (code == static_cast<unsigned>(osl::VK_TAB))
        return 0;
    if (m_owner->IsInit() != 0)
        return CallSystem(message, wParam, lParam);
    // The column is asked again at each character, so editing can begin without leaving the field
    // as soon as it agrees.
    if (!m_editAllowed) {
        // While the bound column refuses editing, typing is dropped.
        const Ze_Result asked = m_owner->FireOnRequestEdit(ZE_PROP_TEXT);
        if (m_owner->GetReadonly() == 1 || asked.GetLastCode() != 0)
            return 0;
        m_editAllowed = true;
    }
    // Only the first character of a change records the old text; later ones must not move it, or a
    // veto would put back a half-typed text.
    if (!m_changed)
        m_owner->OldText() = m_owner->GetText();
    const Ze_WString pre = m_owner->GetText();
    const Ze_WString post =
        code == u'\r' ? ZeTextAfterLineBreak(*m_owner, pre) : ZeTextAfterCharacter(*m_owner, pre, code);
    const int limit = m_owner->GetMaxLength();
    // A full text that would grow skips OnChar and is left to the window's own limit. With limit
    // 10, a text of 10 becoming 11 takes this way, while replacing a selected character keeps the
    // length at 10 and is still judged.
    if (limit > 0 && pre.GetLength() == limit && post.GetLength() > pre.GetLength())
        return CallSystem(message, wParam, lParam);
    // Returning without CallSystem is what keeps a vetoed character out of the window.
    if (ZeControlVetoedByOnChar(*m_owner, pre, code, post))
        return -1;
    return CallSystem(message, wParam, lParam);
}

osl::LRESULT Ze_TextAreaWin32::OnKeyDown(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // The window handles the key first, so the key event's script runs after its effect.
    osl::LRESULT answer = CallSystem(message, wParam, lParam);
    if (m_owner->IsInit() != 0)
        return answer;
    ZeControlReport(*m_owner, m_owner->FireDefaultKeyDownEvent(message, wParam, lParam));
    if (static_cast<int>(wParam) == osl::VK_DELETE) {
        const Ze_WString pre = m_owner->GetText();
        const Ze_WString post = m_owner->GetAfterText(pre, static_cast<unsigned>(osl::VK_DELETE), -1, -1);
        if (ZeControlVetoedByOnChar(*m_owner, pre, static_cast<unsigned>(osl::VK_DELETE), post))
            answer = -1;
    }
    return answer;
}

void Ze_TextAreaWin32::OnTextChange() {
    // Read before TakeTypedText replaces the component's text, as the comparison below needs the
    // earlier one.
    const Ze_WString previous = m_owner->GetText();
    const Ze_WString current = ZeControlWindowText(m_window);
    m_owner->TakeTypedText(current);
    if (current.Compare(previous.IsEmpty() ? u"" : static_cast<const char16_t*>(previous)) != 0)
        m_changed = true;
    // An ordinary edit ends here with the text followed and marked as changed; only a call from
    // CommitTyped goes on.
    if (!m_committing)
        return;
    ZeTextEntryCommit(*m_owner, m_owner->OldText(), ZeCanChangeVeto::kIntegerZero,
                      [this](const Ze_WString& oldText) { Restore(oldText); });
}

void Ze_TextAreaWin32::Restore(const Ze_WString& oldText) {
    // Both flags drop before SetText, so an OnTextChange that runs during the write cannot start
    // another commit.
    m_committing = m_changed = false;
    (void)m_owner->SetText(Ze_Variant(oldText));
    osl::SendMessage(m_window, osl::EM_SETSEL, 0xFFFF, 0xFFFF);
    // EM_SETSEL moves the caret without scrolling, so bringing it into view takes this second
    // message.
    osl::SendMessage(m_window, osl::EM_SCROLLCARET, 0, 0);
}
