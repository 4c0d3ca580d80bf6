// The grid component on a form: defaults, property writes and the codes of
// bad calls, formats by Contents, Format and SETFORMAT, malformed contents
// keeping what was shown, column and cell properties, the default format
// of the bound dataset, the binding under Redraw, the dataset notifications
// before the start, and fitting the columns to the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/grid_form_test_support.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

namespace {

using grid_testing::Codes;
using grid_testing::Text8;

// Two formats that the tests tell apart by column count: f1 has two columns (50 and 80 wide, the
// first with style fix) and wide has three. Some tests rest on details here: the head cells carry
// no align, the text "Name" occurs just in f1's head (the colid is "NAME"), and there is no
// summary band. Change the widths and the expected numbers of the fitting tests change too.
constexpr const char16_t* kContents =
    u"<Contents>"
    u"<format id='f1'><columns><col width='50' style='fix'/><col width='80'/></columns>"
    u"<head><cell col='0' text='Name'/><cell col='1' text='Age'/></head>"
    u"<body><cell col='0' colid='NAME'/><cell col='1' colid='AGE' align='right'/></body></format>"
    u"<format id='wide'><columns><col width='10'/><col width='10'/><col width='10'/></columns></format>"
    u"</Contents>";

// Adds nothing to the shared fixture; it gives these tests their own suite name while the dataset
// rows and the Make, Read, Write and Call helpers come from GridFormTest.
class GridTest : public grid_testing::GridFormTest {};

// Creates the grid without extra attributes, so the first reads show the defaults. The table then
// writes border words and checks both sides of each write: the numeric code kept in the settings
// and the text that a read gives back.
TEST_F(GridTest, DefaultsAndBorderWords) {
    ASSERT_EQ(Make({}).GetLastCode(), 0);
    EXPECT_EQ(Read(u"Border"), "SUNKEN");
    EXPECT_EQ(Read(u"HeadBorder"), "RAISED");
    EXPECT_EQ(Read(u"HeadHeight"), "18");
    EXPECT_EQ(Read(u"RowHeight"), "18");
    EXPECT_EQ(Read(u"MinWidth"), "100");
    EXPECT_EQ(Read(u"LineColor"), "-1");
    EXPECT_EQ(Read(u"UseSelColor"), "1");
    EXPECT_EQ(Read(u"BoldHead"), "1");
    EXPECT_EQ(Read(u"Editable"), "0");
    // The codes behind the default words read above: SUNKEN is 3 and RAISED is 2.
    EXPECT_EQ(grid->Settings().borderCode, 3);
    EXPECT_EQ(grid->Settings().headBorderCode, 2);

    struct Case {
        const char16_t* property;
        const char16_t* word;
        int code;
    };
    // Words match without regard to case. An unknown word falls back to the property's own
    // default, 3 for Border and 2 for HeadBorder, but the word "default" gives 3 for both, so on
    // HeadBorder the two differ.
    const Case cases[] = {
        {u"Border", u"flat", 1},         {u"Border", u"None", 0},     {u"Border", u"raised", 2},
        {u"Border", u"whatever", 3},     {u"Border", u"default", 3},  {u"HeadBorder", u"default", 3},
        {u"HeadBorder", u"whatever", 2}, {u"HeadBorder", u"NONE", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Write(c.property, Ze_Variant(c.word)).GetLastCode(), 0);
        // Both properties share one table, so the name decides which of the two settings is
        // compared with the code.
        const bool head = Text8(Ze_WString(c.property)) == "HeadBorder";
        EXPECT_EQ(head ? grid->Settings().headBorderCode : grid->Settings().borderCode, c.code)
            << Text8(Ze_WString(c.word));
        // The text comes back as it was written, even for a word that fell back: "whatever" reads
        // as "whatever" though its code is 3.
        EXPECT_EQ(Read(c.property), Text8(Ze_WString(c.word)));
    }
    EXPECT_NE(grid->Window()->GetHandle(), nullptr);
    EXPECT_NE(osl::IsWindow(grid->Window()->GetHandle()), 0);
}

// The border is a matter of window styles, and a change of it replaces the window. A handle taken
// before the write is therefore dead after it, and the component must hand out the new one.
TEST_F(GridTest, ABorderChangeRemakesTheWindowTheComponentDrives) {
    ASSERT_EQ(Make({{u"Border", u"Flat"}}).GetLastCode(), 0);
    const osl::HWND before = grid->Window()->GetHandle();
    // Flat shows as the plain WS_BORDER style; SUNKEN below shows as the extended WS_EX_CLIENTEDGE
    // instead.
    EXPECT_NE(osl::GetWindowLong(before, osl::GWL_STYLE) & osl::WS_BORDER, 0);
    EXPECT_EQ(Write(u"Border", Ze_Variant(u"SUNKEN")).GetLastCode(), 0);
    const osl::HWND after = grid->Window()->GetHandle();
    EXPECT_EQ(osl::IsWindow(before), 0);
    // The component's own handle must follow the replacement, or callers would go on using the
    // destroyed window. The new window must also be visible, as the old one was.
    EXPECT_EQ(grid->GetHandle(), static_cast<const void*>(after));
    EXPECT_NE(osl::GetWindowLong(after, osl::GWL_EXSTYLE) & osl::WS_EX_CLIENTEDGE, 0);
    EXPECT_NE(osl::IsWindowVisible(after), 0);
    // With Redraw off the window takes the style too, without a repaint.
    EXPECT_EQ(Write(u"Redraw", Ze_Variant(u"FALSE")).GetLastCode(), 0);
    EXPECT_EQ(Write(u"Border", Ze_Variant(u"none")).GetLastCode(), 0);
    // The handle is asked for again here, because the border write may have replaced the window
    // that `after` names.
    EXPECT_EQ(osl::GetWindowLong(grid->Window()->GetHandle(), osl::GWL_EXSTYLE) & osl::WS_EX_CLIENTEDGE, 0);
}

// Property texts are turned into numbers on the way in: colour words and #rrggbb into colour
// values, TRUE and FALSE into flags. Cell selection depends on two properties, so the order of the
// writes below matters.
TEST_F(GridTest, PropertyWritesStoreIntegersColoursAndSelectionFlags) {
    ASSERT_EQ(Make({{u"ColSelect", u"TRUE"}, {u"LineColor", u"red"}}).GetLastCode(), 0);
    // Red sits in the low byte of a stored colour, so "red" is 0x0000FF, which reads as 255.
    EXPECT_EQ(Read(u"LineColor"), "255");
    EXPECT_EQ(grid->Settings().cellSelect, 1);
    EXPECT_EQ(Write(u"MultiSelect", Ze_Variant(u"true")).GetLastCode(), 0);
    // MultiSelect overrides ColSelect without erasing it: the effective cellSelect drops to 0
    // while MultiSelect is on and returns to 1 when it goes off, with no second write of
    // ColSelect.
    EXPECT_EQ(grid->Settings().cellSelect, 0);
    EXPECT_EQ(Write(u"MultiSelect", Ze_Variant(u"FALSE")).GetLastCode(), 0);
    EXPECT_EQ(grid->Settings().cellSelect, 1);
    EXPECT_EQ(Write(u"RowHeight", Ze_Variant(24)).GetLastCode(), 0);
    // Written as RowHeight and read as rowheight: property names ignore case.
    EXPECT_EQ(Read(u"rowheight"), "24");
    EXPECT_EQ(Write(u"BkSelColor", Ze_Variant(u"#0000ff")).GetLastCode(), 0);
    // The web notation puts blue last, the stored value puts it in the high byte, so #0000ff
    // becomes 0xFF0000.
    EXPECT_EQ(Read(u"BkSelColor"), std::to_string(0xFF0000));
    EXPECT_EQ(Write(u"NoDataText", Ze_Variant(u"empty")).GetLastCode(), 0);
    EXPECT_EQ(Read(u"NoDataText"), "empty");
    EXPECT_EQ(Write(u"Left", Ze_Variant(5)).GetLastCode(), 0);
    EXPECT_EQ(Read(u"Left"), "5");
}

// Compares whole code lists where the exact messages matter, in the order the result holds them.
// Format f1 is in use, so the valid indexes are 0 and 1 for columns, head cells and body cells.
TEST_F(GridTest, BadCallsAnswerTheirCodes) {
    ASSERT_EQ(Make({{u"Format", u"f1"}}, kContents).GetLastCode(), 0);
    Ze_Variant out;
    EXPECT_EQ(Codes(grid->GetProperty(&context, u"Nope", nullptr, out)), (std::vector<unsigned>{0x83b01004}));
    EXPECT_EQ(Codes(Write(u"Nope", Ze_Variant(1))), (std::vector<unsigned>{0x83b01004}));
    // The second argument is the kind of call; the fixture's Call passes 3 for a method. With 2
    // and no arguments the result carries two messages, and their order is part of the check.
    EXPECT_EQ(Codes(grid->Action(u"RowHeight", 2, nullptr, nullptr)), (std::vector<unsigned>{0x83b01007, 0x83b01004}));
    // A null name is answered with a code of its own, apart from the unknown method name on the
    // next line.
    EXPECT_EQ(Codes(grid->Action(nullptr, 3, nullptr, nullptr)), (std::vector<unsigned>{0x83b01001}));
    EXPECT_EQ(Codes(Call(u"Nope", {})), (std::vector<unsigned>{0x83b01003}));

    struct Case {
        const char16_t* method;
        std::vector<Ze_Variant> args;
        unsigned code;
    };
    // Two codes divide these cases. Missing arguments, an unknown band, an index out of range or
    // an empty property name give 0x83b01008; a property name that is filled but unknown gives
    // 0x83b01004, once the cell or column itself was found. The head cell in f1 has no sub cells,
    // so sub cell 0 is out of range as well.
    const std::vector<Case> cases = {
        {u"SETFORMAT", {}, 0x83b01008},
        {u"MoveWindow", {Ze_Variant(1)}, 0x83b01008},
        {u"SETCELLPROP", {Ze_Variant(u"foot"), Ze_Variant(0), Ze_Variant(u"text"), Ze_Variant(u"x")}, 0x83b01008},
        {u"SETCELLPROP", {Ze_Variant(u"body"), Ze_Variant(7), Ze_Variant(u"text"), Ze_Variant(u"x")}, 0x83b01008},
        {u"GETCELLPROP", {Ze_Variant(u"body"), Ze_Variant(0), Ze_Variant(u"")}, 0x83b01008},
        {u"GETCELLPROP", {Ze_Variant(u"body"), Ze_Variant(0), Ze_Variant(u"limit")}, 0x83b01004},
        {u"GETSUBCELLPROP", {Ze_Variant(u"head"), Ze_Variant(0), Ze_Variant(0), Ze_Variant(u"text")}, 0x83b01008},
        {u"GETCOLPROP", {Ze_Variant(5), Ze_Variant(u"width")}, 0x83b01008},
        {u"GETCOLPROP", {Ze_Variant(0), Ze_Variant(u"colour")}, 0x83b01004},
        {u"SETCELLPOS", {}, 0x83b01008},
    };
    for (const Case& c : cases) {
        // Just the last code is compared, since a call may put other messages before it. The
        // assertion on emptiness must come first, because back() on an empty vector is undefined.
        const std::vector<unsigned> codes = Codes(Call(c.method, c.args));
        ASSERT_FALSE(codes.empty()) << Text8(Ze_WString(c.method));
        EXPECT_EQ(codes.back(), c.code) << Text8(Ze_WString(c.method));
    }
    // EXPORTEXCEL answers 0 with an argument and without one, so scripts that call it see no
    // error.
    EXPECT_EQ(Call(u"EXPORTEXCEL", {Ze_Variant(u"x")}).GetLastCode(), 0);
    EXPECT_EQ(Call(u"ExportExcel", {}).GetLastCode(), 0);
}

// SETFORMAT and a write of the Format property differ on an unknown id: the method fails with -1
// and leaves the property text alone, while the property write succeeds and stores the text. In
// both cases the columns stay as they were.
TEST_F(GridTest, FormatsAreSelectedByIdAndUnknownIdsKeepTheLayout) {
    ASSERT_EQ(Make({{u"Format", u"F1"}}, kContents).GetLastCode(), 0);
    EXPECT_EQ(grid->Format().cols.Count(), 2);
    // The head cells name no align in the contents, so this is the default for the head.
    EXPECT_EQ(grid->Format().head.GetItem(0)->align, ze_GridAlignCenter);
    EXPECT_EQ(Call(u"SETFORMAT", {Ze_Variant(u"nosuch")}).GetLastCode(), -1);
    EXPECT_EQ(grid->Format().cols.Count(), 2);
    // Still the text from creation, in its own case: "F1" selected the format f1 but was not
    // rewritten to the id's spelling.
    EXPECT_EQ(Read(u"Format"), "F1");
    // An empty id is accepted, unlike an unknown one, and the method name matches in lower case
    // too.
    EXPECT_EQ(Call(u"setformat", {Ze_Variant(u"")}).GetLastCode(), 0);
    EXPECT_EQ(Call(u"SETFORMAT", {Ze_Variant(u"WIDE")}).GetLastCode(), 0);
    EXPECT_EQ(grid->Format().cols.Count(), 3);
    // A Format write keeps its text even when no format bears it.
    EXPECT_EQ(Write(u"Format", Ze_Variant(u"other")).GetLastCode(), 0);
    EXPECT_EQ(Read(u"Format"), "other");
    EXPECT_EQ(grid->Format().cols.Count(), 3);
}

// Contents are replaced as a whole or not at all. After a failed load the old text, the list of
// formats and the layout in use must agree with each other, so the test looks at all three.
TEST_F(GridTest, MalformedContentsKeepTheDocumentAndTheFormats) {
    ASSERT_EQ(Make({{u"Format", u"f1"}}, kContents).GetLastCode(), 0);
    const std::vector<unsigned> codes = Codes(Write(u"Contents", Ze_Variant(u"<Contents><format id='x'>")));
    // One bad document yields three messages; the exact order is checked, not just the presence of
    // a failure.
    EXPECT_EQ(codes, (std::vector<unsigned>{0x83b03001, 0x83b01032, 0x83b01030}));
    EXPECT_EQ(grid->Format().cols.Count(), 2);
    EXPECT_NE(Read(u"Contents").find("wide"), std::string::npos);
    // Selecting the other format proves that the parsed list survived, not merely the text. It
    // also makes wide the format in use, which the good contents below rely on.
    EXPECT_EQ(Call(u"SETFORMAT", {Ze_Variant(u"wide")}).GetLastCode(), 0);
    EXPECT_EQ(grid->Format().cols.Count(), 3);

    // Good contents replace the old and select the format in use.
    EXPECT_EQ(
        Write(u"Contents", Ze_Variant(u"<c><format id='wide'><columns><col/></columns></format></c>")).GetLastCode(),
        0);
    // The new wide has one column where the old had three, so the count shows that the layout was
    // rebuilt from the new text.
    EXPECT_EQ(grid->Format().cols.Count(), 1);
    EXPECT_EQ(Read(u"Contents").find("Name"), std::string::npos);
}

// Reads and writes single properties of format f1 by index and name, and checks the stored layout
// next to the answers.
TEST_F(GridTest, ColumnAndCellPropertiesReadAndWrite) {
    ASSERT_EQ(Make({{u"Format", u"f1"}}, kContents).GetLastCode(), 0);
    Ze_Variant out;
    EXPECT_EQ(Call(u"GETCOLPROP", {Ze_Variant(0), Ze_Variant(u"style")}, &out).GetLastCode(), 0);
    EXPECT_EQ(Text8(out), "fix");
    EXPECT_EQ(Call(u"GETCOLPROP", {Ze_Variant(1), Ze_Variant(u"STYLE")}, &out).GetLastCode(), 0);
    EXPECT_EQ(Text8(out), "");
    // The names style and fix are two views of one setting: column 0 has style "fix", so its fix
    // reads "true".
    EXPECT_EQ(Call(u"GETCOLPROP", {Ze_Variant(0), Ze_Variant(u"fix")}, &out).GetLastCode(), 0);
    EXPECT_EQ(Text8(out), "true");
    EXPECT_EQ(Call(u"SETCOLPROP", {Ze_Variant(1), Ze_Variant(u"width"), Ze_Variant(120)}).GetLastCode(), 0);
    EXPECT_EQ(grid->Format().cols.GetItem(1)->width, 120);
    // A width write changes the current width from 80 to 120 and leaves orgWidth at the format's
    // 80. FITTOAREABYORG needs that original value to restore the proportions.
    EXPECT_EQ(grid->Format().cols.GetItem(1)->orgWidth, 80);
    // A negative width hides the column, as 0 does; it is no fault.
    for (const Ze_Variant& negative : {Ze_Variant(-5), Ze_Variant(u"-1"), Ze_Variant(-2147483647 - 1)}) {
        // Set back to 120 in each pass, so that the 0 checked below comes from this pass's
        // negative value and not from the one before. The last value is the smallest int, spelled
        // as a subtraction because 2147483648 does not fit an int literal.
        ASSERT_EQ(Call(u"SETCOLPROP", {Ze_Variant(1), Ze_Variant(u"width"), Ze_Variant(120)}).GetLastCode(), 0);
        EXPECT_EQ(Codes(Call(u"SETCOLPROP", {Ze_Variant(1), Ze_Variant(u"width"), negative})), std::vector<unsigned>{});
        EXPECT_EQ(grid->Format().cols.GetItem(1)->width, 0) << Text8(negative.ToString());
    }
    ASSERT_EQ(Call(u"SETCOLPROP", {Ze_Variant(1), Ze_Variant(u"width"), Ze_Variant(120)}).GetLastCode(), 0);

    EXPECT_EQ(
        Call(u"SETCELLPROP", {Ze_Variant(u"Body"), Ze_Variant(1), Ze_Variant(u"bkcolor"), Ze_Variant(u"expr:CLR")})
            .GetLastCode(),
        0);
    // The same write once more, with the band in lower case: a value that is already there is
    // accepted too.
    EXPECT_EQ(
        Call(u"SETCELLPROP", {Ze_Variant(u"body"), Ze_Variant(1), Ze_Variant(u"bkcolor"), Ze_Variant(u"expr:CLR")})
            .GetLastCode(),
        0);
    EXPECT_EQ(Call(u"GETCELLPROP", {Ze_Variant(u"body"), Ze_Variant(1), Ze_Variant(u"bkcolor")}, &out).GetLastCode(),
              0);
    // The expression comes back with its expr: prefix; the getter returns the text, not a colour
    // computed from it.
    EXPECT_EQ(Text8(out), "expr:CLR");
    // Format f1 has no summary band, so its cell 0 does not exist and the index is refused.
    EXPECT_EQ(Codes(Call(u"GETCELLPROP", {Ze_Variant(u"summary"), Ze_Variant(0), Ze_Variant(u"text")})),
              (std::vector<unsigned>{0x83b01008}));
}

// CREATEFORMAT builds a layout from the dataset's columns. The dataset has three, but the blob
// column PIC gets none in the grid, which leaves NAME and AGE.
TEST_F(GridTest, DefaultFormatComesFromTheBoundDataset) {
    ASSERT_EQ(Make({{u"BindDataset", u"ds"}, {u"Format", u"f1"}}, kContents).GetLastCode(), 0);
    EXPECT_EQ(Call(u"CREATEFORMAT", {}).GetLastCode(), 0);
    // The generated layout has no id, so the Format property is emptied rather than left at "f1".
    EXPECT_EQ(Read(u"Format"), "");
    ASSERT_EQ(grid->Format().cols.Count(), 2);
    // Cell 1 is AGE, an integer column, which the generated format aligns to the right.
    EXPECT_EQ(grid->Format().body.GetItem(1)->align, ze_GridAlignRight);
    EXPECT_EQ(grid->Format().body.GetItem(1)->display.kind, ZE_GRID_DISPLAY_TEXT);
    EXPECT_EQ(grid->Format().body.GetItem(0)->edit.columnValid, 1);
    // The widths fit the window.
    EXPECT_LE(grid->Format().cols.GetItem(0)->width, grid->View().clientWidth);

    // The write itself answers 0 although no dataset is found under that id; the failure appears
    // when CREATEFORMAT needs the columns, and the layout from before stays in use.
    EXPECT_EQ(Write(u"BindDataset", Ze_Variant(u"none")).GetLastCode(), 0);
    EXPECT_EQ(Call(u"CREATEFORMAT", {}).GetLastCode(), -1);
    EXPECT_EQ(grid->Format().cols.Count(), 2);
}

TEST_F(GridTest, CellsReadTheBoundRowsAndComboTexts) {
    ASSERT_EQ(Make({{u"BindDataset", u"ds"}, {u"Format", u"f1"}}, kContents).GetLastCode(), 0);
    const Ze_GridCell* name = grid->Format().body.GetItem(0);
    // Row indexes start at 0: the rows are Ann, Bob and Cy, so row 1 is Bob.
    EXPECT_EQ(Text8(ZeGridDisplayText(grid->RowSource(), *name, 1)), "Bob");
    // A combo cell shows the text its code column names in the lookup rows.
    for (const auto& [attr, value] : std::vector<std::pair<const char16_t*, const char16_t*>>{
             {u"display", u"combo"}, {u"combodataset", u"ds"}, {u"combocol", u"NAME"}, {u"combotext", u"AGE"}})
        ASSERT_EQ(Call(u"SETCELLPROP", {Ze_Variant(u"body"), Ze_Variant(0), Ze_Variant(attr), Ze_Variant(value)})
                      .GetLastCode(),
                  0);
    const Ze_GridCell* combo = grid->Format().body.GetItem(0);
    // Row 2 holds "Cy" in NAME. The lookup finds that value in the combocol NAME and shows the
    // combotext AGE of the row found, "30".
    EXPECT_EQ(Text8(ZeGridDisplayText(grid->RowSource(), *combo, 2)), "30");
    EXPECT_EQ(
        Call(u"SETCELLPROP", {Ze_Variant(u"body"), Ze_Variant(0), Ze_Variant(u"combodataset"), Ze_Variant(u"missing")})
            .GetLastCode(),
        0);
    // With a lookup dataset that cannot be found the cell shows nothing; it does not fall back to
    // the raw value "Cy".
    EXPECT_EQ(Text8(ZeGridDisplayText(grid->RowSource(), *grid->Format().body.GetItem(0), 2)), "");
}

// Feeds the layout values whose sums leave the range of int: two columns of 2147483647 add up to
// 4294967294, and a row start of 2147483646 plus its span does the same. Layout, painting and
// fitting must get through them.
TEST_F(GridTest, HugeSpansAndPositionsLayOutAndPaint) {
    ASSERT_EQ(Make({{u"BindDataset", u"ds"}, {u"RowHeight", u"100000"}},
                   u"<c><columns><col width='2147483647'/><col width='2147483647' style='fix'/></columns>"
                   u"<head><cell col='0' rowspan='2147483647' text='h'/></head>"
                   u"<body><cell col='1' colspan='2147483647' row='2147483646' rowspan='2147483647' colid='NAME'/>"
                   u"</body></c>")
                  .GetLastCode(),
              0);
    EXPECT_EQ(grid->FireReservedEvent().GetLastCode(), 0);
    // Marks the whole window for painting and then has UpdateWindow paint at once, so the paint
    // code runs inside the test instead of waiting for a message loop.
    osl::InvalidateRect(grid->Window()->GetHandle(), nullptr, osl::TRUE);
    osl::UpdateWindow(grid->Window()->GetHandle());
    // The head leaves no body; fitting still leaves a bar's room for the rows.
    EXPECT_EQ(grid->View().fullRows, 0);
    EXPECT_EQ(Call(u"FITTOAREA", {}).GetLastCode(), 0);
    EXPECT_EQ(grid->Format().cols.TotalWidth(), grid->View().outerWidth - osl::GetSystemMetrics(osl::SM_CXVSCROLL));
}

// The context logs "+id:grid" for a binding and "-id:grid" for its removal, so the comparisons
// check the order and the number of calls as well as the final state.
TEST_F(GridTest, ADatasetNamedWhileRedrawIsOffIsBoundWhenRedrawComesBack) {
    ASSERT_EQ(Make({{u"BindDataset", u"old"}, {u"Redraw", u"FALSE"}}).GetLastCode(), 0);
    EXPECT_EQ(context.bindings, (std::vector<std::string>{"+old:g1"}));
    EXPECT_EQ(Write(u"BindDataset", Ze_Variant(u"ds")).GetLastCode(), 0);
    EXPECT_EQ(Read(u"BindDataset"), "ds");
    EXPECT_EQ(context.bindings.size(), 1U) << "with Redraw off only the id is stored";
    EXPECT_EQ(Write(u"Redraw", Ze_Variant(u"TRUE")).GetLastCode(), 0);
    // The old dataset is released before the new one is bound, and just the id stored last takes
    // effect.
    EXPECT_EQ(context.bindings, (std::vector<std::string>{"+old:g1", "-old:g1", "+ds:g1"}));
    EXPECT_EQ(grid->GetRowCount(), 3);
    // With Redraw on the binding follows at once; the end removes it.
    EXPECT_EQ(Write(u"BindDataset", Ze_Variant(u"")).GetLastCode(), 0);
    // The log below keeps the id as written, "DS", so the removal names the same text as the
    // binding did.
    EXPECT_EQ(Write(u"BindDataset", Ze_Variant(u"DS")).GetLastCode(), 0);
    EXPECT_EQ(grid->DestroyComponent().GetLastCode(), 0);
    // Emptying the pointer keeps TearDown from destroying the component again, and the log checked
    // next shows that deleting the object adds no second removal.
    grid.reset();
    EXPECT_EQ(context.bindings,
              (std::vector<std::string>{"+old:g1", "-old:g1", "+ds:g1", "-ds:g1", "+DS:g1", "-DS:g1"}));
}

// Before FireReservedEvent the grid accepts dataset notifications but ignores them; afterwards the
// cell moves work, and a move past the last cell carries the dataset's row along.
TEST_F(GridTest, DatasetMovesReachTheViewOnlyAfterTheStart) {
    ASSERT_EQ(Make({{u"BindDataset", u"ds"}, {u"Format", u"f1"}}, kContents).GetLastCode(), 0);
    EXPECT_EQ(grid->IgnoresDatasetEvents(), 1);
    EXPECT_EQ(grid->OnRowPosChanged(u"ds", 0, 2).GetLastCode(), 0);
    EXPECT_EQ(grid->View().curCell, 0);
    EXPECT_EQ(grid->FireReservedEvent().GetLastCode(), 0);
    EXPECT_EQ(grid->IgnoresDatasetEvents(), 0);

    Ze_Variant out;
    EXPECT_EQ(Call(u"SETCELLPOS", {Ze_Variant(1)}).GetLastCode(), 0);
    EXPECT_EQ(Call(u"GETCELLPOS", {}, &out).GetLastCode(), 0);
    EXPECT_EQ(Text8(out), "1");
    // Cell 9 does not exist in f1. The call still answers 0, but the current cell stays at 1.
    EXPECT_EQ(Call(u"SETCELLPOS", {Ze_Variant(9)}).GetLastCode(), 0);
    EXPECT_EQ(grid->View().curCell, 1);
    // Row selection without cell selection: no next cell.
    EXPECT_EQ(Call(u"MOVETONEXTCELL", {}, &out).GetLastCode(), 0);
    EXPECT_EQ(Text8(out), "0");
    EXPECT_EQ(Write(u"ColSelect", Ze_Variant(u"TRUE")).GetLastCode(), 0);
    // From cell 1, the last of row 0, the move wraps to cell 0 of row 1. It answers 1 and takes
    // the dataset's row position from 0 to 1.
    EXPECT_EQ(Call(u"MOVETONEXTCELL", {}, &out).GetLastCode(), 0);
    EXPECT_EQ(Text8(out), "1");
    EXPECT_EQ(datasetComp.GetRowPosition(), 1);
    EXPECT_EQ(grid->View().curCell, 0);
}

// Column widths as "w0,w1".
std::string Widths(const Ze_Grid& grid) {
    // Takes the current widths, not the original ones, and reads columns 0 and 1 without asking
    // for the count, so the format in use needs at least two columns.
    return std::to_string(grid.Format().cols.GetItem(0)->width) + "," +
           std::to_string(grid.Format().cols.GetItem(1)->width);
}

// Each column but the last gets its share rounded down and the last takes the rest, so the sum
// meets the client width exactly: 50 * 200 / 130 is 76, which leaves 124.
TEST_F(GridTest, FittingScalesTheColumnsToTheWindowWidth) {
    // No border: the client is the window's 200 pixels.
    ASSERT_EQ(Make({{u"Format", u"f1"}, {u"Border", u"NONE"}}, kContents).GetLastCode(), 0);
    ASSERT_EQ(Widths(*grid), "50,80");
    struct Step {
        const char16_t* method;
        const char* widths;
    };
    // The steps build on each other. The second starts from 76 and 124, which already add up to
    // 200, so the same widths come out.
    const Step steps[] = {
        {u"FITTOAREA", "76,124"},       // 50 : 80 over 200
        {u"FITTOAREA", "76,124"},       // fitting again keeps it
        {u"FITTOAREABYORG", "76,124"},  // the format's widths give the same
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Call(s.method, {}).GetLastCode(), 0);
        EXPECT_EQ(Widths(*grid), s.widths) << Text8(Ze_WString(s.method));
    }
    // Changes the current width alone. FITTOAREA then scales 10 : 124 (10 * 200 / 134 gives 14,
    // the rest is 186), while FITTOAREABYORG goes back to the stored 50 : 80.
    EXPECT_EQ(Call(u"SETCOLPROP", {Ze_Variant(0), Ze_Variant(u"width"), Ze_Variant(10)}).GetLastCode(), 0);
    EXPECT_EQ(Call(u"FITTOAREA", {}).GetLastCode(), 0);
    EXPECT_EQ(Widths(*grid), "14,186") << "10 : 124 over 200";
    EXPECT_EQ(Call(u"FITTOAREABYORG", {}).GetLastCode(), 0);
    EXPECT_EQ(Widths(*grid), "76,124") << "back to the format's 50 : 80";
}

