// The spin edit's rules: the focus (select all, soft keyboard, whether
// editing is granted, the saved text), each typed key judged against the
// range before the edit sees it, editing with thousands separators shown,
// and the change committed when the focus leaves.
#include <algorithm>
#include <cwctype>
#include <string>

#include "control_events.h"
#include "control_text.h"
#include "osl/controls/edit.h"
#include "osl/ui/ime.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "spin/spin.h"
#include "spin/spin_text.h"
#include "spin/spin_window.h"

namespace {
// 8 arrives as a character in WM_CHAR. 0x2E arrives as the Delete key in WM_KEYDOWN, but as a
// character the same number is ".", so calls that take a key also say which of the two is meant.
constexpr unsigned kBackspace = 8;
constexpr unsigned kDeleteKey = 0x2E;

std::u16string TextOf(const Ze_WString& text) {
    return std::u16string(std::u16string_view(text, static_cast<std::size_t>(text.GetLength())));
}

// Typing may not take the value above Max; a value below Min is let through
// so that a larger Min can be reached digit by digit, and is raised to Min
// when the change is committed.
bool AboveMax(const Ze_Spin& spin, const Ze_WString& post) {
    // The limit itself passes: with Max 100, "100" is accepted and "1000" is refused.
    return post.ToDouble() > spin.GetMax();
}
}  // namespace

void Ze_SpinEditWin32::Selection(int& start, int& end) {
    m_container.GetSel(start, end);
    if (end < start)
        std::swap(start, end);
}

void Ze_SpinEditWin32::PlaceCaret(int position) {
    osl::SendMessage(m_window, osl::EM_SETSEL, static_cast<osl::WPARAM>(position), static_cast<osl::LPARAM>(position));
}

// Runs after the system has handled WM_SETFOCUS, so the selection is made on an edit that already
// has the focus.
void Ze_SpinEditWin32::OnFocusEntry() {
    osl::SendMessage(m_window, osl::EM_SETSEL, 0, -1);
    m_changed = false;
    if (m_spin.GetReadOnly() == 0 && m_spin.GetInputPanel() == 1)
        osl::SipShowIM(osl::SIPF_ON);
    const Ze_Result asked = m_spin.FireOnRequestEdit(ZE_PROP_VALUE);
    // A refusal here holds until OnCharacter asks again and is granted, or until the focus leaves.
    if (m_spin.GetReadOnly() != 0 || asked.GetLastCode() != 0)
        m_editable = false;
    // The saved text is what a refused change goes back to: the column's text for a bound spin at
    // run time, otherwise the current text. A column that cannot be read is reported inside
    // SaveBoundText, and the focus entry goes on.
    if (!(m_spin.IsDesignTime() == 0 && ZeControlIsBound(m_spin)))
        m_spin.SetSavedText(m_spin.GetText());
    else
        (void)m_container.SaveBoundText();
    m_container.Report(ZeControlFocusEntered(m_spin, m_window));
}

void Ze_SpinEditWin32::OnFocusExit() {
    osl::SipShowIM(osl::SIPF_OFF);
    // With m_committing set, OnTextChange reads the edit once more and goes on to CommitChange. An
    // edit whose text was not changed commits nothing.
    if (!m_committing && m_changed) {
        m_committing = true;
        OnTextChange();
        m_committing = false;
        m_changed = false;
    }
    m_editable = true;
    // Must follow the commit, which still needs the older saved text for CanChange and for putting
    // the text back.
    m_spin.SetSavedText(m_spin.GetText());
    m_container.Report(m_spin.FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
}

void Ze_SpinEditWin32::OnTextChange() {
    const Ze_WString shown = m_container.ShownText();
    const Ze_WString text = m_spin.GetDisplayComma() != 0 ? ZeSpinRemoveCommas(shown) : shown;
    // Compared before the store below, which would make both texts equal. Code that stores first
    // and then shows the text, such as SetValue, is therefore not taken for typing.
    if (text.Compare(m_spin.GetText().IsEmpty() ? u"" : static_cast<const char16_t*>(m_spin.GetText())) != 0)
        m_changed = true;
    m_spin.StoreValueText(text);
    if (m_committing)
        CommitChange(text);
}

void Ze_SpinEditWin32::CommitChange(Ze_WString text) {
    // The showing below raises EN_CHANGE again; it only follows the text.
    m_committing = false;
    // With Min 10, a typed "5" becomes "10" here, before the script and the column see it.
    if (text.ToDouble() < m_spin.GetMin()) {
        text = m_spin.FormatValue(m_spin.GetMin());
        m_container.SetText(m_container.Shown(text));
    }
    // For a bound spin this replaces the saved text with the column's, so it has to come before
    // saved is read and before CanChange passes it on.
    if (!m_container.SaveBoundText())
        return;
    const Ze_WString& saved = m_spin.GetSavedText();
    const bool differs = saved.Compare(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text)) != 0;
    // The column and OnChanged are reached only if CanChange agreed. A refusal by either call
    // falls through to putting the old text back.
    if (m_container.CanChange(text) && m_container.ApplyChange(text)) {
        m_committing = true;
        return;
    }
    if (differs) {
        // A copy, because saved refers to the component's own string and SetText below works on
        // that component.
        const Ze_WString back = saved;
        (void)m_spin.SetText(Ze_Variant(back));
        m_container.SetText(m_container.Shown(back));
        m_changed = false;
        osl::SendMessage(m_window, osl::EM_SETSEL, 0xFFFF, 0xFFFF);
    }
}

