// Per-row cell values: a short-lived expression context per evaluation,
// over the form context and the bound dataset.
#include "model/cell_values.h"

#include "model/cell_attr.h"
#include "ze_context.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"
#include "ze_exprcontext.h"
#include "ze_helper_block.h"
#include "ze_text.h"

namespace {

// Works out what a cell shows in a given row, from its fixed text, a dataset column or an
// expression. ContentValue fetches the raw value, the getters turn it into text, number or
// integer, and ZeGridDisplayText picks the getter and formatting by display kind. Attributes such
// as colour, alignment and cursor return their stored code unless it marks an expression, which
// then runs through ZeGridEval. Failed evaluations and empty values end in each getter's fallback,
// so callers need no error path.
bool IsNothing(const Ze_Variant& value) {
    if (value.vt == ZE_VT_EMPTY || value.vt == ZE_VT_NULL)
        return true;
    return value.vt == ZE_VT_STRING && value.ToString().IsEmpty();
}

// The content of the cell in row as a value (empty when it has none).
Ze_Variant ContentValue(int contentKind, const Ze_GridRowSource& source, int row, const Ze_GridCell& cell) {
    // Fixed text is not handled here: callers deal with ZE_GRID_CONTENT_TEXT themselves, and that
    // kind would come back empty. A failed evaluation, a missing dataset and an unknown column
    // leave the value empty as well.
    Ze_Variant value;
    if (contentKind == ZE_GRID_CONTENT_EXPR) {
        (void)ZeGridEval(source, cell.expr, row, value);
    } else if (contentKind == ZE_GRID_CONTENT_COLUMN && source.dataset != nullptr) {
        if (const Ze_Variant* column = source.dataset->GetColumn(row, cell.colid))
            value = *column;
    }
    return value;
}

// Whole words in any case; the fallback is returned for an expression result that is no known
// keyword.
int KeywordOf(const Ze_WString& text, std::initializer_list<std::pair<const char16_t*, int>> words, int otherwise) {
    for (const auto& [word, code] : words)
        if (ze_stricmpW(text, word) == 0)
            return code;
    return otherwise;
}

}  // namespace

int Ze_GridRowSource::RowCount() const {
    return dataset != nullptr ? dataset->GetRowCount() : 0;
}

// Builds a fresh context for each call, so no row position carries over from one cell to the next.
// The row asked for is passed beside the dataset's current row, so painting a row does not need to
// move the dataset. Callers treat a negative code as failure.
int ZeGridEval(const Ze_GridRowSource& source, const Ze_Expr& expr, int row, Ze_Variant& out) {
    Ze_ExprContext context(source.context, source.context != nullptr ? source.context->GetScript() : nullptr,
                           source.dataset, nullptr, nullptr);
    context.SetRowPosition(source.currentRow, row, 0, -1);
    // Evaluation parses on first use and caches the parse in the
    // expression: the cell stays the same attribute for its readers.
    return Ze_Context::EvaluateWithin(source.context, context, const_cast<Ze_Expr&>(expr), out).GetLastCode();
}

Ze_GridCellText ZeGridCellText(int contentKind, const Ze_GridRowSource& source, int row, const Ze_GridCell& cell) {
    Ze_GridCellText result;
    if (contentKind == ZE_GRID_CONTENT_NONE) {
        // With no kind given, the first filled field decides, in the order expression, column,
        // text.
        if (!cell.expr.GetExpr().IsEmpty())
            contentKind = ZE_GRID_CONTENT_EXPR;
        else if (!cell.colid.IsEmpty())
            contentKind = ZE_GRID_CONTENT_COLUMN;
        else if (!cell.text.IsEmpty())
            contentKind = ZE_GRID_CONTENT_TEXT;
        else
            return result;
    }
    if (contentKind == ZE_GRID_CONTENT_TEXT) {
        // Fixed text counts as a value even when it is empty, unlike an empty string from a column
        // or an expression, which stays null.
        result.isNull = false;
        result.text = cell.text;
        return result;
    }
    if (contentKind != ZE_GRID_CONTENT_EXPR && contentKind != ZE_GRID_CONTENT_COLUMN)
        return result;
    const Ze_Variant value = ContentValue(contentKind, source, row, cell);
    if (IsNothing(value))
        return result;
    result.isNull = false;
    result.text = value.ToString();
    return result;
}

