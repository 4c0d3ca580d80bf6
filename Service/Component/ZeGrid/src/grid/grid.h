// Ze_Grid: the grid component ("PLATFORMCOMPONENT" of ZeGridU). It shows a
// bound dataset as a table laid out by a format of its contents, with
// cells whose looks and values may be given per row by expressions. The
// component keeps the format (columns and bands), the settings and the
// view state; its native window paints and takes input through the
// Ze_GridWindow interface.
#pragma once

#include <memory>

#include "grid/grid_settings.h"
#include "grid/grid_window.h"
#include "layout/grid_geometry.h"
#include "layout/grid_view.h"
#include "model/cell_values.h"
#include "model/grid_format.h"
#include "ze_componentimpl.h"
#include "ze_xmldom.h"

class Ze_ExprDataset;

// Makes the grid's window; the grid owns it. Tests give their own.
using Ze_GridWindowFactory = std::unique_ptr<Ze_GridWindow> (*)(class Ze_Grid& grid);

class Ze_Grid : public Ze_ComponentImpl<Ze_Grid>, private Ze_GridFontReleaser {
public:
    Ze_Grid();
    ~Ze_Grid() override;

    // ---- component interface
    Ze_Result GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          Ze_Variant& out) override;
    Ze_Result SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override;
    Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList* attrs, const Ze_DOMElement* element,
                              int controlId, int designTime) override;
    Ze_Result DestroyComponent() override;
    // Drops the grid's dataset binding too.
    void Withdraw() override;
    Ze_Result Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) override;
    Ze_Result InitComponent() override;
    Ze_Result SetContents(Ze_WString& text) override;
    Ze_Result SetContents(const Ze_DOMElement* element) override;
    const Ze_XmlDOM* GetContents() override { return &m_contentsDoc; }
    Ze_Result GetContents(Ze_WString& text) override;
    Ze_Result OnDefaultProperty() override;
    Ze_Result FireReservedEvent() override;
    Ze_Result ReqCache(Ze_NamedStrList& list) override;
    // A new font also makes the bold head font anew.
    void ChangeFont() override;
    // An open edit is written into its record.
    void CommitInput() override;

    // ---- dataset notifications
    Ze_Result OnLoadCompleted(const char16_t* datasetId, int errorCode, const char16_t* errorMessage,
                              int reason) override;
    Ze_Result OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                              const Ze_Variant* newValue, int row) override;
    Ze_Result OnRowPosChanged(const char16_t* datasetId, int oldRow, int newRow) override;
    Ze_Result OnRowInserted(const char16_t* datasetId, int row, int count) override;
    Ze_Result OnRowDeleting(const char16_t* datasetId, int row, int count) override;
    Ze_Result OnRowDeleted(const char16_t* datasetId, int row, int count) override;
    // Before the rows change, an open edit is written into its record.
    Ze_Result OnRowsChanging(const char16_t* datasetId) override;
    // An editor to open again once the dataset's change has ended opens
    // now.
    Ze_Result OnChangeEnded(const char16_t* datasetId) override;

    // ---- what the window and the tests read
    const Ze_GridFormat& Format() const noexcept { return m_format; }
    const Ze_GridSettings& Settings() const noexcept { return m_settings; }
    const Ze_GridView& View() const noexcept { return m_view; }
    const Ze_WString& FormatId() const noexcept { return m_formatId; }
    const Ze_WString& NoDataText() const noexcept { return m_noDataText; }
    const Ze_WString& NoDataImage() const noexcept { return m_noDataImage; }
    int IgnoresDatasetEvents() const noexcept { return m_ignoreDatasetEvents; }
    Ze_GridWindow* Window() const noexcept { return m_window.get(); }

    // The bound dataset's view and rows (null without), its current row
    // and row count (-1 and 0 without).
    Ze_ExprDataset* GetBindExprDataset() const;
    Ze_Dataset* GetBindDataset() const;
    const Ze_WString& BindDatasetId() const noexcept { return m_bindDataset; }
    int GetCurRow() const;
    int GetRowCount() const;
    // The evaluation source of per-row expressions.
    Ze_GridRowSource RowSource() const;

    // The layout: RecalcLayout recomputes the view; the relayouts also
    // update the scroll bars and repaint. Relayout ends an open edit first
    // and reopens it when reopen (else only under AutoEnter);
    // RelayoutEnded serves a caller that ended the edit itself, passing
    // restartMode to RestartEdit.
    void RecalcLayout();
    void Relayout(int reopen);
    void RelayoutEnded(int restartMode);
    void LightRelayout();
    void FitToArea(int byOrg);

    // Where the parts lie in the window (grid_rects.cpp); see
    // layout/grid_geometry.h. The window reports its client size back.
    Ze_GridGeometry Geometry() const;
    void StoreClientSize(osl::SIZE size) noexcept;
    osl::RECT GetRowRect(int row, int whole) const;
    osl::RECT GetCellRect(int row, int cell, int whole) const;
    int IsRowVisible(int row) const;
    int IsCellWhollyVisible(int row, int cell) const;
    int HitTest(int x, int y, Ze_GridHit& hit) const;
    int HitColumnEdge(int x) const;
    int GetColRight(int col) const;

    // Scrolling and column sizing (grid_scrolling.cpp): each step that
    // moves the view closes an open editor, updates the scroll bars,
    // repaints and reopens the editor.
    void SetLeftCol(int col);
    void ScrollRows(int delta);
    void ScrollCols(int delta);
    int PageLeftTarget() const;
    int PageRightTarget() const;
    void ResizeColumn(int col, int delta);

    // Suppression (grid_suppress.cpp): whether the body cells suppressed
    // at most as deeply as cell show the same texts in rows a and b, and
    // in a row and the row before or after it.
    int SameTextAs(int cell, int rowA, int rowB) const;
    int SameAsPrev(int row, int cell) const;
    int SameAsNext(int row, int cell) const;
    int SameLevelAs(int level, int rowA, int rowB) const;
    int SameLevelAsPrev(int row, int level) const;
    int SameLevelAsNext(int row, int level) const;

    // The font a cell is drawn with in row (null: the grid font); a font
    // made for this row alone is temporary and given back after drawing.
    osl::HFONT GetCellFont(const Ze_GridCell& cell, int row, int& temporary);
    void ReleaseCellFont(osl::HFONT font);

    // The window made by CreateComponent; null makes the grid window.
    static void SetWindowFactory(Ze_GridWindowFactory factory) noexcept;

    // ---- editing, selection and the current position (grid_editing.cpp,
    // grid_navigation.cpp), as the window's input and editors use them.
    // Whether an editor may open on the body cell in row: with noCheckbox
    // a check box cell may not, with autoEnterOnly only under AutoEnter.
    int CanEdit(int row, int cell, int noCheckbox, int autoEnterOnly) const;
    // Writes value into the cell's column in row through the dataset's
    // hooks; the dataset's answer (0 when refused or not written).
    int SetCellValue(int row, int cell, const Ze_Variant& value);
    // Flips the check value of the cell in row: "true" and "false" swap
    // (any case), anything else becomes 1 when it counts as 0, else 0.
    int ToggleCheck(int row, int cell);
    int IsRowSelected(int row) const;
    int SelectRow(int row, int on);
    void ClearSelection();
    // Selects the rows from a to b (either order) and no others.
    void SelectRange(int a, int b);
    // Tab cannot go further back (forward) from the current cell.
    int IsAtFirstCell() const;
    int IsAtLastCell() const;
    int NextRecordRow(int row) const;
    int PrevRecordRow(int row) const;
    int GetEditKind(int row, int cell) const;
    int FirstEditableCell() const;
    int NextCell(int& row, int cell) const;
    int PrevCell(int& row, int cell) const;
    int MoveCurrent(int oldRow, int oldCell, int newRow, int newCell);
    int SetCurRow(int row);
    int GetCurCell() const noexcept { return m_view.curCell; }
    // The first row of a multi-row selection.
    void SetAnchorRow(int row) noexcept { m_view.anchorRow = row; }
    // Closes an open editor (its value committed); 1 when one was open.
    int EndEdit();
    // Reopens an editor on the current cell: mode 1 where one may open,
    // -1 only under AutoEnter, 0 never. While the bound dataset's change
    // runs, the last mode asked (but 0) waits for its end, so that an
    // editor opens (and OnEnterEdit fires) only where the change leaves it
    // open.
    void RestartEdit(int mode);
    // The click-event guard: the id of the click event being fired (0
    // none), and whether a script moved the row or cell meanwhile.
    int ClickEventId() const noexcept { return m_clickEventId; }
    void SetClickEventId(int id) noexcept;
    int RowMovedInEvent() const noexcept { return m_rowMovedInEvent; }
    int CellMovedInEvent() const noexcept { return m_cellMovedInEvent; }
    // Input never comes inside an insert: a reopen still waiting for the
    // insert's row move belongs to a move that never came. A restart still
    // waiting for the end of a change the grid never heard end is stale
    // too: the user's input decides what opens now.
    void ForgetWaitingReopens() noexcept {
        m_insertReopen = {};
        m_restartWaits = false;
    }

