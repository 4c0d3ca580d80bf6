// Ze_GridEditor: the in-cell editor host of the grid window. One child
// window, moved over the cell being edited, shows the text editor, the
// number editor or the combo editor, or paints an expand cell's value
// with its button itself. The editor writes a changed text back into the
// bound dataset through the grid and reports its opening, Enter, the
// expand button and focus changes to the grid window (grid_notify.h).
#pragma once

#include <memory>

#include "control_subclass.h"
#include "osl/types.h"
#include "ze_string.h"

class Ze_Grid;
class Ze_ExprDataset;
class Ze_GridTextEdit;
class Ze_GridNumEdit;
class Ze_GridComboEdit;

class Ze_GridEditor : private Ze_ControlSubclass {
public:
    explicit Ze_GridEditor(Ze_Grid& grid);
    ~Ze_GridEditor();
    Ze_GridEditor(const Ze_GridEditor&) = delete;
    Ze_GridEditor& operator=(const Ze_GridEditor&) = delete;

    // Opens the editor of the body cell in row over the grid window; stops
    // silently at any missing piece. The OnEnterEdit event runs before the
    // editor shows: rows it inserts or deletes carry the open along with its
    // record (made current again when the event moved the row away), and
    // the open gives up when the record goes or the rows are replaced.
    void BeginEdit(osl::HWND gridWindow, int row, int cell);
    // Writes a changed text back and hides the editor.
    void FinishEdit();
    // Hides the editor without writing: the rows it edited were replaced.
    void DropEdit();
    // Rows were inserted (count > 0) or deleted (count < 0) at row: an
    // edit of a record at or past row is written into that record at its
    // new index and closed, or dropped when the record was deleted. 1 when
    // an edit ended. An open still on its way follows its record instead
    // (0: no edit ended).
    int EndEditOfMovedRows(int row, int count);
    // Writes a changed text back; the editor stays open. A refused write
    // keeps the typed text, to be written again.
    void CommitEdit();
    // Takes a new dataset value of the edited cell into the open editor.
    void Refresh();
    int IsVisible() const;
    // Whether window is the host or one of its editors.
    bool OwnsWindow(osl::HWND window) const;
    // The host window (null until first made) and its end.
    osl::HWND GetHandle() const { return m_window; }
    void Destroy();
    Ze_Grid& Owner() const noexcept { return m_grid; }
    osl::HWND GridWindow() const noexcept { return m_gridWindow; }

    // Gives the text editor the focus when it is shown.
    void FocusTextEditor() const;
    // The editor's current text by edit kind (see GetOrigText for expand).
    Ze_WString GetEditText() const;
    // What the expand editor shows: the start text.
    const Ze_WString& GetOrigText() const noexcept { return m_startText; }

    // ---- what the editor windows ask of their host
    int EditKind() const noexcept { return m_kind; }
    int Limit() const noexcept { return m_limit; }
    int Decimals() const noexcept { return m_decimals; }
    int ImeMode() const noexcept { return m_imeMode; }
    bool NoIme() const noexcept { return m_noIme; }
    // Whether a focus change to or from window stays among the grid's own
    // windows (then the grid hears nothing of it).
    bool IsGridFamily(osl::HWND window) const;
    void Notify(osl::WORD code, osl::LPARAM lParam) const;
    // The shared answer to WM_KEYDOWN in an editor: Tab (committed first
    // when commitOnTab) goes to the grid window, Enter commits and tells the
    // grid, other keys fire OnKeyDown. True when the key should go on to
    // the editor's control.
    bool OnEditorKey(osl::WPARAM key, osl::LPARAM lParam, bool commitOnTab, bool passTab);
    // The combo's pick at close-up.
    void OnComboCloseUp();
    void OnComboNotify(osl::WORD code);
    Ze_GridComboEdit* Combo() const noexcept { return m_combo.get(); }

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    bool MakeWindows();
    void PaintExpand(osl::HDC hdc) const;
    void OnSetFocus(osl::HWND previous);
    osl::LRESULT OnForward(osl::LPARAM lParam);
    void LayOutChildren();
    // Writes text into the edited cell when it differs from the start
    // text; true when written.
    bool WriteIfChanged(const Ze_WString& text);
    void ShowEditor(osl::HWND editor);
    // The index of the edited record after rows were inserted (count > 0)
    // or deleted (count < 0) at row; -1 when it was deleted.
    int MovedIndex(int row, int count) const;
    // After the OnEnterEdit event: whether the open that took number
    // serial still stands, with its record current (wasCurrent: it was
    // before the event).
    bool OpeningStands(unsigned serial, bool wasCurrent);
    void Close(bool write);
    void SetEditorText(const Ze_WString& text);
    int SelectionOfStart() const;

    Ze_Grid& m_grid;
    osl::HWND m_gridWindow = nullptr;
    std::unique_ptr<Ze_GridTextEdit> m_text;
    std::unique_ptr<Ze_GridNumEdit> m_number;
    std::unique_ptr<Ze_GridComboEdit> m_combo;
    int m_kind = 0;
    int m_imeMode = -1;
    bool m_noIme = false;
    int m_row = -1;
    int m_cell = -1;
    // The opens that reached their OnEnterEdit event, and whether one is
    // on its way (its event running): a later open takes over from it.
    unsigned m_opens = 0;
    bool m_opening = false;
    int m_limit = 0;
    int m_decimals = -1;
    Ze_WString m_startText;
    Ze_ExprDataset* m_comboDataset = nullptr;
    int m_comboSelection = -1;
    bool m_comboJustClosed = false;
    Ze_WString m_comboCol;
    Ze_WString m_comboText;
    Ze_WString m_comboFilter;
    Ze_WString m_comboSelText;
};