// With AutoFit on, the columns are refitted when the window is at least MinWidth wide; 200 pixels
// with MinWidth 200 already count. Below that the widths stay as they are.
TEST_F(GridTest, AutoFitFollowsTheWindowFromMinWidthOn) {
    ASSERT_EQ(Make({{u"Format", u"f1"}, {u"Border", u"NONE"}, {u"AutoFit", u"TRUE"}, {u"MinWidth", u"300"}}, kContents)
                  .GetLastCode(),
              0);
    EXPECT_EQ(Widths(*grid), "50,80") << "200 pixels are below MinWidth";
    struct Step {
        const char16_t* property;  // written, or null to resize the window to width
        const char16_t* value;
        int width;
        const char* widths;
    };
    // The order matters, because a refit scales the current widths, not the original ones: 76 *
    // 260 / 200 gives 98, where 50 : 80 would have given 100. Likewise 98 * 300 / 260 gives 113 at
    // the end. Turning AutoFit back on refits at once, without a resize.
    const Step steps[] = {
        {u"MinWidth", u"200", 0, "76,124"},  // now the 200 pixels are fitted
        {nullptr, nullptr, 260, "98,162"},   // and a wider window refits
        {nullptr, nullptr, 150, "98,162"},   // a narrower one below MinWidth does not
        {u"AutoFit", u"FALSE", 0, "98,162"}, {nullptr, nullptr, 300, "98,162"}, {u"AutoFit", u"TRUE", 0, "113,187"},
    };
    for (const Step& s : steps) {
        if (s.property != nullptr)
            EXPECT_EQ(Write(s.property, Ze_Variant(s.value)).GetLastCode(), 0);
        else
            EXPECT_EQ(
                Call(u"MoveWindow", {Ze_Variant(0), Ze_Variant(0), Ze_Variant(s.width), Ze_Variant(100)}).GetLastCode(),
                0);
        EXPECT_EQ(Widths(*grid), s.widths) << s.width;
    }
    // Rows taller than the window: the columns fill what the vertical bar
    // leaves.
    EXPECT_EQ(Write(u"BindDataset", Ze_Variant(u"ds")).GetLastCode(), 0);
    // Three rows of 40 need 120 pixels and the window is 100 high, so the vertical bar must appear
    // and take its width from the client area.
    EXPECT_EQ(Write(u"RowHeight", Ze_Variant(40)).GetLastCode(), 0);
    ASSERT_EQ(grid->View().vScrollShown, 1);
    EXPECT_EQ(grid->Format().cols.TotalWidth(), grid->View().clientWidth);
    EXPECT_LT(grid->View().clientWidth, 300);
}

}  // namespace
