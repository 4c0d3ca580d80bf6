// Cell attributes by name: the keyword tables, the "expr:" prefix, colour,
// content, coded, font, mask, edit, input-method and combo attributes.
#include "model/cell_attr.h"

#include <span>

#include "ze_helper_block.h"
#include "ze_text.h"

namespace {

// Writes and reads cell attributes by name, turning text into the codes, flags and expressions a
// Ze_GridCell stores, and back again. ZeGridSetCellAttr finds the attribute by name and hands the
// value to a small setter, whose 1 or 0 tells whether the grid must be laid out and repainted. A
// colour or keyword attribute given as "expr:..." keeps a special code in its field and the
// expression beside it; ZeGridGetCellAttr recognises that code and puts the prefix back. The
// keyword tables serve both directions, so a word added to one can be written and read at once.
struct Keyword {
    const char16_t* word;
    int code;
};

// clang-format off
constexpr Keyword kAlignWords[] = {{u"left", ze_GridAlignLeft}, {u"center", ze_GridAlignCenter},
                                   {u"right", ze_GridAlignRight}};
// ZeGridCellCursor in cell_values.cpp repeats these words and codes for expression results, so
// change both together. An unlisted word such as "arrow" is stored as 0, and 0 reads back as
// "arrow".
constexpr Keyword kCursorWords[] = {{u"cross", 1}, {u"hand", 2}, {u"help", 3}, {u"no", 4},
                                    {u"uparrow", 5}, {u"ibeam", 6}, {u"wait", 7}};
// ZeGridDisplayKind in cell_values.cpp holds the same words for expression results; a new kind has
// to be added there too.
constexpr Keyword kDisplayWords[] = {{u"number", ZE_GRID_DISPLAY_NUMBER}, {u"text", ZE_GRID_DISPLAY_TEXT},
                                     {u"checkbox", ZE_GRID_DISPLAY_CHECKBOX}, {u"combo", ZE_GRID_DISPLAY_COMBO},
                                     {u"image", ZE_GRID_DISPLAY_IMAGE}, {u"NULL", ZE_GRID_DISPLAY_NULL}};
// Codes are matched whole, not bit by bit, although some are sums: alpha 96 is upper 32 plus lower
// 64, and alnum 112 adds numchar 16. The combined entries are what lets 96 read back as "alpha".
constexpr Keyword kEditWords[] = {{u"normal", 1}, {u"integer", 2}, {u"number", 4}, {u"numchar", 16},
                                  {u"alpha", 96}, {u"upper", 32}, {u"lower", 64}, {u"alnum", 112},
                                  {u"uppernum", 48}, {u"lowernum", 80}, {u"combo", 256}, {u"date", 128},
                                  {u"checkbox", ze_GridEditCheckbox}, {u"expand", 768},
                                  {u"maskinteger", 18}, {u"masknumber", 20}};
// clang-format on

constexpr char16_t kExprPrefix[] = u"expr:";
// Must equal the length of kExprPrefix without its terminator, since ZeGridSplitExpr both compares
// and cuts by this count.
constexpr int kExprPrefixLength = 5;

// Compares whole words in any case. The setters pass 0 as the fallback, so an unknown keyword is
// stored as 0 rather than refused.
int Lookup(std::span<const Keyword> words, const Ze_WString& text, int otherwise) {
    for (const Keyword& k : words)
        if (ze_stricmpW(k.word, text) == 0)
            return k.code;
    return otherwise;
}

// The reverse of Lookup. If two words shared a code, the earlier one in the table would be read
// back.
const char16_t* WordOf(std::span<const Keyword> words, int code, const char16_t* otherwise) {
    for (const Keyword& k : words)
        if (k.code == code)
            return k.word;
    return otherwise;
}

bool SameText(const Ze_WString& a, const Ze_WString& b) {
    return ze_stricmpW(a, b) == 0;
}

// Answers whether the value differs from the old one, which must be tested before the field is
// overwritten.
int SetInt(int& field, int value) {
    const int changed = field != value ? 1 : 0;
    field = value;
    return changed;
}

// An expression text for an attribute whose code says "by expression".
int SetExprCode(int& code, Ze_Expr& expr, int exprCode, const Ze_WString& rest) {
    // Both must match: an equal expression text left beside a plain code is not in force, so
    // putting it in force again is a change.
    if (code == exprCode && SameText(expr.GetExpr(), rest))
        return 0;
    code = exprCode;
    expr.SetExpr(rest);
    return 1;
}

// A keyword attribute that may instead be an expression.
int SetCoded(int& code, Ze_Expr& expr, const Ze_WString& text, int exprCode, std::span<const Keyword> words) {
    Ze_WString rest;
    if (ZeGridSplitExpr(text, rest))
        return SetExprCode(code, expr, exprCode, rest);
    // A plain keyword ends expression mode, so the old expression is cleared and cannot linger
    // beside the new code.
    const int changed = SetInt(code, Lookup(words, text, 0));
    expr.Clear();
    return changed;
}

// An integer is stored as it is, without going through text; other values are parsed as an
// expression or a colour text. With clearExpr false the old expression stays stored, but
// ColorValue ignores it unless the colour is ze_GridColorExpr.
int SetColor(int& color, Ze_Expr& expr, const Ze_Variant& value, bool clearExpr) {
    if (value.vt == ZE_VT_INTEGER)
        return SetInt(color, value.ToInteger());
    const Ze_WString text = value.ToString();
    Ze_WString rest;
    if (ZeGridSplitExpr(text, rest))
        return SetExprCode(color, expr, ze_GridColorExpr, rest);
    const int changed =
        SetInt(color, static_cast<int>(ZeStringToColor(text.IsEmpty() ? nullptr : static_cast<const char16_t*>(text))));
    if (clearExpr)
        expr.Clear();
    return changed;
}

// Only a font the cell made itself goes back to the releaser; any other handle is just forgotten.
// Resetting both fields keeps a released handle from being used or released twice.
void DropFont(Ze_GridCellDisplay& display, Ze_GridFontReleaser* fonts) {
    if (display.fontMade != 0 && display.fontHandle != nullptr && fonts != nullptr)
        fonts->ReleaseFont(display.fontHandle);
    display.fontHandle = nullptr;
    display.fontMade = 0;
}

// Unlike colours and keywords, a font marks its expression form with the flag fontIsExpr, not with
// a special code.
int SetFont(Ze_GridCellDisplay& display, const Ze_WString& text, Ze_GridFontReleaser* fonts) {
    Ze_WString rest;
    if (ZeGridSplitExpr(text, rest)) {
        if (display.fontIsExpr != 0 && SameText(display.fontExpr.GetExpr(), rest))
            return 0;
        // The handle was made for the earlier font, so it has to go before the new expression
        // takes over.
        DropFont(display, fonts);
        display.fontIsExpr = 1;
        display.fontExpr.SetExpr(rest);
        return 1;
    }
    // Leaving expression mode counts as a change even when the plain font text equals the one
    // already stored.
    int changed = display.fontIsExpr;
    display.fontIsExpr = 0;
    if (!SameText(text, display.font.GetStr())) {
        DropFont(display, fonts);
        int fontChanged = 0;
        (void)display.font.SetStr(text, fontChanged);
        changed = 1;
    }
    return changed;
}

// Builds a mode from a comma-separated list: "native,full" gives 1 | 8 = 9. Empty text and "NONE"
// give -1, meaning no mode, while unknown words add nothing and so leave 0, the same as English.
int ImeModeOf(const Ze_WString& text) {
    if (text.IsEmpty() || SameText(text, u"NONE"))
        return -1;
    if (SameText(text, u"eng") || SameText(text, u"english"))
        return 0;
    int mode = 0;
    const int length = text.GetLength();
    int start = 0;
    // The bound is inclusive so that the last item, which has no comma after it, is handled; start
    // then becomes length + 1 and ends the loop. A trailing comma only yields an empty item that
    // matches nothing.
    while (start <= length) {
        int end = text.Find(u',', start);
        if (end < 0)
            end = length;
        Ze_WString item = text.Mid(start, end - start);
        item.Trim();
        start = end + 1;
        // These five words share one bit, so "hangul" or "japanese" reads back as "native".
        for (const char16_t* native : {u"native", u"hangul", u"hanguel", u"chinese", u"japanese"})
            if (SameText(item, native))
                mode |= 1;
        // Inside a list, "english" wipes the bits gathered so far, so order counts:
        // "native,english,full" ends as 8, not 9.
        if (SameText(item, u"katakana"))
            mode |= 2;
        else if (SameText(item, u"full"))
            mode |= 8;
        else if (SameText(item, u"english"))
            mode = 0;
    }
    return mode;
}

// Reverses ImeModeOf by listing the word of each set bit: 9 becomes "native,full".
Ze_WString ImeModeText(int mode) {
    // No mode set reads as no text, which sets no mode when written back.
    if (mode < 0)
        return Ze_WString();
    Ze_WString text;
    const Keyword bits[] = {{u"native", 1}, {u"katakana", 2}, {u"full", 8}};
    for (const Keyword& bit : bits) {
        if ((mode & bit.code) == 0)
            continue;
        if (!text.IsEmpty())
            text += u",";
        text += bit.word;
    }
    // Mode 0 has no bits and would give empty text, which would be written back as -1; "English"
    // brings it back as 0.
    return text.IsEmpty() ? Ze_WString(u"English") : text;
}

// Compares with ze_strcmpW where SameText uses ze_stricmpW, so a change of case alone is stored
// and reported.
int SetText(Ze_WString& field, const Ze_WString& value) {
    if (ze_strcmpW(field, value) == 0)
        return 0;
    field = value;
    return 1;
}

// Restores the form ZeGridSplitExpr takes apart, so that a value read from one cell can be written
// to another.
Ze_WString WithPrefix(const Ze_Expr& expr) {
    Ze_WString text(kExprPrefix);
    text += expr.GetExpr();
    return text;
}

Ze_Variant ColorValue(int color, const Ze_Expr& expr) {
    return color == ze_GridColorExpr ? Ze_Variant(WithPrefix(expr)) : Ze_Variant(color);
}

// The fallback word covers codes missing from the table, such as 0 for a cursor, which reads as
// "arrow".
Ze_Variant CodedValue(int code, int exprCode, const Ze_Expr& expr, std::span<const Keyword> words,
                      const char16_t* otherwise) {
    if (code == exprCode)
        return Ze_Variant(WithPrefix(expr));
    return Ze_Variant(WordOf(words, code, otherwise));
}

// Text, expression and column id are stored side by side, and contentKind says which one is in
// force. An expression outranks the others: after expr "a+b", writing text "x" stores "x" but
// leaves the kind at ZE_GRID_CONTENT_EXPR. Writing "expr" takes over from either of the others.
int SetContent(Ze_GridCell& cell, const char16_t* name, const Ze_WString& text) {
    if (ze_stricmpW(name, u"text") == 0 || ze_stricmpW(name, u"value") == 0) {
        if (cell.contentKind == ZE_GRID_CONTENT_TEXT && SameText(cell.text, text))
            return 0;
        cell.text = text;
        if (cell.contentKind != ZE_GRID_CONTENT_EXPR)
            cell.contentKind = ZE_GRID_CONTENT_TEXT;
        return 1;
    }
    if (ze_stricmpW(name, u"expr") == 0) {
        if (cell.contentKind == ZE_GRID_CONTENT_EXPR && SameText(cell.expr.GetExpr(), text))
            return 0;
        cell.expr.SetExpr(text);
        cell.contentKind = ZE_GRID_CONTENT_EXPR;
        return 1;
    }
    // What is left here is "colid", the last of the four names ZeGridSetCellAttr sends to this
    // method.
    if (cell.contentKind == ZE_GRID_CONTENT_COLUMN && SameText(cell.colid, text))
        return 0;
    cell.colid = text;
    if (cell.contentKind != ZE_GRID_CONTENT_EXPR)
        cell.contentKind = ZE_GRID_CONTENT_COLUMN;
    return 1;
}

int SetCombo(Ze_GridCellEdit& edit, const char16_t* name, const Ze_WString& text) {
    if (ze_stricmpW(name, u"combodataset") == 0)
        return SetText(edit.comboDataset, text);
    if (ze_stricmpW(name, u"combotext") == 0)
        return SetText(edit.comboText, text);
    if (ze_stricmpW(name, u"combofilter") == 0)
        return SetText(edit.comboFilter, text);
    if (ze_stricmpW(name, u"comboseltext") == 0)
        return SetText(edit.comboSelText, text);
    // combocol / combodata: a text column that followed the code column
    // keeps following it.
    if (SameText(edit.comboText, edit.comboCol))
        edit.comboText = text;
    // The comparison above must come before this write, while comboCol still holds the old name.
    // With both empty, combocol "code" sets both to "code"; once combotext is "name", a later
    // combocol "id" leaves it alone.
    return SetText(edit.comboCol, text);
}

bool IsOneOf(const char16_t* name, std::initializer_list<const char16_t*> names) {
    for (const char16_t* n : names)
        if (ze_stricmpW(name, n) == 0)
            return true;
    return false;
}

// Returns the field itself so that the setter and the getter share one name table; null means the
// name is not a placement attribute.
int* PlacementField(Ze_GridCell& cell, const char16_t* name) {
    if (ze_stricmpW(name, u"col") == 0)
        return &cell.col;
    if (ze_stricmpW(name, u"colspan") == 0)
        return &cell.colspan;
    if (ze_stricmpW(name, u"row") == 0)
        return &cell.row;
    if (ze_stricmpW(name, u"rowspan") == 0)
        return &cell.rowspan;
    if (ze_stricmpW(name, u"suppress") == 0)
        return &cell.suppress;
    return nullptr;
}

}  // namespace

