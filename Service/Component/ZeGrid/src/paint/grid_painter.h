// Ze_GridPainter: one paint of the grid window into a device context:
// the head and summary bands, the body rows with their cells, sub-cells,
// lines, selection colours and focus rectangles, the "no data" area, and
// each cell's content by its display kind. It reads everything from the
// grid's model and changes nothing in it.
#pragma once

#include "layout/grid_geometry.h"
#include "model/cell_values.h"
#include "osl/gdi/gdi_defs.h"

class Ze_Grid;
class Ze_GridWin32;
class Ze_Dataset;

class Ze_GridPainter {
public:
    Ze_GridPainter(Ze_GridWin32& window, osl::HDC hdc);
    ~Ze_GridPainter();
    Ze_GridPainter(const Ze_GridPainter&) = delete;
    Ze_GridPainter& operator=(const Ze_GridPainter&) = delete;

    void Paint(int head, int summary, int firstRowOffset, int rowsToPaint, int cell);

private:
    // What PaintBand paints one row of a band with.
    struct BandStyle {
        int isBody = 0;
        int selected = 0;
        int isCurrentRow = 0;
        int cellSelectMode = 0;
        int currentCell = -1;
        int cellFilter = -1;
        int lineStyle = 0;
        osl::COLORREF bkDefault = 0;
        osl::COLORREF fgDefault = 0;
    };
    // A cell (or sub-cell) as PaintCell draws it.
    struct CellJob {
        const Ze_GridCell* cell = nullptr;
        osl::RECT visible{};
        osl::RECT whole{};
        int isBody = 0;
        int selected = 0;
        int row = 0;
        osl::COLORREF bk = 0;
        osl::COLORREF fg = 0;
    };

    void PaintBands(int head, int summary, int firstRowOffset, int rowsToPaint, int cell);
    void PaintSummary();
    void PaintBody(int firstRowOffset, int rowsToPaint, int cell);
    void PaintNoData();
    void PaintBand(int row, const Ze_GridCellList& cells, const BandStyle& style);
    void PaintBandCell(int row, int index, const Ze_GridCell& cell, const BandStyle& style);
    void PaintCell(const CellJob& job);
    void PaintContent(const CellJob& job, int kind, const osl::RECT& content, int align);
    void PaintCheckBox(const osl::RECT& content, int checked);
    void PaintBitmap(const Ze_WString& name, const osl::RECT& area);
    void DrawCellText(const osl::RECT& whole, const osl::RECT& clip, int align, const Ze_WString& text);
    void DrawTextLine(const osl::RECT& whole, const osl::RECT& clip, int align, int top, const Ze_WString& line);
    void DrawCellLines(const osl::RECT& rect, int lineStyle, int isBody, int row, const Ze_GridCell& cell);
    void DrawFocus(const osl::RECT& rect);
    void Fill(const osl::RECT& rect, osl::COLORREF color);
    // The colour of a cell attribute in the row, or fallback when not set.
    osl::COLORREF CellColor(int row, int color, const Ze_Expr& expr, osl::COLORREF fallback) const;

    Ze_GridWin32& m_window;
    Ze_Grid& m_grid;
    osl::HDC m_hdc;
    Ze_GridGeometry m_geometry;
    Ze_GridRowSource m_source;
    osl::HGDIOBJ m_oldFont = nullptr;
    osl::HFONT m_gridFont = nullptr;
    osl::HPEN m_linePen = nullptr;
    int m_lineHeight = 0;
    int m_rowCount = 0;
    int m_focus = 0;
    osl::COLORREF m_background = 0;
    osl::COLORREF m_foreground = 0;
    osl::COLORREF m_lineColor = 0;
};

// A colour of the grid, or the system colour of its role when not set.
osl::COLORREF ZeGridRoleColor(int color, int systemIndex);