private:
    // Drops the binding to the bound dataset, if any.
    Ze_Result DropDatasetBinding();
    void ReleaseFont(osl::HFONT font) override;

    Ze_Result GetOwnProperty(int id, Ze_Variant& out, bool& handled);
    Ze_Result SetOwnProperty(int id, const char16_t* name, const Ze_Variant& value, bool& handled);
    Ze_Result SetBindDataset(const Ze_WString& id);
    // Moves the dataset binding from the id bound so far to BindDataset;
    // the new binding's result.
    Ze_Result Rebind();
    Ze_Result RunMethod(int id, const char16_t* name, const Ze_VariantList* args, Ze_Variant* ret);
    Ze_Result ColumnProperty(bool write, const Ze_VariantList& args, Ze_Variant* ret);
    Ze_Result CellProperty(bool write, bool sub, const Ze_VariantList& args, Ze_Variant* ret);
    Ze_Result SetCellPos(int cell);
    void SetBorderText(const Ze_WString& text);
    // Makes the window anew with the current border style.
    void RecreateWindow();
    void SetHeadBorderText(const Ze_WString& text);

    // Selects the format named by id; 0, or -1 when none bears it.
    int SelectFormat(const Ze_WString& id);
    void AfterFormatChange();
    void CheckColumns();
    // The layout's input apart from the window's sizes.
    Ze_GridLayoutInput LayoutInput() const;
    // Fits the columns into the outer width of in.
    void FitColumns(const Ze_GridLayoutInput& in, int byOrg);
    // Contents: formatRoot follows the document's first element.
    void RootContents();

    int EnsureVisible(int row, int cell);
    void Repaint(Ze_GridPart part, int row = -1, int cell = -1);
    bool HasWindow() const;

    const Ze_DOMElemList* m_formatRoot = nullptr;
    Ze_GridFormat m_format;
    std::unique_ptr<Ze_GridWindow> m_window;
    osl::HWND m_parentWnd = nullptr;
    Ze_WString m_bindDataset;
    // The id the binding was made (or tried) for: BindDataset may change
    // while Redraw is off, and the binding follows when Redraw comes back.
    Ze_WString m_boundDataset;
    Ze_WString m_formatId;
    Ze_WString m_noDataText;
    Ze_WString m_noDataImage;
    Ze_WString m_borderText;
    Ze_WString m_headBorderText;
    Ze_GridSettings m_settings;
    Ze_GridView m_view;
    int m_borderPending = 0;
    int m_ignoreDatasetEvents = 1;
    int m_clickEventId = 0;
    int m_rowMovedInEvent = 0;
    int m_cellMovedInEvent = 0;
    int m_writingValue = 0;
    // An insert ended an open edit: the dataset's row move that ends the
    // insert, from the row current then to the new row, opens the editor
    // again. Any other row move, a reload, another insert and the user's
    // input clear it, so a move the insert never made (its events turned
    // off meanwhile) leaves nothing behind.
    struct InsertReopen {
        bool pending = false;
        int from = -1;
        int to = -1;
    };
    InsertReopen m_insertReopen;
    // The restart asked while the bound dataset's change runs.
    int m_restartAfterChange = 0;
    bool m_restartWaits = false;
    Ze_XmlDOM m_contentsDoc{1, 1, 0};
};
