// The mask edit's rules: what happens when it gets and loses the focus (the
// caret in Number mode, the soft keyboard, the edit grant, the old text a
// change is judged against), how a key goes through the script and the
// keystroke engine, how the typed text is followed, and how a finished
// change is committed to the bound column or put back.
#include "control_events.h"
#include "control_text.h"
#include "mask_edit/mask_edit.h"
#include "mask_edit/mask_edit_window.h"
#include "osl/controls/edit.h"
#include "osl/ui/ime.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "shared/comctl_rows.h"
#include "shared/keystroke_text.h"
#include "ze_component_codes.h"
#include "ze_context.h"

namespace {
// The Delete key shares this code with the full stop character. OnKey therefore passes it to
// GetAfterText as a key, while OnCharacter goes through ZeTextAfterCharacter.
constexpr unsigned kDeleteCode = 46;
// The caret position EM_SETSEL reads as "the end".
constexpr int kTextEnd = 0xFFFF;

// CanChange vetoes with an integer 0.
bool IsChangeVeto(const Ze_Variant& answer) {
    // The type counts as well as the value: an unset answer or a text "0" lets the change through.
    return answer.vt == ZE_VT_INTEGER && answer.ToInteger() == 0;
}

Ze_WString WithoutCommas(Ze_WString text) {
    text.Remove(u',');
    return text;
}
}  // namespace

Ze_MaskEditState Ze_MaskEditWin32::CurrentState() const {
    Ze_MaskEditState state;
    // The text is read from the window, so it matches the selection read next to it; the
    // component's own text may differ.
    state.text = ZeControlWindowText(m_window);
    osl::SendMessage(m_window, osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(&state.selStart),
                     reinterpret_cast<osl::LPARAM>(&state.selEnd));
    return state;
}

void Ze_MaskEditWin32::ApplyKey(const Ze_MaskKeyResult& result) {
    // An unchanged text is not written again, which avoids a needless text change; only the
    // display text is brought in line. The caret moves last, because setting a window's text
    // resets it.
    if (!ZeControlSameText(result.text, ZeControlWindowText(m_window)))
        SetText(result.text);
    else
        m_edit->SetDisplayText(result.text);
    MoveCaret(result.caret);
}

void Ze_MaskEditWin32::OnFocusEntry() {
    m_changed = m_committing = false;
    const bool writable = m_edit->GetReadonly() == 0;
    if (!m_edit->IsStringMode() && writable) {
        // This is a reference, so the checks below see the display text as SetText left it.
        const Ze_WString& shown = m_edit->GetDisplayText();
        if (shown.IsEmpty())
            SetText(shown);
        // A lone "0" is selected whole, so the first digit typed replaces it. Otherwise the caret
        // goes behind the text: "1,234" gives position 5.
        if (ZeControlSameText(shown, Ze_WString(u"0")))
            osl::SendMessage(m_window, osl::EM_SETSEL, 0, static_cast<osl::LPARAM>(-1));
        else
            osl::SendMessage(m_window, osl::EM_SETSEL, static_cast<osl::WPARAM>(shown.GetLength()),
                             static_cast<osl::LPARAM>(-1));
    }
    if (writable && m_edit->GetInputPanel() == 1)
        osl::SipShowIM(osl::SIPF_ON);
    const Ze_Result asked = m_edit->FireOnRequestEdit(ZE_PROP_VALUE);
    // Entry can only withdraw the grant. OnFocusExit gives it back, and OnCharacter may ask for it
    // again.
    if (!writable || asked.GetLastCode() != 0)
        m_editGranted = false;
    if (const auto old = ZeControlTextOnEntry(*m_edit))
        m_edit->SetOldText(*old);
    Report(ZeControlFocusEntered(*m_edit, m_window));
}

