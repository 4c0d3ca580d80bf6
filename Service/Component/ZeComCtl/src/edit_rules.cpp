// The edit's rules: what happens when it gets and loses the focus (soft
// keyboard, input method, the old text a change is judged against), how a
// typed character is vetoed, how a typed change is followed, and how a
// finished change is committed to the bound column or put back.
#include <string>

#include "control_events.h"
#include "edit.h"
#include "edit_window.h"
#include "keystroke_text.h"
#include "osl/controls/edit.h"
#include "osl/ui/keys.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

namespace {
// Applies the edit's rules from focus entry to commit, reading the bound column and asking the
// scripts directly. Focus entry records the column's text as the old text, typing is checked by
// VetoedByOnChar and followed by OnTextChange, and focus exit calls CommitChange if m_dirty is
// set. CommitChange reads the column again, asks CanChange, writes the value and fires OnChanged,
// or puts the old text back. The helpers that follow hold no state; the flags that link the steps
// are members of the window object.
constexpr int kCanChange = 99902;

// A script's answer vetoes when it is a non-empty value whose integer is 0.
bool IsVeto(const Ze_Variant& answer) {
    // An empty answer lets the action through, while 0 or "0" stops it. Without the test for empty
    // text, a script that answers nothing could count as a refusal.
    return !answer.ToString().IsEmpty() && answer.ToInteger() == 0;
}

// Both names are needed: an edit with a dataset but no column is treated as unbound and keeps its
// own old text.
bool IsBound(const Ze_Edit& edit) {
    return !edit.GetDatasetID().IsEmpty() && !edit.GetBindColumn().IsEmpty();
}

// The bound column's text in the current row (empty without rows); adds
// the missing dataset or column to `result` and answers false.
bool ReadBoundText(Ze_Edit& edit, Ze_WString& text, Ze_Result& result) {
    // An edit without a context ends up in the same error as one whose dataset is not found.
    Ze_Context* context = edit.GetContext();
    Ze_DatasetComp* dataset = context != nullptr ? context->GetDatasetComp(edit.GetDatasetID()) : nullptr;
    if (dataset == nullptr) {
        result.AddMsg(ze_ErrNoDataset, edit.GetDatasetID());
        return false;
    }
    // Tested before the column, so a wrong column name goes unreported while the dataset has no
    // rows.
    if (dataset->RowCount() == 0) {
        text.Empty();
        return true;
    }
    if (dataset->GetExprDataset()->IsColumn(edit.GetBindColumn()) == 0) {
        result.AddMsg(ze_ErrNoColumn, edit.GetDatasetID(), edit.GetBindColumn());
        return false;
    }
    text = dataset->GetExprDataset()->GetColumn(edit.GetBindColumn()).ToString();
    return true;
}

// The window text, whole.
Ze_WString ReadWindowText(osl::HWND window) {
    // One more than the length, for the terminating null: a text of 5 characters needs a buffer of
    // 6.
    std::u16string buffer(static_cast<std::size_t>(osl::GetWindowTextLength(window)) + 1, u'\0');
    const int length = osl::GetWindowText(window, buffer.data(), static_cast<int>(buffer.size()));
    // Uses the count actually copied, since GetWindowTextLength may report more than the text
    // holds.
    return Ze_WString(buffer.c_str(), length < 0 ? 0 : length);
}
}  // namespace

void Ze_EditWin32::OnFocusEntry() {
    m_dirty = false;
    if (m_edit->GetReadonly() == 0 && m_edit->GetInputPanel() == 1)
        osl::SipShowIM(osl::SIPF_ON);
    TakeInputMethod();
    const Ze_Result asked = m_edit->FireOnRequestEdit(ZE_PROP_TEXT);
    // Only withdraws the permission. It is given back by a successful request in OnCharacter or by
    // leaving the focus.
    if (m_edit->GetReadonly() == 1 || asked.GetLastCode() != 0)
        m_editConfirmed = false;
    if (m_edit->IsDesignTime() == 0 && IsBound(*m_edit)) {
        Ze_WString bound;
        // A missing dataset or column is deliberately not reported on entry, and the old text
        // stays as it was. CommitChange reports the same error when a change is to be saved.
        Ze_Result unreported;
        if (ReadBoundText(*m_edit, bound, unreported))
            m_edit->SetOldText(bound);
    } else {
        m_edit->SetOldText(m_edit->GetText());
    }
    Report(ZeControlFocusEntered(*m_edit, m_window));
}