bool Ze_SpinEditWin32::SkipToPoint(const Ze_WString& shown, unsigned key) {
    if (key != u'.')
        return false;
    // In "12.34" the point is at 2 and the caret goes to 3. A point at 0, as in ".5", does not
    // count.
    const int point = shown.Find(u'.');
    if (point <= 0)
        return false;
    PlaceCaret(point + 1);
    return true;
}

// Returning 0 drops the key and CallSystem gives it to the edit. The order is permission, saved
// text, range, OnChar, then the edit itself, so a key that would exceed Max raises no event.
osl::LRESULT Ze_SpinEditWin32::OnCharacter(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const auto key = static_cast<unsigned>(wParam);
    // Letters never go in; neither do control characters but backspace (a
    // centred or right-aligned edit is multi-line and would take a line
    // break).
    if (std::iswalpha(static_cast<wint_t>(key)) || (key < 0x20 && key != kBackspace))
        return 0;
    if (!m_editable) {
        const Ze_Result asked = m_spin.FireOnRequestEdit(ZE_PROP_VALUE);
        if (m_spin.GetReadOnly() != 0 || asked.GetLastCode() != 0)
            return 0;
        m_editable = true;
    }
    // Until something changes, the saved text follows the current one. The first change freezes
    // it, so a refusal can undo the whole run of typing.
    if (!m_changed)
        m_spin.SetSavedText(m_spin.GetText());
    const Ze_WString pre = m_spin.GetText();
    const Ze_WString shown = m_container.Shown(pre);
    // The key is tried on the text as shown, then the separators are taken out so that the result
    // reads as a number.
    const Ze_WString post = ZeSpinRemoveCommas(m_spin.GetAfterTextEx(shown, key, 1, -1, -1));
    if (AboveMax(m_spin, post))
        return 0;
    Ze_VariantList args;
    args.Add(Ze_Variant(pre));
    args.Add(Ze_Variant(static_cast<int>(key)));
    args.Add(Ze_Variant(post));
    // No answer is collected, so a script cannot veto a character here, unlike the Delete key in
    // OnKey.
    m_container.Report(m_spin.FireEvent(ZE_EVENT_ONCHAR, &args, nullptr));
    if (SkipToPoint(shown, key))
        return 0;
    // Without separators the edit applies the key itself and EN_CHANGE brings the new text to
    // OnTextChange.
    if (m_spin.GetDisplayComma() == 0)
        return CallSystem(message, wParam, lParam);
    if (key == kBackspace || (key >= u'0' && key <= u'9'))
        EditWithSeparators(key);
    return 0;
}

