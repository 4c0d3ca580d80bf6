// Ze_GridCell: one cell of a grid band (head, body or summary) with what it
// shows (static text, an expression or a dataset column), how it looks
// (colours, alignment, cursor, font, display kind and number mask) and how
// it is edited. Most attributes may be an expression evaluated per row.
// Ze_GridCellList is a band: its cells and its height in lines. Sub-cells
// of a container cell are a band of their own.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "ze_expr.h"
#include "ze_fontinfo.h"
#include "ze_objlist.h"
#include "ze_string.h"

// What a cell's content is.
enum Ze_GridContentKind : int {
    ZE_GRID_CONTENT_NONE = 0,
    ZE_GRID_CONTENT_TEXT = 1,
    ZE_GRID_CONTENT_EXPR = 2,
    ZE_GRID_CONTENT_COLUMN = 3,
    ZE_GRID_CONTENT_SUBCELLS = 17,
};

// How a cell's value is drawn.
enum Ze_GridDisplayKind : int {
    ZE_GRID_DISPLAY_NONE = 0,
    ZE_GRID_DISPLAY_NUMBER = 1,
    ZE_GRID_DISPLAY_TEXT = 2,
    ZE_GRID_DISPLAY_CHECKBOX = 16,
    ZE_GRID_DISPLAY_COMBO = 17,
    ZE_GRID_DISPLAY_IMAGE = 32,
    ZE_GRID_DISPLAY_EXPR = 48,
    ZE_GRID_DISPLAY_NULL = 153,
};

// Alignment and cursor codes that stand for "given by the expression".
inline constexpr int ze_GridByExpr = 255;
// A colour whose value the attribute's expression gives.
inline constexpr int ze_GridColorExpr = static_cast<int>(0xFF000000);
inline constexpr int ze_GridNoColor = -1;
inline constexpr int ze_GridAlignLeft = 1;
inline constexpr int ze_GridAlignCenter = 2;
inline constexpr int ze_GridAlignRight = 3;
inline constexpr int ze_GridEditCheckbox = 512;
inline constexpr int ze_GridEditExpr = 2048;

// The display part of a cell.
struct Ze_GridCellDisplay {
    Ze_WString mask;
    int kind = ZE_GRID_DISPLAY_TEXT;
    Ze_FontInfo font;
    // The font made from `font` (through the form's font cache); fontMade
    // is 0 until it has been made (null then means none is needed).
    // Kept on read-only cells too: painting makes it on first need.
    mutable osl::HFONT fontHandle = nullptr;
    mutable int fontMade = 0;
    Ze_Expr kindExpr;
    int fontIsExpr = 0;
    Ze_Expr fontExpr;
    int decimals = 0;
    int thousands = 1;
    int zeroPad = 0;
    Ze_WString prefix;
    Ze_WString suffix;
};

// The edit part of a cell.
struct Ze_GridCellEdit {
    int kind = 0;
    int limit = 0;
    // -1 not set; else bits 1 native, 2 katakana, 8 full (0 English).
    int imeMode = -1;
    int useIme = 1;
    // colid names a column of the bound dataset (the layout sets it).
    int columnValid = 0;
    Ze_Expr kindExpr;
    Ze_WString comboDataset;
    Ze_WString comboCol;
    Ze_WString comboText;
    Ze_WString comboFilter;
    Ze_WString comboSelText;
};

struct Ze_GridCell;

class Ze_GridCellHandler : public Ze_ListObjHandler {
public:
    Ze_GridCellHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    // Copies every attribute and shares the sub-cells; the copy's font is
    // made anew and its column check is redone.
    void _AssignItem(void* dst, const void* src) override;
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_GridCellList : public Ze_ObjList {
public:
    Ze_GridCellList();
    Ze_GridCellList(const Ze_GridCellList& other);
    Ze_GridCellList& operator=(const Ze_GridCellList& other);
    ~Ze_GridCellList();

    const Ze_GridCell* GetItem(int i) const;
    // The cell made private for writing (the band is unshared first).
    Ze_GridCell* GetSafeItem(int i);

    // Appends a copy of cell and raises the line count to its last line;
    // answers the index, -1 when out of memory.
    int AddCell(const Ze_GridCell& cell);
    void RemoveAll();

    // Lines the band takes: the largest row + rowspan of its cells.
    int LineCount() const noexcept { return m_lineCount; }
    int HasFullSuppress() const noexcept { return m_hasFullSuppress; }
    void SetHasFullSuppress(int on) noexcept { m_hasFullSuppress = on; }

private:
    int m_lineCount = 0;
    int m_hasFullSuppress = 0;
};

struct Ze_GridCell {
    int col = -1;
    int colspan = 1;
    int row = 0;
    int rowspan = 1;

    int bkcolor = ze_GridNoColor;
    Ze_Expr bkcolorExpr;
    int bkcolor2 = ze_GridNoColor;
    Ze_Expr bkcolor2Expr;
    int color = ze_GridNoColor;
    Ze_Expr colorExpr;

    int contentKind = ZE_GRID_CONTENT_NONE;
    int align = 0;
    Ze_Expr alignExpr;
    Ze_WString text;
    Ze_Expr expr;
    Ze_WString colid;
    int cursor = 0;
    Ze_Expr cursorExpr;
    int suppress = 0;
    Ze_GridCellDisplay display;
    Ze_GridCellEdit edit;
    Ze_GridCellList subCells;

    // Attributes of other, sub-cells shared; font and column check not.
    void CopyFrom(const Ze_GridCell& other);

    static Ze_GridCellHandler _ZeGridCellHandler;
};

inline const Ze_GridCell* Ze_GridCellList::GetItem(int i) const {
    return static_cast<const Ze_GridCell*>(Ze_ObjList::GetItem(i));
}

inline Ze_GridCell* Ze_GridCellList::GetSafeItem(int i) {
    return static_cast<Ze_GridCell*>(Ze_ObjList::GetSafeItem(i));
}
