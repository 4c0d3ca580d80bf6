// The fonts of cells: a cell's own font made once through the form's font
// cache and kept, or a font given by an expression made for each row; and
// the grid's own font change, which drops the bold head font.
#include "grid/grid.h"
#include "ze_context.h"

osl::HFONT Ze_Grid::GetCellFont(const Ze_GridCell& cell, int row, int& temporary) {
    temporary = 0;
    Ze_Context* context = GetContext();
    if (context == nullptr)
        return nullptr;
    // The grid's font, which a cell font's unset parts take; found only when
    // a font is made, as most paints reuse the cell's font or have none.
    const auto effective = [this] {
        Ze_FontInfo font;
        if (const Ze_FontInfo* own = GetFontInfo())
            font = *own;
        (void)GetRealFontInfo(font);
        return font;
    };
    if (cell.display.fontIsExpr != 0) {
        Ze_Variant value;
        if (ZeGridEval(RowSource(), cell.display.fontExpr, row, value) < 0)
            return nullptr;
        const Ze_WString text = value.ToString();
        if (text.IsEmpty())
            return nullptr;
        Ze_FontInfo font;
        int changed = 0;
        (void)font.SetStr(text, changed);
        const Ze_FontInfo grid = effective();
        font.ChangeSettedValue(&grid);
        const osl::HFONT made = context->CreateFont(font);
        temporary = made != nullptr ? 1 : 0;
        return made;
    }
    if (cell.display.fontMade == 0) {
        cell.display.fontMade = 1;
        cell.display.fontHandle = nullptr;
        if (cell.display.font.IsDefault() == 0) {
            Ze_FontInfo font = cell.display.font;
            const Ze_FontInfo grid = effective();
            font.ChangeSettedValue(&grid);
            cell.display.fontHandle = context->CreateFont(font);
        }
    }
    return cell.display.fontHandle;
}

void Ze_Grid::ReleaseCellFont(osl::HFONT font) {
    ReleaseFont(font);
}

void Ze_Grid::ChangeFont() {
    if (m_window != nullptr)
        m_window->FreeHeadFont();
    Ze_ComponentImpl<Ze_Grid>::ChangeFont();
}