void Ze_MaskEditWin32::CommitTyped() {
    // Nothing typed means nothing to commit, and a commit that is already running is not started a
    // second time.
    if (m_committing || !m_changed)
        return;
    m_committing = true;
    CommitChange();
    // CommitChange can return before it clears the flags, as when the bound text is missing, so
    // they are cleared here too.
    m_committing = m_changed = false;
}

std::optional<Ze_WString> Ze_MaskEditWin32::PendingText() const {
    // Uses the same form as CommitChange, without separators in Number mode, so "1,234" is pending
    // as "1234".
    if (!m_changed || m_committing)
        return std::nullopt;
    // The value a commit would write.
    return m_edit->IsStringMode() ? m_edit->GetValueText() : WithoutCommas(m_edit->GetValueText());
}

void Ze_MaskEditWin32::DropPending() {
    m_changed = false;
}

void Ze_MaskEditWin32::OnFocusExit(osl::HWND next) {
    // The commit must come first: it may judge the change against the old text, which is
    // overwritten below.
    CommitTyped();
    osl::SipShowIM(osl::SIPF_OFF);
    m_editGranted = true;
    m_edit->SetOldText(m_edit->GetText());
    Report(m_edit->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
    ZeControlFocusLeft(*m_edit, next);
}

bool Ze_MaskEditWin32::VetoedByOnChar(const Ze_WString& pre, unsigned code, const Ze_WString& post) {
    const bool number = !m_edit->IsStringMode();
    // Scripts see plain numbers in Number mode: "1,234" is passed as "1234", both before and after
    // the key.
    return ZeControlVetoedByOnChar(*m_edit, number ? WithoutCommas(pre) : pre, code,
                                   number ? WithoutCommas(post) : post);
}

osl::LRESULT Ze_MaskEditWin32::OnKey(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    if (m_edit->IsInit() != 0)
        return CallSystem(message, wParam, lParam);
    // Without the grant every key that arrives here is swallowed, before the key event can fire.
    if (!m_editGranted)
        return 0;
    Report(m_edit->FireDefaultKeyDownEvent(message, wParam, lParam));
    // Other keys are left to the system's edit. Delete is handled here because the rules have to
    // rebuild the formatted text around the gap.
    if (static_cast<int>(wParam) != osl::VK_DELETE)
        return CallSystem(message, wParam, lParam);
    const Ze_WString pre = m_edit->GetText();
    const Ze_WString post = m_edit->GetAfterText(pre, kDeleteCode, -1, -1);
    if (VetoedByOnChar(pre, kDeleteCode, post))
        return static_cast<osl::LRESULT>(-1);
    ApplyKey(ZeMaskOnDelete(m_edit->Rules(), CurrentState()));
    return 0;
}

osl::LRESULT Ze_MaskEditWin32::OnCharacter(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const auto code = static_cast<unsigned>(wParam);
    if (code == static_cast<unsigned>(osl::VK_TAB))
        return 0;
    if (m_edit->IsInit() != 0)
        return CallSystem(message, wParam, lParam);
    if (!m_editGranted) {
        // The grant may have been refused on entry, so each typed character asks again until one
        // succeeds; the grant then holds for the following keys.
        const Ze_Result asked = m_edit->FireOnRequestEdit(ZE_PROP_VALUE);
        if (m_edit->GetReadonly() != 0 || asked.GetLastCode() != 0)
            return 0;
        m_editGranted = true;
    }
    // The old text is taken only while nothing has changed: typing 3 and 4 after "12" keeps "12"
    // as the text to compare with.
    if (!m_changed)
        m_edit->SetOldText(m_edit->GetText());
    const Ze_WString pre = m_edit->GetText();
    const Ze_WString post = ZeTextAfterCharacter(*m_edit, pre, code);
    if (!ZeControlSameText(pre, post))
        m_changed = true;
    const Ze_MaskRules rules = m_edit->Rules();
    const Ze_MaskEditState state = CurrentState();
    const auto c = static_cast<char16_t>(code);
    // The limit is checked before the script, so OnChar does not fire for a character that would
    // not fit.
    if (ZeMaskOverLimit(rules, state, c))
        return 0;
    if (VetoedByOnChar(pre, code, post))
        return 0;
    const Ze_MaskKeyResult result = ZeMaskOnChar(rules, state, c);
    switch (result.action) {
    // The rules leave this character to the edit itself, and the component hears of the result
    // through OnTextChange.
    case Ze_MaskKeyResult::kDefault: return CallSystem(message, wParam, lParam);
    case Ze_MaskKeyResult::kApply: ApplyKey(result); return 0;
    case Ze_MaskKeyResult::kSwallow: return 0;
    }
    return 0;
}

void Ze_MaskEditWin32::OnTextChange() {
    Ze_WString now = ZeControlWindowText(m_window);
    // A leading point gets its zero, so ".5" is taken over as "0.5"; the window's text is not
    // rewritten here.
    if (!m_edit->IsStringMode() && !now.IsEmpty() && now[0] == u'.')
        now.Insert(0, u'0');
    // Read before TakeTypedText, which replaces the component's text and would hide the
    // difference.
    const Ze_WString before = m_edit->GetText();
    m_edit->TakeTypedText(now);
    if (!ZeControlSameText(now, before))
        m_changed = true;
    if (m_committing) {
        CommitChange();
        m_committing = m_changed = false;
    }
}

void Ze_MaskEditWin32::PutBack(const Ze_WString& old) {
    // The flags are cleared before the text is written, so a text change caused by the write does
    // not start another commit.
    m_changed = m_committing = false;
    (void)m_edit->SetText(Ze_Variant(old));
    MoveCaret(kTextEnd);
}

void Ze_MaskEditWin32::CommitChange() {
    Ze_MaskEdit& edit = *m_edit;
    if (ZeControlIsBound(edit)) {
        Ze_WString bound;
        Ze_Result missing;
        if (!ZeControlBoundText(edit, bound, missing)) {
            edit.FireOnError(missing);
            return;
        }
        // A bound edit is judged against what the column holds now, not against the text from when
        // typing began.
        edit.SetOldText(bound);
    }
    const bool number = !edit.IsStringMode();
    const Ze_WString old = number ? WithoutCommas(edit.GetOldText()) : edit.GetOldText();
    // Evaluated anew at each use, because the script handlers called below may change the text in
    // between.
    const auto valueNow = [&] {
        return number ? WithoutCommas(edit.GetValueText()) : edit.GetValueText();
    };
    Ze_VariantList args;
    args.Add(Ze_Variant(old));
    args.Add(Ze_Variant(valueNow()));
    // Cleared before any script runs: with m_committing still set, a text change made by a handler
    // would send OnTextChange back into this method.
    m_committing = m_changed = false;
    Ze_Variant answer;
    const Ze_Result asked = edit.FireEvent(kZeCanChangeEvent, &args, &answer);
    if (asked.GetLastCode() != 0 || IsChangeVeto(answer)) {
        // A failed or vetoed change is put back only when the value still differs from the old
        // one, so a handler that already restored it causes no second write.
        if (!ZeControlSameText(old, valueNow()))
            PutBack(old);
        return;
    }
    const Ze_Variant value(valueNow());
    // The column is written first, and OnChanged fires only when it accepted the value. A refusal
    // puts the old text back; an error from the OnChanged handler is reported, but the new value
    // stays.
    Ze_Result written = edit.FireOnChanged(ZE_PROP_VALUE, &value);
    if (written.GetLastCode() == 0) {
        Ze_VariantList changed;
        changed.Add(value);
        written = edit.FireEvent(ZE_EVENT_ONCHANGED, &changed, nullptr);
    } else if (!ZeControlSameText(old, valueNow())) {
        PutBack(old);
    }
    if (written.GetLastCode() != 0)
        edit.FireOnError(written);
}