// Does not guess a missing kind as ZeGridCellText does: ZE_GRID_CONTENT_NONE gives a null number.
// Empty fixed text is null here too, because it passes through IsNothing.
Ze_GridCellNumber ZeGridCellNumber(int contentKind, const Ze_GridRowSource& source, int row, const Ze_GridCell& cell) {
    Ze_GridCellNumber result;
    Ze_Variant value;
    if (contentKind == ZE_GRID_CONTENT_TEXT)
        value = Ze_Variant(cell.text);
    else
        value = ContentValue(contentKind, source, row, cell);
    if (IsNothing(value))
        return result;
    result.isNull = false;
    result.value = value.ToDouble();
    return result;
}

// Empty content of each kind gives 0, so an unset check cell reads as unchecked.
int ZeGridCellInt(const Ze_GridRowSource& source, int row, const Ze_GridCell& cell) {
    if (cell.contentKind == ZE_GRID_CONTENT_TEXT)
        return cell.text.IsEmpty() ? 0 : cell.text.ToInteger();
    const Ze_Variant value = ContentValue(cell.contentKind, source, row, cell);
    return IsNothing(value) ? 0 : value.ToInteger();
}

// Reads the cell's column whatever its contentKind says, because a combo translates a column
// value.
Ze_WString ZeGridComboText(const Ze_GridRowSource& source, int row, const Ze_GridCell& cell) {
    const Ze_Variant value = ContentValue(ZE_GRID_CONTENT_COLUMN, source, row, cell);
    if (IsNothing(value))
        return {};
    const Ze_WString key = value.ToString();
    const Ze_GridCellEdit& edit = cell.edit;
    // Without both a code and a text column there is nothing to translate, so the raw value is
    // shown.
    if (edit.comboCol.IsEmpty() || edit.comboText.IsEmpty())
        return key;
    Ze_DatasetComp* lookup = source.context != nullptr ? source.context->GetDatasetComp(edit.comboDataset) : nullptr;
    const Ze_Dataset* rows = lookup != nullptr ? lookup->GetDataset() : nullptr;
    // Once a lookup is set up, a missing dataset or an unmatched key shows nothing rather than the
    // raw key.
    if (rows == nullptr)
        return {};
    const Ze_Variant* text = rows->LookupDataText(edit.comboCol, key, edit.comboText);
    return text != nullptr && !IsNothing(*text) ? text->ToString() : Ze_WString();
}

// Rows past the end get no colour without an evaluation. The head and summary rows, -1 and -2,
// pass this test, so their expressions do run, even with no dataset.
int ZeGridEvalColor(const Ze_GridRowSource& source, int row, const Ze_Expr& expr) {
    if (row >= source.RowCount())
        return ze_GridNoColor;
    Ze_Variant value;
    if (ZeGridEval(source, expr, row, value) < 0 || IsNothing(value))
        return ze_GridNoColor;
    // A number is taken as the colour itself; other results are parsed as a colour text.
    if (value.vt == ZE_VT_INTEGER || value.vt == ZE_VT_DECIMAL)
        return value.ToInteger();
    return static_cast<int>(ZeStringToColor(value.ToString()));
}

int ZeGridColor(const Ze_GridRowSource& source, int row, int color, const Ze_Expr& expr) {
    return color == ze_GridColorExpr ? ZeGridEvalColor(source, row, expr) : color;
}

int ZeGridCellAlign(const Ze_GridRowSource& source, const Ze_GridCell& cell, int row) {
    if (cell.align != ze_GridByExpr)
        return cell.align;
    Ze_Variant value;
    // A failed or empty result gives -1, while a word other than the three gives ze_GridByExpr.
    // Callers must accept both as no alignment given.
    if (ZeGridEval(source, cell.alignExpr, row, value) < 0 || IsNothing(value))
        return -1;
    return KeywordOf(value.ToString(),
                     {{u"left", ze_GridAlignLeft}, {u"right", ze_GridAlignRight}, {u"center", ze_GridAlignCenter}},
                     ze_GridByExpr);
}