osl::LRESULT Ze_SpinEditWin32::OnKey(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    if (!m_editable)
        return CallSystem(message, wParam, lParam);
    m_container.Report(m_spin.FireDefaultKeyDownEvent(message, wParam, 0));
    if (static_cast<int>(wParam) != osl::VK_DELETE)
        return CallSystem(message, wParam, lParam);
    const Ze_WString pre = m_spin.GetText();
    const Ze_WString shown = m_container.Shown(pre);
    // The 0 marks 0x2E as the Delete key; with 1 it would be a typed ".".
    const Ze_WString post = ZeSpinRemoveCommas(m_spin.GetAfterTextEx(shown, kDeleteKey, 0, -1, -1));
    Ze_VariantList args;
    args.Add(Ze_Variant(pre));
    args.Add(Ze_Variant(static_cast<int>(kDeleteKey)));
    args.Add(Ze_Variant(post));
    Ze_Variant answer;
    // A failed event is reported and the key goes on; a veto counts only when the event succeeded.
    const Ze_Result fired = m_spin.FireEvent(ZE_EVENT_ONCHAR, &args, &answer);
    if (fired.GetLastCode() < 0)
        m_container.Report(fired);
    else if (ZeControlCharVeto(answer))
        return 0;
    // Deleting can raise the value: with Max 100, removing the point from "12.5" would give 125.
    if (AboveMax(m_spin, post))
        return 0;
    if (m_spin.GetDisplayComma() == 0)
        return CallSystem(message, wParam, lParam);
    int start = 0;
    int end = 0;
    Selection(start, end);
    const std::u16string s = TextOf(shown);
    // Without a selection, Delete leaves a decimal point in place, as backspace does in
    // EditWithSeparators.
    if (start == end && static_cast<std::size_t>(start) < s.size() && s[static_cast<std::size_t>(start)] == u'.') {
        PlaceCaret(start);
        return 0;
    }
    EditWithSeparators(kDeleteKey);
    return 0;
}

// Edits a copy of the shown text, regroups it and moves the caret by the change in length, which
// keeps its distance from the end. Typing 4 after "123" gives "1234" with caret 4; regrouped to
// "1,234", one longer, the caret becomes 5.
void Ze_SpinEditWin32::EditWithSeparators(unsigned key) {
    std::u16string s = TextOf(m_container.ShownText());
    int c = 0;
    int end = 0;
    Selection(c, end);
    int n = end - c;
    // Positions outside the text read as a null character, so the tests on neighbours below need
    // no bounds checks.
    const auto at = [&s](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < s.size() ? s[std::size_t(i)] : u'\0';
    };
    const auto erase = [&s](int from, int count) {
        if (from >= 0 && static_cast<std::size_t>(from) < s.size())
            s.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    };
    int caret = c;
    if (key == kBackspace) {
        if (n == 0 && at(c - 1) == u'.') {
            PlaceCaret(c - 1);
            return;
        }
        if (n == 0) {
            if (c == 0)
                return;
            c -= 1;
            n = 1;
        }
        // Backspace behind a separator takes the digit before it: in "1,234" with the caret at 2,
        // c becomes 1, d is 0 and the "1" goes, leaving "234" with the caret at 0.
        const int d = at(c) == u',' ? c - 1 : c;
        erase(d, n);
        caret = n == 1 && at(c - 1) == u',' ? c - 1 : c;
    } else if (key == kDeleteKey) {
        if (n == 0)
            n = 1;
        if (static_cast<std::size_t>(c) >= s.size())
            return;
        // Delete in front of a separator takes the digit behind it: "1,234" with the caret at 1
        // loses the "2" and becomes "134", caret still at 1.
        if (at(c) == u',') {
            erase(c + 1, n);
            caret = at(c + 1) == u',' ? c + 2 : c + 1;
        } else {
            erase(c, n);
            caret = at(c) == u',' ? c + 1 : c;
        }
    } else {
        if (n > 0)
            erase(c, n);
        s.insert(s.begin() + std::min<std::size_t>(static_cast<std::size_t>(c), s.size()), static_cast<char16_t>(key));
        caret = at(c + 1) == u',' ? c + 2 : c + 1;
    }
    caret = std::max(caret, 0);
    const auto before = static_cast<int>(s.size());
    const Ze_WString post = ZeSpinRemoveCommas(Ze_WString(s.c_str(), static_cast<int>(s.size())));
    const Ze_WString regrouped = ZeSpinAddComma(post);
    caret = std::clamp(caret + regrouped.GetLength() - before, 0, regrouped.GetLength());
    // Set by hand, because the text is stored before it is shown and OnTextChange then finds no
    // difference.
    m_changed = true;
    m_spin.StoreValueText(post);
    m_container.SetText(regrouped);
    // Comes last, since setting the window text resets the caret.
    PlaceCaret(caret);
}
