// Ze_GridEditor: the in-cell editor host of the grid window. One child
// window, moved over the cell being edited, shows the text editor, the
// number editor or the combo editor, or paints an expand cell's value
// with its button itself. The editor writes a changed text back into the
// bound dataset through the grid and reports its opening, Enter, the
// expand button and focus changes to the grid window (grid_notify.h).
#pragma once

#include <cstdint>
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
    // silently at any missing piece. The editor holds the row's record, not
    // the row: it writes into that record wherever it moved, or nowhere.
    // The OnEnterEdit event runs before the editor shows: rows it inserts or
    // deletes carry the open along with its record (made current again when
    // the event moved the row away), and the open gives up when the record
    // goes or the rows are replaced. Nothing opens while an edit is being
    // written: the input that wrote it picks the next cell afterwards.
    void BeginEdit(osl::HWND gridWindow, int row, int cell);
    // Writes a changed text back and hides the editor.
    void FinishEdit();
    // Hides the editor without writing: the rows it edited were replaced.
    void DropEdit();
    // Rows were inserted or deleted: an edit whose record moved is written
    // into that record and closed, or dropped when the record went. 1 when
    // an edit ended. An open still on its way follows its record by itself
    // (0: no edit ended).
    int EndEditOfMovedRows();
    // Writes a changed text back into its record; the editor stays open
    // unless the write moved or removed the record or asked it to close. A
    // refused write keeps the typed text, to be written again.
    void CommitEdit();
    // Enter in the editor: commits, then tells the grid of Enter in the
    // edited record's cell wherever the write's change events moved it (the
    // record made current again, its editor open). Nothing is told when the
    // record went with the write: Enter has no row left to name.
    void EnterDown();
    // Whether an edit's text is being written (its record's change events
    // are running).
    bool IsWriting() const noexcept { return m_writing; }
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
    // Writes text into the edited cell of its record when it differs from
    // the start text; true when written. A record that is gone takes
    // nothing: the text is reported lost.
    bool WriteIfChanged(const Ze_WString& text);
    void ReportLost(const Ze_WString& text) const;
    // After a write: closes the editor when its record left row before or
    // the write's change events asked it to close.
    void CloseWhenMoved(int before);
    void ShowEditor(osl::HWND editor);
    // The edited record's row now (kept in m_row); -1 when it is gone.
    int RecordRow();
    void ForgetRecord() noexcept;
    // After the OnEnterEdit event: whether the open that took number
    // serial still stands, with its record current (wasCurrent: it was
    // before the event).
    bool OpeningStands(unsigned serial, bool wasCurrent);
    // Writes (when write) and hides. While a write runs, a close asked by
    // the record's change events waits for it: the outer close hides.
    void Close(bool write);
    void Hide();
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
    // The edited record (0: none), its row as last looked up, the cell.
    std::uint64_t m_record = 0;
    int m_row = -1;
    // Where the record was last found: a lost text's report names it.
    int m_lastRow = -1;
    int m_cell = -1;
    // An edit's text is being written; a close was asked meanwhile.
    bool m_writing = false;
    bool m_closeAsked = false;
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
