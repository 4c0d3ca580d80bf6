// Formats read from contents: which format an id selects, the fixed run of
// columns, head alignment, dropped and clamped cells and sub-cells, band
// heights, and the default format made from a dataset.
#include <gtest/gtest.h>

#include <string>

#include "grid_test_support.h"
#include "model/grid_format.h"
#include "ze_dataset.h"
#include "ze_xmldom.h"

namespace {

using grid_testing::Text8;

// The contents document and its root's children, as the grid keeps them.
struct Contents {
    // The document is searched for its first element, since other nodes may stand before it; the
    // loop ends as soon as root is set. The pointer leads into doc, so it is good only as long as
    // this object lives, and it stays null when no element was found.
    explicit Contents(const char16_t* xml) {
        const Ze_WString text(xml);
        loaded = doc.Load(text, text.GetLength());
        for (int i = 0; i < doc.Count() && root == nullptr; ++i)
            if (ZeGridIsElement(doc.GetItem(i)) != 0)
                root = &doc.GetItem(i)->children;
    }
    Ze_XmlDOM doc{1, 1, 0};
    const Ze_DOMElemList* root = nullptr;
    int loaded = 0;
};

// F1 and f1 differ only in case and have 2 and 1 columns, and default has 3, so the column count
// alone tells which format was taken.
constexpr const char16_t* kTwoFormats =
    u"<contents>"
    u"<format id='F1'><columns><col width='40'/><col width='60'/></columns>"
    u"<head><cell col='0' text='A'/></head><body><cell col='0' colid='A'/><cell col='1' row='1' colid='B'/></body>"
    u"</format>"
    u"<format id='f1'><columns><col width='1'/></columns></format>"
    u"<format id='default'><columns><col/><col/><col/></columns></format>"
    u"</contents>";

TEST(GridFormat, IdsSelectTheFirstFormatOfThatIdInAnyCase) {
    Contents contents(kTwoFormats);
    ASSERT_NE(contents.root, nullptr);
    struct Case {
        const char16_t* id;
        int answer;
        int columns;
    };
    // The order of the cases matters, because one format object serves them all. The unknown id
    // fails and must leave the 3 columns that DEFAULT selected just before it. An empty id takes
    // the format named default.
    const Case cases[] = {{u"f1", 0, 2}, {u"F1", 0, 2}, {u"", 0, 3}, {u"DEFAULT", 0, 3}, {u"nope", -1, 3}};
    Ze_GridFormat format;
    for (const Case& c : cases) {
        // A known text goes in, so that a failed selection can be seen to leave it alone.
        Ze_WString selected(u"before");
        EXPECT_EQ(format.Select(contents.root, Ze_WString(c.id), selected), c.answer);
        // On success the id comes back as the caller spelled it, not as the contents do: asking
        // for f1 selects F1 and still answers f1.
        EXPECT_EQ(Text8(selected), c.answer == 0 ? Text8(Ze_WString(c.id)) : "before");
        EXPECT_EQ(format.cols.Count(), c.columns) << Text8(Ze_WString(c.id));
    }
    Ze_WString unchanged;
    // Without contents the selection succeeds with 0, even for an id that names no format.
    EXPECT_EQ(format.Select(nullptr, Ze_WString(u"x"), unchanged), 0);
}

TEST(GridFormat, ContentsWithoutFormatsAreOneUnnamedFormat) {
    Contents contents(u"<c><columns><col width='10'/></columns><body><cell col='0' text='x'/></body></c>");
    Ze_GridFormat format;
    Ze_WString selected;
    // Columns and bands that stand directly under the root answer to the name default, again in
    // any case.
    EXPECT_EQ(format.Select(contents.root, Ze_WString(u"Default"), selected), 0);
    EXPECT_EQ(format.cols.Count(), 1);
    EXPECT_EQ(format.body.Count(), 1);
    // A refused id keeps the format read before, so the one column is still there afterwards.
    EXPECT_EQ(format.Select(contents.root, Ze_WString(u"other"), selected), -1);
    EXPECT_EQ(format.cols.Count(), 1);
}

TEST(GridFormat, FixedColumnsCountOnlyInTheLeadingRun) {
    Contents contents(
        u"<c><columns><col width='10' style='FIX'/><col width='20' fix='true'/><col width='30'/>"
        u"<col width='40' style='fix'/><col width='-5' fix='-1'/></columns></c>");
    Ze_GridFormat format;
    Ze_WString selected;
    ASSERT_EQ(format.Select(contents.root, Ze_WString(), selected), 0);
    // The run ends at the third column, which is not fixed: the first two make 10 + 20 = 30
    // pixels, and scrolling starts at index 2.
    EXPECT_EQ(format.cols.FixedCount(), 2);
    EXPECT_EQ(format.cols.FixedWidth(), 30);
    EXPECT_EQ(format.cols.FirstScrollCol(), 2);
    // The fourth column asks to be fixed but comes after the run, so its mark is cleared.
    EXPECT_EQ(format.cols.GetItem(3)->fix, 0);
    // A fix of -1 is kept as read, even behind the run, and does not add to the fixed count.
    EXPECT_EQ(format.cols.GetItem(4)->fix, -1);
    // A negative width is read as 0, so it cannot pull the total down: 10 + 20 + 30 + 40 + 0 =
    // 100.
    EXPECT_EQ(format.cols.GetItem(4)->width, 0);
    EXPECT_EQ(format.cols.GetItem(3)->left, 60);
    EXPECT_EQ(format.cols.TotalWidth(), 100);
}

TEST(GridFormat, CellsAreDroppedCentredAndClampedAsRead) {
    Contents contents(
        u"<c><columns><col width='10'/><col width='10'/></columns>"
        u"<head><cell col='0' text='H'/><cell col='1' align='left'>"
        u"<cell col='0' row='0' text='s'/></cell></head>"
        u"<body><cell col='0' colspan='0'/><cell row='1' text='no col'/><cell col='1' row='-1'/>"
        u"<cell col='1' row='1' rowspan='2'>"
        u"<cell col='0' row='2' text='outside'/><cell col='0' row='1' rowspan='5' text='cut'/>"
        u"<cell col='3' row='0' text='outside'/></cell></body>"
        u"<summary><cell col='0'/></summary><summ><cell col='1'/></summ></c>");
    Ze_GridFormat format;
    Ze_WString selected;
    ASSERT_EQ(format.Select(contents.root, Ze_WString(), selected), 0);
    ASSERT_EQ(format.head.Count(), 2);
    // Only head cells without an align of their own are centred. The second cell keeps its left,
    // and a sub-cell in the head gets no default and stays 0.
    EXPECT_EQ(format.head.GetItem(0)->align, ze_GridAlignCenter);
    EXPECT_EQ(format.head.GetItem(1)->align, ze_GridAlignLeft);
    EXPECT_EQ(format.head.GetItem(1)->contentKind, ZE_GRID_CONTENT_SUBCELLS);
    EXPECT_EQ(format.head.GetItem(1)->subCells.GetItem(0)->align, 0);

    // Two of the four body cells remain: the one without a col and the one with row -1 are
    // dropped. A colspan of 0 is raised to 1 instead of costing the cell.
    ASSERT_EQ(format.body.Count(), 2);
    EXPECT_EQ(format.body.GetItem(0)->colspan, 1);
    EXPECT_EQ(format.body.GetItem(0)->align, 0);
    const Ze_GridCell* parent = format.body.GetItem(1);
    // The parent is one column wide and two lines high, so sub-cells at row 2 or col 3 lie outside
    // it and are dropped.
    ASSERT_EQ(parent->subCells.Count(), 1);
    EXPECT_EQ(Text8(parent->subCells.GetItem(0)->text), "cut");
    // The sub-cell starts on the last of the parent's two lines, so its rowspan of 5 is cut to 1.
    EXPECT_EQ(parent->subCells.GetItem(0)->rowspan, 1);
    // The height is the lowest end of a cell: row 1 plus a rowspan of 2 gives 3 lines.
    EXPECT_EQ(format.body.LineCount(), 3);
    // The elements summary and summ both fill the one summary band.
    EXPECT_EQ(format.summary.Count(), 2);
    EXPECT_EQ(format.head.LineCount(), 1);
}

TEST(GridFormat, FullSuppressNeedsACellSpanningTheRecord) {
    Contents contents(u"<c><body><cell col='0' rowspan='2' suppress='1'/><cell col='1' row='1'/></body></c>");
    Ze_GridFormat format;
    Ze_WString selected;
    ASSERT_EQ(format.Select(contents.root, Ze_WString(), selected), 0);
    // The cell in column 1 makes the record two lines high, and the suppressed cell covers both
    // with its rowspan of 2.
    EXPECT_EQ(format.body.HasFullSuppress(), 1);
    ASSERT_NE(format.BandOf(Ze_WString(u"BODY")), nullptr);
    EXPECT_EQ(format.BandOf(Ze_WString(u"footer")), nullptr);
}

TEST(GridFormat, DefaultFormatSkipsBlobsAndSizesColumnsFromTheDigitWidth) {
    Ze_Dataset data;
    data.AddColumn(u"NAME", ZE_COL_STRING, 50, 0);
    data.AddColumn(u"AGE", ZE_COL_INT, 3, 0);
    data.AddColumn(u"PIC", ZE_COL_BLOB, 0, 0);
    data.AddColumn(u"PRICE", ZE_COL_DECIMAL, 30, 0);
    Ze_GridFormat format;
    ASSERT_EQ(format.CreateFrom(&data, 6, 0), 0);
    // Four columns go in and three come out, as PIC is a blob.
    ASSERT_EQ(format.cols.Count(), 3);
    // NAME: min(50, 20) chars; AGE: max(3, 3 letters); PRICE: min(30, 12).
    EXPECT_EQ(format.cols.GetItem(0)->width, 7 * 20 + 4);
    EXPECT_EQ(format.cols.GetItem(1)->width, 7 * 3 + 4);
    EXPECT_EQ(format.cols.GetItem(2)->width, 7 * 12 + 4);
    ASSERT_EQ(format.body.Count(), 3);
    EXPECT_EQ(format.body.GetItem(1)->align, ze_GridAlignRight);
    EXPECT_EQ(format.body.GetItem(1)->display.kind, ZE_GRID_DISPLAY_TEXT);
    EXPECT_EQ(format.body.GetItem(0)->align, ze_GridAlignLeft);
    EXPECT_EQ(format.body.GetItem(2)->display.kind, ZE_GRID_DISPLAY_NUMBER);
    // The index counts the format's columns: PRICE is column 3 in the dataset but 2 here, after
    // the skipped blob.
    EXPECT_EQ(format.body.GetItem(2)->col, 2);
    EXPECT_EQ(Text8(format.head.GetItem(2)->text), "PRICE");
    EXPECT_EQ(format.head.GetItem(2)->align, ze_GridAlignCenter);
    EXPECT_EQ(format.summary.Count(), 0);

    // A width given as the last argument replaces the computed one, so NAME is 50 wide and not
    // 144.
    ASSERT_EQ(format.CreateFrom(&data, 6, 50), 0);
    EXPECT_EQ(format.cols.GetItem(0)->width, 50);
    Ze_Dataset empty;
    EXPECT_EQ(format.CreateFrom(&empty, 6, 0), -1);
    EXPECT_EQ(format.CreateFrom(nullptr, 6, 0), -1);
    // Both failed calls left the earlier format in place.
    EXPECT_EQ(format.cols.Count(), 3);
}

}  // namespace
