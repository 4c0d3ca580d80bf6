// The text of a single-line edit apart from its window: the selection (an
// anchor and the caret end), the length limit, the one-level undo and the
// input rules of the edit styles. The window procedure drives it; keeping
// it free of windows keeps the editing rules in one small place.
#pragma once

#include <string>

#include "osl/controls/edit.h"

namespace osl::controls_detail {

// How a change enters the undo: not at all, as a step of its own, or as
// part of a run of typing that one undo takes back whole.
enum class UndoStep { kNone, kOwn, kTyping };

class EditModel {
public:
    const std::u16string& Text() const noexcept { return m_text; }
    int Anchor() const noexcept { return m_anchor; }
    int Caret() const noexcept { return m_caret; }
    int SelStart() const noexcept { return m_anchor < m_caret ? m_anchor : m_caret; }
    int SelEnd() const noexcept { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool HasSelection() const noexcept { return m_anchor != m_caret; }
    int Limit() const noexcept { return m_limit; }
    bool CanUndo() const noexcept { return m_canUndo; }

    // A new text from outside: caret at the start, undo forgotten.
    void Reset(std::u16string text);
    // 0 lifts the limit; texts already longer are kept.
    void SetLimit(int limit);
    // EM_SETSEL: start -1 drops the selection, a start below -1 puts the
    // caret at the end, end -1 (or past the text) means the end.
    void Select(int start, int end);
    // Moves the caret (never between CR and LF: it goes on past the pair
    // in the direction it moved); with `extend` the anchor stays.
    void MoveCaret(int position, bool extend);

    // Puts `insert` (already filtered) in place of the selection, cut to
    // the limit. Answers whether the text changed; `truncated` tells that
    // the limit cut it.
    bool ReplaceSelection(const std::u16string& insert, UndoStep step, bool* truncated = nullptr);
    // Backspace and Delete without a selection remove the character before
    // or after the caret (a CR LF pair as one); with one they remove the
    // selection.
    bool DeleteBackward();
    bool DeleteForward();
    // Swaps the text with the one before the last change (undo twice redoes).
    bool Undo();
    void ForgetUndo() noexcept { m_canUndo = m_typing = false; }

private:
    void Remember(UndoStep step);
    // Between the CR and the LF of a pair.
    bool InsideLineBreak(int position) const;

    std::u16string m_text;
    int m_anchor = 0;
    int m_caret = 0;
    int m_limit = kEditDefaultLimit;
    std::u16string m_undoText;
    bool m_canUndo = false;
    bool m_typing = false;  // the last change was typed and the caret stayed
};

// ES_MULTILINE with ES_AUTOVSCROLL: ES_MULTILINE alone only aligns.
inline bool IsMultilineStyle(DWORD style) {
    return (style & ES_MULTILINE) != 0 && (style & ES_AUTOVSCROLL) != 0;
}

// What a typed or pasted text becomes under the edit's style: cut at its
// first line break (a multi-line edit keeps every line, its breaks made
// CR LF), case-folded for ES_UPPERCASE / ES_LOWERCASE, and empty
// under ES_NUMBER when any character is not a digit.
std::u16string FilterInput(std::u16string input, DWORD style);

}  // namespace osl::controls_detail
