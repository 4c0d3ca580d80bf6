// Reading and writing the attributes of a grid cell by name, as the format
// reader and the cell property methods do, and the number-format mask.
#pragma once

#include "model/grid_cell.h"
#include "ze_variant.h"

// Gives back a font a cell had made, when an attribute write drops it.
class Ze_GridFontReleaser {
public:
    virtual void ReleaseFont(osl::HFONT font) = 0;

protected:
    ~Ze_GridFontReleaser() = default;
};

// The text after an "expr:" prefix (any case) in `rest`; false when the
// text has no such prefix.
bool ZeGridSplitExpr(const Ze_WString& text, Ze_WString& rest);

// Applies one attribute (name in any case). 1 when the change needs the
// grid to be laid out and repainted, else 0; a null cell, null value or
// empty name and unknown names change nothing. fonts (may be null) takes
// back a font the cell drops.
int ZeGridSetCellAttr(Ze_GridCell* cell, const char16_t* name, const Ze_Variant* value,
                      Ze_GridFontReleaser* fonts = nullptr);

// Writes the attribute's value to out and answers 1, or 0 for a name it
// does not know.
int ZeGridGetCellAttr(const Ze_GridCell& cell, const char16_t* name, Ze_Variant& out);

// Sets the mask and what a number mask says (prefix, decimals, zero
// padding, thousands, suffix); 1 when the mask changed.
int ZeGridSetMask(Ze_GridCellDisplay& display, const Ze_WString& mask);

// The edit kind of a keyword (0 for an unknown one) and back ("NONE").
int ZeGridEditKindOf(const Ze_WString& keyword);
const char16_t* ZeGridEditKeyword(int kind);