int ZeGridDisplayKind(const Ze_GridRowSource& source, const Ze_GridCell& cell, int row) {
    if (cell.display.kind != ZE_GRID_DISPLAY_EXPR)
        return cell.display.kind;
    Ze_Variant value;
    if (ZeGridEval(source, cell.display.kindExpr, row, value) < 0)
        return ZE_GRID_DISPLAY_NONE;
    // Keep in step with kDisplayWords in cell_attr.cpp; a word missing here works as a plain
    // attribute but not as an expression result.
    return KeywordOf(value.ToString(),
                     {{u"number", ZE_GRID_DISPLAY_NUMBER},
                      {u"text", ZE_GRID_DISPLAY_TEXT},
                      {u"checkbox", ZE_GRID_DISPLAY_CHECKBOX},
                      {u"combo", ZE_GRID_DISPLAY_COMBO},
                      {u"image", ZE_GRID_DISPLAY_IMAGE},
                      {u"NULL", ZE_GRID_DISPLAY_NULL}},
                     ZE_GRID_DISPLAY_NONE);
}

int ZeGridCellCursor(const Ze_GridRowSource& source, const Ze_GridCell& cell, int row) {
    if (cell.cursor != ze_GridByExpr)
        return cell.cursor;
    // As for colours, rows past the end are not evaluated, while head and summary rows are. The
    // result 0 is the code that reads as "arrow".
    if (row >= source.RowCount())
        return 0;
    Ze_Variant value;
    if (ZeGridEval(source, cell.cursorExpr, row, value) < 0)
        return 0;
    return KeywordOf(
        value.ToString(),
        {{u"cross", 1}, {u"hand", 2}, {u"help", 3}, {u"no", 4}, {u"uparrow", 5}, {u"ibeam", 6}, {u"wait", 7}}, 0);
}

int ZeGridCellEditKind(const Ze_GridRowSource& source, const Ze_GridCell& cell, int row) {
    if (cell.edit.kind != ze_GridEditExpr)
        return cell.edit.kind;
    Ze_Variant value;
    // Only a text result is looked up, so an expression yielding the number 2 does not select the
    // integer kind; it has to yield "integer".
    if (ZeGridEval(source, cell.edit.kindExpr, row, value) < 0 || value.vt != ZE_VT_STRING)
        return 0;
    return ZeGridEditKindOf(value.ToString());
}

// Zero padding decides what a null shows: with mask "$#,##0.00" it is formatted as 0.0 with two
// decimals behind "$", and with "$#,###" nothing is drawn, not even the prefix.
Ze_WString ZeGridNumberText(const Ze_GridCellDisplay& display, const Ze_GridCellNumber& number) {
    if (number.isNull && display.zeroPad == 0)
        return {};
    Ze_WString digits;
    (void)digits.NumFormat(number.isNull ? 0.0 : number.value, 0, display.decimals);
    Ze_WString text = display.prefix;
    text += digits;
    text += display.suffix;
    return text;
}

// A null is returned unmasked, so the mask's fixed characters do not appear in an empty cell.
Ze_WString ZeGridMaskedText(const Ze_WString& mask, const Ze_GridCellText& text) {
    if (text.isNull || mask.IsEmpty())
        return text.text;
    Ze_WString masked;
    (void)masked.MaskStr(text.text, mask);
    return masked;
}

Ze_WString ZeGridDisplayText(const Ze_GridRowSource& source, const Ze_GridCell& cell, int row) {
    switch (ZeGridDisplayKind(source, cell, row)) {
    case ZE_GRID_DISPLAY_NUMBER:
        return ZeGridNumberText(cell.display, ZeGridCellNumber(cell.contentKind, source, row, cell));
    case ZE_GRID_DISPLAY_TEXT:
        return ZeGridMaskedText(cell.display.mask, ZeGridCellText(cell.contentKind, source, row, cell));
    case ZE_GRID_DISPLAY_COMBO: {
        Ze_GridCellText combo;
        combo.text = ZeGridComboText(source, row, cell);
        // A failed lookup is only visible as empty text, so it is marked null here to keep the
        // mask off it.
        combo.isNull = combo.text.IsEmpty();
        return ZeGridMaskedText(cell.display.mask, combo);
    }
    case ZE_GRID_DISPLAY_IMAGE: return ZeGridCellText(cell.contentKind, source, row, cell).text;
    // Checkbox, null and unknown kinds have no text to draw.
    default: return {};
    }
}