// The length is tested first, so a shorter text is never compared or cut. "EXPR:a+b" gives "a+b",
// and a bare "expr:" succeeds with an empty rest. Leading blanks are not skipped, and rest is left
// untouched on false.
bool ZeGridSplitExpr(const Ze_WString& text, Ze_WString& rest) {
    if (text.GetLength() < kExprPrefixLength || ze_strnicmpW(text, kExprPrefix, kExprPrefixLength) != 0)
        return false;
    rest = text.Mid(kExprPrefixLength);
    return true;
}

int ZeGridEditKindOf(const Ze_WString& keyword) {
    return Lookup(kEditWords, keyword, 0);
}

const char16_t* ZeGridEditKeyword(int kind) {
    return WordOf(kEditWords, kind, u"NONE");
}

// The first '#' makes a number mask, and the run of '#', '0', ',' and '.' from there on is its
// number part. "$#,##0.00 ea" gives prefix "$", thousands 1, zeroPad 1, decimals 2 and suffix "
// ea".
int ZeGridSetMask(Ze_GridCellDisplay& display, const Ze_WString& mask) {
    if (SameText(mask, display.mask))
        return 0;
    // Checkbox and image cells refuse a mask: it is not even stored, and the write reports no
    // change.
    if (display.kind == ZE_GRID_DISPLAY_CHECKBOX || display.kind == ZE_GRID_DISPLAY_IMAGE)
        return 0;
    display.mask = mask;
    if (mask.IsEmpty())
        return 1;
    // Reset before the scan, which only adds to these fields; otherwise the decimals of an earlier
    // mask would be counted in.
    display.decimals = 0;
    display.thousands = 0;
    display.zeroPad = 0;
    const int hash = mask.Find(u'#', 0);
    if (hash < 0) {
        // Without '#', an '@' marks a text mask. Here and below, only a cell with no display kind
        // gets one from its mask; a kind already chosen stays.
        if (mask.Find(u'@', 0) >= 0 && display.kind == ZE_GRID_DISPLAY_NONE)
            display.kind = ZE_GRID_DISPLAY_TEXT;
        return 1;
    }
    if (display.kind == ZE_GRID_DISPLAY_NONE)
        display.kind = ZE_GRID_DISPLAY_NUMBER;
    display.prefix = mask.Left(hash);
    const char16_t* units = mask;
    const int length = mask.GetLength();
    bool fraction = false;
    int i = hash;
    for (; i < length; ++i) {
        const char16_t c = units[i];
        if (c == u'.') {
            fraction = true;
        } else if (c == u'#' || c == u'0') {
            // Digits count as decimals only after the point, whether '#' or '0', while a single
            // '0' on either side of it turns zero padding on.
            display.decimals += fraction ? 1 : 0;
            display.zeroPad |= c == u'0' ? 1 : 0;
        } else if (c == u',') {
            display.thousands = 1;
        } else {
            // The first other character ends the number part, and i then marks where the suffix
            // begins, even if more '#' follow.
            break;
        }
    }
    display.suffix = mask.Mid(i);
    return 1;
}

