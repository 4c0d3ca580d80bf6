// The text of an edit apart from its window: the selection (an anchor and
// the caret end), the length limit, the one-level undo (the last change
// alone, so a long text is never copied whole) and the input rules of the
// edit styles. The window procedure drives it; keeping
// it free of windows keeps the editing rules in one small place.
#pragma once

#include <string>
#include <string_view>

#include "osl/controls/edit.h"

namespace osl::controls_detail {

// How a change enters the undo: not at all, as a step of its own, or as
// part of a run of typing that one undo takes back whole.
// A change that is not to be undone forgets the undo: the kept change
// would no longer fit the text.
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
    // Counts the changes of the text, so a view can tell it changed
    // without comparing it whole.
    long long Revision() const noexcept { return m_revision; }
    // The last change: `removed` characters at `start` gave way to
    // `inserted` ones.
    struct Edit {
        int start = 0;
        int removed = 0;
        int inserted = 0;
    };
    const Edit& LastEdit() const noexcept { return m_lastEdit; }

    // A new text from outside: caret at the start, undo forgotten. Room
    // is kept for typing, so a long text is not moved by a keystroke.
    void Reset(std::u16string_view text);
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
    // Takes the last change back; the taking back becomes the change to
    // undo (undo twice redoes). The caret goes to the end.
    bool Undo();
    void ForgetUndo() noexcept;

private:
    // text[start, start + inserted) replaced what `removed` holds.
    struct Change {
        int start = 0;
        std::u16string removed;
        int inserted = 0;
    };
    // Called before text[start, start + removed) is replaced by `inserted`
    // characters.
    void Remember(UndoStep step, int start, int removed, int inserted);
    // Between the CR and the LF of a pair.
    bool InsideLineBreak(int position) const;

    std::u16string m_text;
    int m_anchor = 0;
    int m_caret = 0;
    int m_limit = kEditDefaultLimit;
    Change m_undo;
    bool m_canUndo = false;
    bool m_typing = false;  // the last change was typed and the caret stayed
    long long m_revision = 0;
    Edit m_lastEdit;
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
