// What cells show per row: masks and number formats, colours, alignment
// and kinds from per-row expressions, and the fallbacks of failed ones.
#include <gtest/gtest.h>

#include <string>

#include "grid_test_support.h"
#include "model/cell_values.h"
#include "ze_dataset.h"

namespace {

using grid_testing::Set;
using grid_testing::Text8;

// Row 0 holds usable values, row 1 an empty colour and amount, row 2 a colour name that does not
// exist and an empty code. Rows from 3 on do not exist, which the tests use for the out-of-range
// fallbacks. Each column is a string, so numbers and colours are parsed from text.
class GridCellValues : public ::testing::Test {
protected:
    void SetUp() override {
        // The columns come first because AddRow writes its values by column name.
        for (const char16_t* column : {u"CLR", u"AMOUNT", u"CODE", u"ALIGNCOL"})
            data.AddColumn(column, ZE_COL_STRING, 20, 0);
        AddRow(u"red", u"1234.5", u"AB123", u"right");
        AddRow(u"", u"", u"AB", u"Center");
        AddRow(u"nocolour", u"7", u"", u"");
        source.dataset = &data;
        source.currentRow = 0;
    }
    void AddRow(const char16_t* clr, const char16_t* amount, const char16_t* code, const char16_t* align) {
        const int row = data.AppendRow(0);
        data.SetColumn(row, u"CLR", Ze_WString(clr));
        data.SetColumn(row, u"AMOUNT", Ze_WString(amount));
        data.SetColumn(row, u"CODE", Ze_WString(code));
        data.SetColumn(row, u"ALIGNCOL", Ze_WString(align));
    }
    std::string Shown(const Ze_GridCell& cell, int row) { return Text8(ZeGridDisplayText(source, cell, row)); }

