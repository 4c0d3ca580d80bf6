// The edit's text model: selection, limit, replacement and one-level undo,
// and the input filter of the edit styles.
#include <algorithm>

#include "edit_model_internal.h"

namespace osl::controls_detail {
namespace {

int Clamp(int value, int length) {
    return std::clamp(value, 0, length);
}

// Folds ASCII and Latin-1 letters, whose cases lie 0x20 apart: 0xE9 becomes 0xC9. 0xF7 is the
// division sign, and 0xFF has its capital outside Latin-1, so both stay.
char16_t Upper(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char16_t>(c - 0x20);
    return c;
}

// The range ends at 0xDE because 0xDF, the sharp s, is small already; 0xD7 is the multiplication
// sign.
char16_t Lower(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char16_t>(c + 0x20);
    return c;
}

}  // namespace

void EditModel::Reset(std::u16string_view text) {
    ForgetUndo();
    // Taken while m_text still has the old text, whose size is the removed count.
    m_lastEdit = Edit{0, static_cast<int>(m_text.size()), static_cast<int>(text.size())};
    m_text = std::u16string();  // the old text goes before the new one comes
    m_text.reserve(text.size() + text.size() / 8 + 64);
    m_text.assign(text);
    ++m_revision;
    m_anchor = 0;
    m_caret = 0;
}

void EditModel::SetLimit(int limit) {
    m_limit = limit <= 0 ? kEditDefaultLimit : limit;
}

void EditModel::Select(int start, int end) {
    const int length = static_cast<int>(m_text.size());
    m_typing = false;
    if (start == -1) {
        m_anchor = m_caret;
        return;
    }
    if (start < -1) {
        m_anchor = m_caret = length;
        return;
    }
    // Select(0, -1) selects everything with the caret at the end, and Select(5, 2) puts the caret
    // at the lower end; SelStart and SelEnd bring the two in order.
    m_anchor = Clamp(start, length);
    m_caret = end < 0 ? length : Clamp(end, length);
}

bool EditModel::InsideLineBreak(int position) const {
    const auto at = static_cast<std::size_t>(position);
    return position > 0 && at < m_text.size() && m_text[at - 1] == u'\r' && m_text[at] == u'\n';
}

void EditModel::MoveCaret(int position, bool extend) {
    m_typing = false;
    const int target = Clamp(position, static_cast<int>(m_text.size()));
    // The old m_caret tells the direction. In "a\r\nb" a move to 2 coming from 3 lands on 1, and
    // coming from 1 lands on 3.
    m_caret = InsideLineBreak(target) ? (target < m_caret ? target - 1 : target + 1) : target;
    if (!extend)
        m_anchor = m_caret;
}

void EditModel::ForgetUndo() noexcept {
    m_canUndo = m_typing = false;
    m_undo = Change{};
}

void EditModel::Remember(UndoStep step, int start, int removed, int inserted) {
    if (step == UndoStep::kNone) {
        ForgetUndo();
        return;
    }
    // m_text must still be unchanged here, as the text about to go is copied from it.
    std::u16string removedText = m_text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(removed));
    // Typing on where the run stopped joins the run.
    if (step == UndoStep::kTyping && m_typing && m_canUndo && start == m_undo.start + m_undo.inserted) {
        // A character typed at 4 leaves start 4 and inserted 1; the next one at 5 meets 4 + 1 and
        // makes inserted 2, so one undo removes both.
        m_undo.removed += removedText;
        m_undo.inserted += inserted;
    } else {
        m_undo = Change{start, std::move(removedText), inserted};
        m_canUndo = true;
    }
    m_typing = step == UndoStep::kTyping;
}

bool EditModel::ReplaceSelection(const std::u16string& insert, UndoStep step, bool* truncated) {
    const int start = SelStart();
    const int removed = SelEnd() - start;
    const auto kept = static_cast<long long>(m_text.size()) - removed;
    // The text may be over the limit already, hence the floor of 0. With limit 10, 8 characters
    // and 3 of them selected, 5 are kept and 5 fit: an insert of 7 loses 2.
    const long long room = std::max(0LL, static_cast<long long>(m_limit) - kept);
    const std::size_t count = std::min(insert.size(), static_cast<std::size_t>(room));
    if (truncated != nullptr)
        *truncated = count < insert.size();
    // Nothing goes and nothing comes: the undo and the revision stay as they were. A selection is
    // still removed when the limit leaves no room for the insert.
    if (removed == 0 && count == 0)
        return false;
    Remember(step, start, removed, static_cast<int>(count));
    m_text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(removed), insert, 0, count);
    m_caret = m_anchor = start + static_cast<int>(count);
    m_lastEdit = Edit{start, removed, static_cast<int>(count)};
    ++m_revision;
    return true;
}

bool EditModel::DeleteBackward() {
    if (!HasSelection()) {
        if (m_caret == 0)
            return false;
        // Selects what is to go and lets ReplaceSelection remove it. With the caret at 4 in
        // "ab\r\n", 3 lies inside the break, so the anchor goes to 2.
        m_anchor = InsideLineBreak(m_caret - 1) ? m_caret - 2 : m_caret - 1;
    }
    return ReplaceSelection({}, UndoStep::kOwn);
}

bool EditModel::DeleteForward() {
    if (!HasSelection()) {
        if (m_caret >= static_cast<int>(m_text.size()))
            return false;
        m_anchor = InsideLineBreak(m_caret + 1) ? m_caret + 2 : m_caret + 1;
    }
    return ReplaceSelection({}, UndoStep::kOwn);
}

bool EditModel::Undo() {
    if (!m_canUndo)
        return false;
    const auto start = static_cast<std::size_t>(m_undo.start);
    std::u16string inserted = m_text.substr(start, static_cast<std::size_t>(m_undo.inserted));
    m_text.replace(start, inserted.size(), m_undo.removed);
    m_lastEdit = Edit{m_undo.start, static_cast<int>(inserted.size()), static_cast<int>(m_undo.removed.size())};
    // Swaps the roles for the next call: after "xy" was inserted at 1, {1, "", 2} becomes {1,
    // "xy", 0}, which puts it back. m_lastEdit needs the old values, so it is set first.
    m_undo = Change{m_undo.start, std::move(inserted), static_cast<int>(m_undo.removed.size())};
    m_typing = false;
    ++m_revision;
    m_caret = m_anchor = static_cast<int>(m_text.size());
    return true;
}

namespace {
// Every line break, lone CR or LF included, as CR LF.
std::u16string WithCrLfBreaks(const std::u16string& input) {
    std::u16string out;
    out.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == u'\r' || input[i] == u'\n') {
            out += u"\r\n";
            if (input[i] == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n')
                ++i;
        } else {
            out += input[i];
        }
    }
    return out;
}
}  // namespace

std::u16string FilterInput(std::u16string input, DWORD style) {
    const std::size_t lineEnd = input.find_first_of(u"\r\n");
    if (IsMultilineStyle(style))
        input = WithCrLfBreaks(input);
    else if (lineEnd != std::u16string::npos)
        input.resize(lineEnd);
    // Tested after the cut, so a single-line edit given "12\nab" takes "12".
    if (style & ES_NUMBER) {
        const bool digits = std::all_of(input.begin(), input.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
        if (!digits)
            return {};
    }
    if (style & ES_UPPERCASE)
        std::transform(input.begin(), input.end(), input.begin(), Upper);
    else if (style & ES_LOWERCASE)
        std::transform(input.begin(), input.end(), input.begin(), Lower);
    return input;
}

}  // namespace osl::controls_detail