int ZeGridSetCellAttr(Ze_GridCell* cell, const char16_t* name, const Ze_Variant* value, Ze_GridFontReleaser* fonts) {
    if (cell == nullptr || value == nullptr || name == nullptr || name[0] == 0)
        return 0;
    // Placement and colours are handled before the value is turned into text, because they use the
    // integer in the variant directly.
    if (int* field = PlacementField(*cell, name))
        return SetInt(*field, value->ToInteger());
    if (ze_stricmpW(name, u"bkcolor") == 0) {
        const int changed = SetColor(cell->bkcolor, cell->bkcolorExpr, *value, true);
        // A second colour not yet set takes over the first. The expression is copied with the
        // code, since ze_GridColorExpr without its expression would have nothing to evaluate.
        if (cell->bkcolor2 == ze_GridNoColor) {
            cell->bkcolor2 = cell->bkcolor;
            cell->bkcolor2Expr = cell->bkcolorExpr;
        }
        return changed;
    }
    if (ze_stricmpW(name, u"bkcolor2") == 0)
        return SetColor(cell->bkcolor2, cell->bkcolor2Expr, *value, true);
    if (ze_stricmpW(name, u"color") == 0)
        return SetColor(cell->color, cell->colorExpr, *value, false);
    const Ze_WString text = value->ToString();
    if (IsOneOf(name, {u"text", u"value", u"expr", u"colid"}))
        return SetContent(*cell, name, text);
    if (ze_stricmpW(name, u"align") == 0)
        return SetCoded(cell->align, cell->alignExpr, text, ze_GridByExpr, kAlignWords);
    if (ze_stricmpW(name, u"cursor") == 0) {
        (void)SetCoded(cell->cursor, cell->cursorExpr, text, ze_GridByExpr, kCursorWords);
        // The new cursor is stored, but it needs neither layout nor repaint, so 0 is answered
        // whatever changed. "limit" and "useime" below do the same.
        return 0;
    }
    if (ze_stricmpW(name, u"display") == 0)
        return SetCoded(cell->display.kind, cell->display.kindExpr, text, ZE_GRID_DISPLAY_EXPR, kDisplayWords);
    if (ze_stricmpW(name, u"font") == 0)
        return SetFont(cell->display, text, fonts);
    if (ze_stricmpW(name, u"mask") == 0)
        return ZeGridSetMask(cell->display, text);
    if (ze_stricmpW(name, u"edit") == 0)
        return SetCoded(cell->edit.kind, cell->edit.kindExpr, text, ze_GridEditExpr, kEditWords);
    if (ze_stricmpW(name, u"limit") == 0) {
        cell->edit.limit = value->ToInteger();
        return 0;
    }
    if (ze_stricmpW(name, u"useime") == 0) {
        cell->edit.useIme = value->ToInteger();
        return 0;
    }
    if (ze_stricmpW(name, u"imemode") == 0)
        return SetInt(cell->edit.imeMode, ImeModeOf(text));
    if (IsOneOf(name, {u"combodataset", u"combotext", u"combofilter", u"comboseltext", u"combocol", u"combodata"}))
        return SetCombo(cell->edit, name, text);
    return 0;
}

