// Cell attributes by name: keywords and their read-back, what counts as a
// change, which content wins, colours and the second background, the
// number mask, input-method modes and the combo columns.
#include <gtest/gtest.h>

#include <string>

#include "grid_test_support.h"
#include "model/cell_attr.h"

namespace {

using grid_testing::Get;
using grid_testing::Set;

// Matching ignores case and reading gives the table's own spelling, so RIGHT returns as right and
// null as NULL. An unknown keyword falls back differently per attribute: no text for align, arrow
// for cursor, normal for display, NONE for edit.
TEST(GridCellAttr, KeywordsReadBackAsTheTableSays) {
    struct Case {
        const char16_t* name;
        const char16_t* value;
        std::string readBack;
    };
    // Input-method modes are combined before they are read back: english wins over native, hangul
    // reads as native, and the blank after a comma is ignored, so "katakana, hangul" gives
    // "native,katakana". A number that cannot be parsed, such as suppress x, becomes 0.
    const Case cases[] = {
        {u"align", u"RIGHT", "right"},
        {u"align", u"middle", ""},
        {u"align", u"expr:ALIGNCOL", "expr:ALIGNCOL"},
        {u"cursor", u"Hand", "hand"},
        {u"cursor", u"pointer", "arrow"},
        {u"display", u"number", "number"},
        {u"display", u"null", "NULL"},
        {u"display", u"fancy", "normal"},
        {u"display", u"expr:KIND", "expr:KIND"},
        {u"edit", u"number", "number"},
        {u"edit", u"foo", "NONE"},
        {u"edit", u"MaskInteger", "maskinteger"},
        {u"edit", u"expr:EK", "expr:EK"},
        {u"imemode", u"native,full", "native,full"},
        {u"imemode", u"native,english", "English"},
        {u"imemode", u"eng", "English"},
        {u"imemode", u"katakana, hangul", "native,katakana"},
        {u"imemode", u"NONE", ""},
        {u"font", u"Arial,9,Bold", "Arial,9,Bold"},
        {u"font", u"expr:F", "expr:F"},
        {u"colspan", u"3", "3"},
        {u"suppress", u"x", "0"},
    };
    for (const Case& c : cases) {
        // A fresh cell per case keeps an earlier value of the same attribute from standing in for
        // a failed write.
        Ze_GridCell cell;
        (void)Set(cell, c.name, c.value);
        EXPECT_EQ(Get(cell, c.name), c.readBack)
            << grid_testing::Text8(Ze_WString(c.name)) << "=" << grid_testing::Text8(Ze_WString(c.value));
    }
    Ze_GridCell cell;
    // The getter refuses limit just as it does a made-up name, although limit can be written and
    // then lands in edit.limit.
    EXPECT_EQ(Get(cell, u"limit"), "<unknown>");
    EXPECT_EQ(Get(cell, u"useime"), "<unknown>");
    EXPECT_EQ(Get(cell, u"bogus"), "<unknown>");
    EXPECT_EQ(Get(cell, u"edit"), "NONE");
    // An unset display reads text, while an unknown keyword written to it reads normal; the two
    // must stay distinct.
    EXPECT_EQ(Get(cell, u"display"), "text");
    // An input-method mode never set reads as no text, and writing that
    // back leaves it unset.
    EXPECT_EQ(Get(cell, u"imemode"), "");
    // NONE also reads back empty, so the read-back alone proves nothing here; the field is
    // compared with -1, the mark of a mode never set.
    EXPECT_EQ(Set(cell, u"imemode", u""), 0);
    EXPECT_EQ(cell.edit.imeMode, -1);
}

TEST(GridCellAttr, ExpressionBeatsTextAndColumnAndTheLaterOfThoseWins) {
    struct Case {
        std::vector<std::pair<const char16_t*, const char16_t*>> attrs;
        int kind;
    };
    // The last two cases give the same three attributes with expr first and then last: a later
    // text or colid must not displace it. Without expr, whichever of text and colid was written
    // last decides.
    const Case cases[] = {
        {{{u"text", u"A"}, {u"colid", u"COL1"}}, ZE_GRID_CONTENT_COLUMN},
        {{{u"colid", u"COL1"}, {u"text", u"A"}}, ZE_GRID_CONTENT_TEXT},
        {{{u"expr", u"1+1"}, {u"text", u"A"}, {u"colid", u"C"}}, ZE_GRID_CONTENT_EXPR},
        {{{u"text", u"A"}, {u"colid", u"C"}, {u"expr", u"1+1"}}, ZE_GRID_CONTENT_EXPR},
    };
    for (const Case& c : cases) {
        Ze_GridCell cell;
        // The pairs are applied in the order listed, which is what the cases vary; a container
        // that sorts by name would make the first two alike.
        for (const auto& [name, value] : c.attrs)
            (void)Set(cell, name, value);
        EXPECT_EQ(cell.contentKind, c.kind);
    }
}

// A result of 0 means either that the value is the same or that the layout does not depend on it,
// so a 0 does not mean the write was dropped. For cursor and limit the stored field is checked as
// well.
TEST(GridCellAttr, ChangesAreReportedOnlyWhereTheLayoutDependsOnThem) {
    Ze_GridCell cell;
    EXPECT_EQ(Set(cell, u"col", u"2"), 1);
    EXPECT_EQ(Set(cell, u"COL", u"2"), 0);
    EXPECT_EQ(Set(cell, u"text", u"Name"), 1);
    // Texts are compared without regard to case, so a change of capitals alone is reported as no
    // change.
    EXPECT_EQ(Set(cell, u"text", u"NAME"), 0);
    EXPECT_EQ(Set(cell, u"cursor", u"hand"), 0);
    EXPECT_EQ(cell.cursor, 2);
    EXPECT_EQ(Set(cell, u"limit", u"5"), 0);
    EXPECT_EQ(cell.edit.limit, 5);
    // The colour field holds only the marker ze_GridColorExpr; the expression is kept beside it
    // and gets its prefix back when read. The second write differs only in case, so it reports 0
    // and the first spelling, CLR, stays.
    EXPECT_EQ(Set(cell, u"bkcolor", u"expr:CLR"), 1);
    EXPECT_EQ(Set(cell, u"bkcolor", u"EXPR:clr"), 0);
    EXPECT_EQ(cell.bkcolor, ze_GridColorExpr);
    EXPECT_EQ(Get(cell, u"bkcolor"), "expr:CLR");
    EXPECT_EQ(Set(cell, u"unknown", u"1"), 0);
    EXPECT_EQ(ZeGridSetCellAttr(nullptr, u"col", nullptr), 0);
    EXPECT_EQ(ZeGridSetCellAttr(&cell, u"", nullptr), 0);
}

TEST(GridCellAttr, SecondBackgroundFollowsTheFirstUntilGiven) {
    Ze_GridCell follows;
    (void)Set(follows, u"bkcolor", u"yellow");
    EXPECT_NE(follows.bkcolor, ze_GridNoColor);
    EXPECT_EQ(follows.bkcolor2, follows.bkcolor);

    // The order matters: bkcolor2 is written first, so the later bkcolor would overwrite it if the
    // cell did not remember that it was given.
    Ze_GridCell given;
    (void)Set(given, u"bkcolor2", u"white");
    (void)Set(given, u"bkcolor", u"yellow");
    EXPECT_EQ(given.bkcolor2, 0xFFFFFF);
    EXPECT_NE(given.bkcolor, given.bkcolor2);

    Ze_GridCell byExpr;
    (void)Set(byExpr, u"bkcolor", u"expr:CLR");
    EXPECT_EQ(byExpr.bkcolor2, ze_GridColorExpr);
    // The expression has to follow along with the marker, stored without its prefix; a marker
    // alone would leave the second background nothing to evaluate.
    EXPECT_EQ(grid_testing::Text8(byExpr.bkcolor2Expr.GetExpr()), "CLR");

    Ze_GridCell numeric;
    // A numeric variant is taken as the colour value itself and reads back in decimal, not as a
    // name.
    const Ze_Variant red(255);
    (void)ZeGridSetCellAttr(&numeric, u"color", &red);
    EXPECT_EQ(Get(numeric, u"color"), "255");
    (void)Set(numeric, u"color", u"#00ff00");
    EXPECT_EQ(numeric.color, 0x00FF00);
    (void)Set(numeric, u"color", u"nosuchcolour");
    // An unknown colour name clears the green set before instead of leaving it in place.
    EXPECT_EQ(numeric.color, ze_GridNoColor);
}

TEST(GridCellAttr, NumberMaskSetsPrefixDecimalsPaddingAndSuffix) {
    struct Case {
        const char16_t* mask;
        int kindBefore;
        int kindAfter;
        std::string prefix;
        int decimals;
        int zeroPad;
        int thousands;
        std::string suffix;
    };
    // In "EUR #,##0.00" the text before the first # is the prefix, the comma turns on thousands,
    // the 0 turns on padding and two places follow the point. "#.# kg" has no 0 and no comma, so
    // both stay off. A mask settles the kind only where none was set: ### leaves a text cell as
    // text.
    const Case cases[] = {
        {u"EUR #,##0.00", ZE_GRID_DISPLAY_NUMBER, ZE_GRID_DISPLAY_NUMBER, "EUR ", 2, 1, 1, ""},
        {u"#.# kg", ZE_GRID_DISPLAY_NONE, ZE_GRID_DISPLAY_NUMBER, "", 1, 0, 0, " kg"},
        {u"###", ZE_GRID_DISPLAY_TEXT, ZE_GRID_DISPLAY_TEXT, "", 0, 0, 0, ""},
        {u"@@@-@@", ZE_GRID_DISPLAY_NONE, ZE_GRID_DISPLAY_TEXT, "", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        Ze_GridCellDisplay display;
        display.kind = c.kindBefore;
        EXPECT_EQ(ZeGridSetMask(display, Ze_WString(c.mask)), 1);
        EXPECT_EQ(display.kind, c.kindAfter);
        EXPECT_EQ(grid_testing::Text8(display.prefix), c.prefix);
        EXPECT_EQ(display.decimals, c.decimals);
        EXPECT_EQ(display.zeroPad, c.zeroPad);
        EXPECT_EQ(display.thousands, c.thousands);
        EXPECT_EQ(grid_testing::Text8(display.suffix), c.suffix);
    }
    // A checkbox takes no mask: the call returns 0 and stores nothing.
    Ze_GridCellDisplay checkbox;
    checkbox.kind = ZE_GRID_DISPLAY_CHECKBOX;
    EXPECT_EQ(ZeGridSetMask(checkbox, Ze_WString(u"#")), 0);
    EXPECT_TRUE(checkbox.mask.IsEmpty());
}

TEST(GridCellAttr, ComboTextFollowsTheCodeColumnUntilGivenApart) {
    Ze_GridCell cell;
    (void)Set(cell, u"combocol", u"CODE");
    // combodata writes the same field that combocol reads. While combotext is not given it copies
    // the code column; once it is NAME, the change to KEY leaves it alone.
    EXPECT_EQ(Get(cell, u"combotext"), "CODE");
    (void)Set(cell, u"combotext", u"NAME");
    (void)Set(cell, u"combodata", u"KEY");
    EXPECT_EQ(Get(cell, u"combocol"), "KEY");
    EXPECT_EQ(Get(cell, u"combotext"), "NAME");
}

TEST(GridCellAttr, CopiesShareSubCellsButRemakeTheirFont) {
    Ze_GridCell cell;
    (void)Set(cell, u"text", u"A");
    Ze_GridCell sub;
    (void)Set(sub, u"text", u"inner");
    (void)cell.subCells.AddCell(sub);
    // Both flags are set by hand, as if the cell had already been used. A copy must start with
    // them cleared, or it would rely on work done for the original.
    cell.display.fontMade = 1;
    cell.edit.columnValid = 1;
    Ze_GridCellList band;
    ASSERT_EQ(band.AddCell(cell), 0);
    const Ze_GridCell* copy = band.GetItem(0);
    EXPECT_EQ(copy->display.fontMade, 0);
    EXPECT_EQ(copy->edit.columnValid, 0);
    ASSERT_NE(copy->subCells.GetItem(0), nullptr);
    EXPECT_EQ(grid_testing::Text8(copy->subCells.GetItem(0)->text), "inner");
}

}  // namespace