    // Declared before source, which points to it, so that it is destroyed after it.
    Ze_Dataset data;
    Ze_GridRowSource source;
};

TEST_F(GridCellValues, NumberMaskFormatsValuesAndPadsNulls) {
    Ze_GridCell cell;
    (void)Set(cell, u"display", u"number");
    (void)Set(cell, u"mask", u"EUR #,##0.00");
    (void)Set(cell, u"colid", u"AMOUNT");
    EXPECT_EQ(Shown(cell, 0), "EUR 1,234.50");
    // An empty amount and a row that does not exist both count as null; the 0 in the mask pads
    // them to 0.00 behind the prefix.
    EXPECT_EQ(Shown(cell, 1), "EUR 0.00");
    EXPECT_EQ(Shown(cell, 9), "EUR 0.00");

    Ze_GridCell unpadded;
    (void)Set(unpadded, u"display", u"number");
    (void)Set(unpadded, u"mask", u"#,###.#");
    (void)Set(unpadded, u"colid", u"AMOUNT");
    EXPECT_EQ(Shown(unpadded, 0), "1,234.5");
    // With no 0 in the mask a null shows nothing at all.
    EXPECT_EQ(Shown(unpadded, 1), "");

    Ze_GridCell literal;
    (void)Set(literal, u"display", u"text");
    (void)Set(literal, u"mask", u"EUR #,##0.00");
    (void)Set(literal, u"colid", u"AMOUNT");
    // An explicit text display keeps the mask from being read as a number mask. It has no @ to
    // take a character, so it is shown literally and the amount does not appear.
    EXPECT_EQ(Shown(literal, 0), "EUR #,##0.00");
}

TEST_F(GridCellValues, TextMaskPlacesCharactersAndPadsWithBlanks) {
    Ze_GridCell cell;
    (void)Set(cell, u"mask", u"@@@-@@");
    (void)Set(cell, u"colid", u"CODE");
    EXPECT_EQ(Shown(cell, 0), "AB1-23");
    // AB fills two of the three places before the dash; the third and the two after it become
    // blanks. An empty code skips the mask entirely, so not even the dash is shown.
    EXPECT_EQ(Shown(cell, 1), "AB -  ");
    EXPECT_EQ(Shown(cell, 2), "");
}

TEST_F(GridCellValues, ContentChoiceAndNullTexts) {
    Ze_GridCell cell;
    (void)Set(cell, u"text", u"static");
    (void)Set(cell, u"colid", u"CODE");
    EXPECT_EQ(Shown(cell, 0), "AB123");
    (void)Set(cell, u"text", u"static");
    // Writing the same text again still switches the content from the column back to the text.
    EXPECT_EQ(Shown(cell, 0), "static");
    (void)Set(cell, u"expr", u"CODE + \"!\"");
    EXPECT_EQ(Shown(cell, 0), "AB123!");

    Ze_GridCell bare;
    // Setting the field directly bypasses the attribute setter, so no content kind is chosen; with
    // kind NONE the column is still used if there is one.
    bare.colid = Ze_WString(u"CODE");
    EXPECT_EQ(Text8(ZeGridCellText(ZE_GRID_CONTENT_NONE, source, 0, bare).text), "AB123");
    EXPECT_TRUE(ZeGridCellText(ZE_GRID_CONTENT_NONE, source, 2, bare).isNull);
    // Sub-cells carry their own content, so the outer cell yields null even though its column has
    // a value.
    EXPECT_TRUE(ZeGridCellText(ZE_GRID_CONTENT_SUBCELLS, source, 0, bare).isNull);
}

TEST_F(GridCellValues, ExpressionColoursFollowEachRowAndFallBackToUnset) {
    Ze_GridCell cell;
    (void)Set(cell, u"bkcolor", u"expr:CLR");
    // Red is in the lowest byte, hence 0x0000FF. The empty value, the unknown name and the row
    // past the end then all give the unset colour.
    EXPECT_EQ(ZeGridColor(source, 0, cell.bkcolor, cell.bkcolorExpr), 0x0000FF);
    EXPECT_EQ(ZeGridColor(source, 1, cell.bkcolor, cell.bkcolorExpr), ze_GridNoColor);
    EXPECT_EQ(ZeGridColor(source, 2, cell.bkcolor, cell.bkcolorExpr), ze_GridNoColor);
    EXPECT_EQ(ZeGridColor(source, 3, cell.bkcolor, cell.bkcolorExpr), ze_GridNoColor);
    EXPECT_EQ(ZeGridColor(source, 2, cell.bkcolor2, cell.bkcolor2Expr), ze_GridNoColor);

    Ze_GridCell broken;
    (void)Set(broken, u"color", u"expr:((");
    EXPECT_EQ(ZeGridColor(source, 0, broken.color, broken.colorExpr), ze_GridNoColor);
    // A numeric result is used directly as the colour value, without a name lookup.
    Ze_GridCell number;
    (void)Set(number, u"color", u"expr:255");
    EXPECT_EQ(ZeGridColor(source, 0, number.color, number.colorExpr), 255);
}

TEST_F(GridCellValues, PerRowAlignmentDisplayAndEditKinds) {
    Ze_GridCell cell;
    (void)Set(cell, u"align", u"expr:ALIGNCOL");
    EXPECT_EQ(ZeGridCellAlign(source, cell, 0), ze_GridAlignRight);
    // Keywords coming from a row are matched without regard to case, as static ones are; an empty
    // value gives -1.
    EXPECT_EQ(ZeGridCellAlign(source, cell, 1), ze_GridAlignCenter);
    EXPECT_EQ(ZeGridCellAlign(source, cell, 2), -1);

    Ze_GridCell kinds;
    (void)Set(kinds, u"display", u"expr:CODE");
    (void)Set(kinds, u"edit", u"expr:\"upper\"");
    // CODE yields AB123, which is no display keyword, so the kind falls back to NONE.
    EXPECT_EQ(ZeGridDisplayKind(source, kinds, 0), ZE_GRID_DISPLAY_NONE);
    EXPECT_EQ(ZeGridCellEditKind(source, kinds, 0), 32);
    (void)Set(kinds, u"display", u"expr:\"checkbox\"");
    EXPECT_EQ(ZeGridDisplayKind(source, kinds, 0), ZE_GRID_DISPLAY_CHECKBOX);
    (void)Set(kinds, u"edit", u"expr:)");
    EXPECT_EQ(ZeGridCellEditKind(source, kinds, 0), 0);

    Ze_GridCell cursor;
    (void)Set(cursor, u"cursor", u"expr:\"wait\"");
    EXPECT_EQ(ZeGridCellCursor(source, cursor, 0), 7);
    // The expression is a constant, yet row 5 does not exist, so the cursor falls back to 0
    // instead of 7.
    EXPECT_EQ(ZeGridCellCursor(source, cursor, 5), 0);
}

TEST_F(GridCellValues, CheckStateFromTextColumnOrExpression) {
    Ze_GridCell cell;
    (void)Set(cell, u"colid", u"AMOUNT");
    EXPECT_EQ(ZeGridCellInt(source, 2, cell), 7);
    // An empty amount counts as 0, that is, unchecked.
    EXPECT_EQ(ZeGridCellInt(source, 1, cell), 0);
    (void)Set(cell, u"expr", u"1 + 1");
    EXPECT_EQ(ZeGridCellInt(source, 0, cell), 2);
    Ze_GridCell text;
    (void)Set(text, u"text", u"true");
    // The word true counts as 1, so check states may be words as well as numbers.
    EXPECT_EQ(ZeGridCellInt(source, 0, text), 1);
}

}  // namespace
