// Ze_GridWin32: the grid's native window. It draws every band, row and
// cell itself from the grid's model, keeps the scroll bars in step with
// the view, holds the in-cell editor host, a cache of named bitmaps and
// the bold head font, and turns mouse, key, scroll and focus messages
// into the model's moves (grid_win32_input.cpp).
#pragma once

#include "control_subclass.h"
#include "editors/grid_editor.h"
#include "grid/grid_window.h"
#include "model/grid_bitmap.h"
#include "osl/gdi/gdi_defs.h"

class Ze_Grid;

class Ze_GridWin32 : public Ze_GridWindow, private Ze_ControlSubclass {
public:
    explicit Ze_GridWin32(Ze_Grid& grid);
    ~Ze_GridWin32() override;

    // ---- the window (grid_win32.cpp)
    osl::HWND Create(osl::HWND parent, const osl::RECT& rect, int controlId, int borderCode) override;
    osl::HWND Recreate(int borderCode) override;
    void Destroy() override;
    osl::HWND GetHandle() const override { return m_window; }
    osl::SIZE GetClientSize() const override;
    osl::SIZE GetFullSize() const override;
    void UpdateScrollBars() override;
    void RedrawPart(Ze_GridPart part, int row, int cell) override;
    // Repaints through a window device context at once: the head and
    // summary bands when asked, and the body row (every shown row when row
    // is negative) or only its one cell.
    void RedrawPart(int head, int summary, int row, int cell);
    void FreeHeadFont() override;
    int GetDigitWidth() const override { return m_digitWidth; }
    int GetLineHeight() const noexcept { return m_lineHeight; }
    // The bitmap of that name, loaded once per window; null when it did
    // not load.
    osl::HBITMAP GetBitmap(const Ze_WString& name);

    // ---- painting (paint/grid_paint.cpp)
    // Paints the bands asked for and rowsToPaint body rows from the shown
    // row firstRowOffset (only cell of the current row when cell >= 0).
    void Paint(osl::HDC hdc, int head, int summary, int firstRowOffset, int rowsToPaint, int cell);
    // The bold head font, made on first need (null: the head uses the
    // grid font).
    osl::HFONT HeadFont();
    // Whether the keyboard focus is on the grid or one of its editors.
    bool HasFocus() const;

    // ---- editing hooks: forwarded to the editor host
    int IsEditing() const override;
    void CloseEditor() override;
    void DropEditor() override { m_editor.DropEdit(); }
    int EndEditOfMovedRows() override { return m_editor.EndEditOfMovedRows(); }
    void CommitEdit() override { m_editor.CommitEdit(); }
    // Opens the editor on the current row and cell while the grid has the
    // focus.
    void ReopenEdit() override;
    void ReopenEdit(int row, int cell);
    void RefreshEdit() override;
    Ze_GridEditor& Editor() noexcept { return m_editor; }

    Ze_Grid& Grid() const noexcept { return m_grid; }

    // Column sizing by the mouse: the column whose right border is
    // dragged (-1 none), the x of the tracking line and the distance from
    // the pointer to it.
    int sizingCol = -1;
    int sizingLineX = 0;
    int sizingOffset = 0;

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    osl::LRESULT OnPaint();
    osl::LRESULT OnDestroy(osl::WPARAM wParam, osl::LPARAM lParam);
    // Hands a child's notification back to it.
    osl::LRESULT ReflectNotification(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, bool& handled);

    // ---- input (grid_win32_input.cpp)
    osl::LRESULT OnCommand(osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnLButtonDown(osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnLButtonUp(osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnLButtonDblClk(osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnMouseMove(osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnVScroll(osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnHScroll(osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnSetFocus(osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnKillFocus(osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnKeyDown(osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnRButtonDown(osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnRButtonUp(osl::WPARAM wParam, osl::LPARAM lParam);
    // WM_FORWARDMSG: the key filter; lParam points to the message.
    osl::LRESULT OnForwardMsg(osl::WPARAM wParam, osl::LPARAM lParam);
    // The steps of the input handlers (grid_win32_mouse.cpp,
    // grid_win32_keys.cpp, grid_win32_input.cpp).
    void ClickBodyRow(int row, int cell, int x, int y);
    // Toggles the current check box cell; OnEnterEdit follows when
    // tellAlways, else only when the focus has left the grid window.
    void ToggleCurrentCheck(bool tellAlways);
    void TabKey();
    void SideKey(bool right);
    void RowKey(osl::WPARAM key);
    void EnterKey();
    // Scrolls the columns by one position (a glued group as one).
    void ScrollColumnsByKey(bool right);
    // Whether the grid keeps a forwarded key from the form.
    bool KeepsKey(osl::WPARAM key) const;
    void RepaintCurrent();
    // The focus came into the grid (OnFocus unless the form already has
    // it there), or went to next (the form forgets it unless next lies in
    // the form).
    void FocusArrived();
    void FocusLeft(osl::HWND next);

    osl::LRESULT Default(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        return CallDefault(message, wParam, lParam);
    }

    Ze_Grid& m_grid;
    osl::HWND m_parent = nullptr;
    int m_controlId = 0;
    int m_lineHeight = 0;
    int m_digitWidth = 0;
    Ze_GridBitmapList m_bitmaps;
    Ze_GridEditor m_editor;
    osl::HFONT m_headFont = nullptr;
};