int ZeGridGetCellAttr(const Ze_GridCell& cell, const char16_t* name, Ze_Variant& out) {
    if (name == nullptr || name[0] == 0)
        return 0;
    // PlacementField hands out a writable pointer; the cast is sound only as long as this method
    // does nothing but read through it.
    auto& mutableCell = const_cast<Ze_GridCell&>(cell);
    if (int* field = PlacementField(mutableCell, name)) {
        out = Ze_Variant(*field);
        return 1;
    }
    if (ze_stricmpW(name, u"bkcolor") == 0)
        out = ColorValue(cell.bkcolor, cell.bkcolorExpr);
    else if (ze_stricmpW(name, u"bkcolor2") == 0)
        out = ColorValue(cell.bkcolor2, cell.bkcolor2Expr);
    else if (ze_stricmpW(name, u"color") == 0)
        out = ColorValue(cell.color, cell.colorExpr);
    else if (IsOneOf(name, {u"text", u"value"}))
        out = Ze_Variant(cell.text);
    else if (ze_stricmpW(name, u"expr") == 0)
        out = Ze_Variant(cell.expr.GetExpr());
    else if (ze_stricmpW(name, u"colid") == 0)
        out = Ze_Variant(cell.colid);
    else if (ze_stricmpW(name, u"align") == 0)
        out = CodedValue(cell.align, ze_GridByExpr, cell.alignExpr, kAlignWords, u"");
    else if (ze_stricmpW(name, u"cursor") == 0)
        out = CodedValue(cell.cursor, ze_GridByExpr, cell.cursorExpr, kCursorWords, u"arrow");
    else if (ze_stricmpW(name, u"display") == 0)
        out = CodedValue(cell.display.kind, ZE_GRID_DISPLAY_EXPR, cell.display.kindExpr, kDisplayWords, u"normal");
    else if (ze_stricmpW(name, u"font") == 0)
        out = cell.display.fontIsExpr != 0 ? Ze_Variant(WithPrefix(cell.display.fontExpr))
                                           : Ze_Variant(cell.display.font.GetStr());
    else if (ze_stricmpW(name, u"mask") == 0)
        out = Ze_Variant(cell.display.mask);
    else if (ze_stricmpW(name, u"edit") == 0)
        out = CodedValue(cell.edit.kind, ze_GridEditExpr, cell.edit.kindExpr, kEditWords, u"NONE");
    else if (ze_stricmpW(name, u"imemode") == 0)
        out = Ze_Variant(ImeModeText(cell.edit.imeMode));
    else if (ze_stricmpW(name, u"combodataset") == 0)
        out = Ze_Variant(cell.edit.comboDataset);
    else if (IsOneOf(name, {u"combocol", u"combodata"}))
        out = Ze_Variant(cell.edit.comboCol);
    else if (ze_stricmpW(name, u"combotext") == 0)
        out = Ze_Variant(cell.edit.comboText);
    else if (ze_stricmpW(name, u"combofilter") == 0)
        out = Ze_Variant(cell.edit.comboFilter);
    else if (ze_stricmpW(name, u"comboseltext") == 0)
        out = Ze_Variant(cell.edit.comboSelText);
    else
        return 0;
    return 1;
}