void Ze_EditWin32::OnFocusExit(osl::HWND next) {
    // Undoes the detaching done by TakeInputMethod, and does so ahead of the IsInit test so that
    // an early return cannot leave the window without its context.
    if (m_detached) {
        osl::ImmAssociateContext(m_window, m_detachedContext);
        m_detached = false;
        m_detachedContext = nullptr;
    }
    if (m_edit->IsInit() != 0)
        return;
    // Focus that leaves without a typed change commits nothing, so CanChange and OnChanged do not
    // fire.
    if (!m_committing && m_dirty) {
        m_committing = true;
        CommitChange();
        m_committing = m_dirty = false;
    }
    osl::SipShowIM(osl::SIPF_OFF);
    RestoreInputMethod();
    m_editConfirmed = true;
    // The commit may have kept the new text or restored the old one; whichever stands now is the
    // base for the next change.
    m_edit->SetOldText(m_edit->GetText());
    Report(m_edit->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
    ZeControlFocusLeft(*m_edit, next);
}

// m_detached and m_imeTaken record which of the two changes was made, so that the exit undoes just
// that one.
void Ze_EditWin32::TakeInputMethod() {
    if (m_edit->GetUseIme() == 0) {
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
    // An ImeMode that was set wins over Number. Number alone gives mode 0, alphanumeric input.
    const auto conversion = mode == Ze_Edit::kImeModeUnset ? osl::DWORD{0} : static_cast<osl::DWORD>(mode);
    osl::ImmSetConversionStatus(context, conversion, 0);
    osl::ImmReleaseContext(m_window, context);
    m_imeTaken = true;
}

void Ze_EditWin32::RestoreInputMethod() {
    // Without this test, an exit after an untouched entry would write saved values that do not
    // belong to this visit.
    if (!m_imeTaken)
        return;
    m_imeTaken = false;
    const osl::HIMC context = osl::ImmGetContext(m_window);
    if (context == nullptr)
        return;
    osl::ImmSetConversionStatus(context, m_savedConversion, m_savedSentence);
    osl::ImmReleaseContext(m_window, context);
}

// Passes the text before, the character code and the text after, in that order. The result says
// whether the key must be stopped.
bool Ze_EditWin32::VetoedByOnChar(const Ze_WString& pre, unsigned code, const Ze_WString& post) {
    Ze_VariantList args;
    args.Add(Ze_Variant(pre));
    args.Add(Ze_Variant(static_cast<int>(code)));
    args.Add(Ze_Variant(post));
    Ze_Variant answer;
    Ze_Result fired = m_edit->FireEvent(ZE_EVENT_ONCHAR, &args, &answer);
    // A script that fails is reported but does not block typing, unlike a failing CanChange in
    // CommitChange.
    if (fired.GetLastCode() != 0) {
        m_edit->FireOnError(fired);
        return false;
    }
    return IsVeto(answer);
}

// Answers 0 for a character that is dropped silently and -1 for one the script vetoed. Only a
// character that passes every test reaches the system procedure.
osl::LRESULT Ze_EditWin32::OnCharacter(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const auto code = static_cast<unsigned>(wParam);
    if (code == static_cast<unsigned>(osl::VK_TAB) || m_edit->IsInit() != 0)
        return 0;
    if (!m_editConfirmed) {
        const Ze_Result asked = m_edit->FireOnRequestEdit(ZE_PROP_TEXT);
        if (m_edit->GetReadonly() == 1 || asked.GetLastCode() != 0)
            return 0;
        m_editConfirmed = true;
    }
    if (!m_dirty)
        m_edit->SetOldText(m_edit->GetText());
    const Ze_WString pre = m_edit->GetText();
    const Ze_WString post = ZeTextAfterCharacter(*m_edit, pre, code);
    const int limit = m_edit->GetMaxLength();
    // At a limit of 3, "abc" refuses a fourth character but still accepts a key that leaves 3 or
    // fewer. This comes before the veto, so OnChar never hears of a character the limit stops.
    if (limit >= 1 && pre.GetLength() == limit && post.GetLength() > pre.GetLength())
        return 0;
    if (VetoedByOnChar(pre, code, post))
        return -1;
    return CallSystem(message, wParam, lParam);
}

// Delete produces no WM_CHAR, so it never passes through OnCharacter and needs its own question to
// the script.
osl::LRESULT Ze_EditWin32::OnDeleteKey() {
    const Ze_WString pre = m_edit->GetText();
    const Ze_WString post = m_edit->GetAfterText(pre, static_cast<unsigned>(osl::VK_DELETE), -1, -1);
    return VetoedByOnChar(pre, static_cast<unsigned>(osl::VK_DELETE), post) ? -1 : 0;
}

void Ze_EditWin32::OnTextChange() {
    const Ze_WString old = m_edit->GetText();
    const Ze_WString now = ReadWindowText(m_window);
    m_edit->TakeTypedText(now);
    // A notification that leaves the text the same neither marks the edit dirty nor fires the
    // event.
    if (now.Compare(old.IsEmpty() ? u"" : static_cast<const char16_t*>(old)) != 0) {
        m_dirty = true;
        Ze_VariantList args;
        args.Add(Ze_Variant(old));
        args.Add(Ze_Variant(now));
        Report(m_edit->FireEvent(ZE_EVENT_ONCHARCHANGED, &args, nullptr));
    }
    if (m_committing) {
        CommitChange();
        m_committing = m_dirty = false;
    }
}

void Ze_EditWin32::CommitChange() {
    Ze_Edit& edit = *m_edit;
    if (IsBound(edit)) {
        Ze_WString bound;
        Ze_Result missing;
        if (!ReadBoundText(edit, bound, missing)) {
            edit.FireOnError(missing);
            return;
        }
        // The column may have changed since the focus came in, so the comparison and any restore
        // use its present value.
        edit.SetOldText(bound);
    }
    const Ze_WString old = edit.GetOldText();
    const Ze_WString current = edit.GetText();
    // Worked out before any SetText, so that the text is put back only if it really departs from
    // the old one.
    const bool differs = current.Compare(old.IsEmpty() ? u"" : static_cast<const char16_t*>(old)) != 0;
    Ze_VariantList args;
    args.Add(Ze_Variant(old));
    args.Add(Ze_Variant(current));
    Ze_Variant answer;
    const Ze_Result asked = edit.FireEvent(kCanChange, &args, &answer);
    // An error from the event counts as a refusal here, so a change is never written after a
    // failed check.
    if (asked.GetLastCode() != 0 || IsVeto(answer)) {
        if (differs)
            (void)edit.SetText(Ze_Variant(old));
        return;
    }
    const Ze_Variant value(current);
    // The value goes out through FireOnChanged first, and OnChanged fires only if that succeeded,
    // so scripts are not told of a change that was refused.
    Ze_Result written = edit.FireOnChanged(ZE_PROP_TEXT, &value);
    if (written.GetLastCode() == 0) {
        Ze_VariantList changed;
        changed.Add(Ze_Variant(current));
        written = edit.FireEvent(ZE_EVENT_ONCHANGED, &changed, nullptr);
    } else if (differs) {
        (void)edit.SetText(Ze_Variant(old));
    }
    // Covers both the write and the OnChanged script. If only the script failed, the new text
    // stays in place and just the error is reported.
    if (written.GetLastCode() != 0)
        edit.FireOnError(written);
}
