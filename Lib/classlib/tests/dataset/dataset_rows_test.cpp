// Dataset columns, inserting and deleting rows, and change tracking with its
// originals, deletions and reset.
#include <gtest/gtest.h>

#include "dataset_fixture.h"
#include "ze_dataset.h"

using namespace ze_dataset_test;

namespace {

using Names = std::vector<std::u16string>;

TEST(DatasetColumns, AddColumnRefusesExistingIdsAndKeepsCellsUnderTheirColumns) {
    Ze_Dataset ds;  // sorted columns
    EXPECT_EQ(ds.AddColumn(u"A", ZE_COL_STRING, 0, 1), 0);
    // Columns are kept in order of id here, so B, added later, lands between A and C and moves C
    // from index 1 to 2.
    EXPECT_EQ(ds.AddColumn(u"C", ZE_COL_INT, 0, 1), 1);
    ds.AddConstStr(Ze_WString(u"K"), Ze_WString(u"k"));
    const int r = ds.AppendRow(0);
    ds.SetColumn(r, u"A", Ze_WString(u"a"));
    ds.SetColumn(r, u"C", 3);
    // The existing id, in any case, and a constant's id are refused with
    // -1, which is never a column index.
    EXPECT_EQ(ds.AddColumn(u"a", ZE_COL_STRING, 0, 1), -1);
    EXPECT_EQ(ds.AddColumn(u"k", ZE_COL_STRING, 0, 1), -1);
    EXPECT_EQ(ds.AddColumn(u"B", ZE_COL_STRING, 0, 1), 1);
    EXPECT_EQ(ds.GetNormalCount(), 3);
    // B shows at index 1 but its cells are stored at position 2, after those of A and C. Rows
    // filled earlier therefore need no moving, and C still reads 3 below.
    EXPECT_EQ(ds.GetColInfo(1)->orgIdx, 2);
    EXPECT_EQ(CellText(ds.GetColumn(r, u"A")), u"a");
    // The row was made before B existed, so it has no cell there and the read gives null.
    EXPECT_EQ(ds.GetColumn(r, u"B"), nullptr);
    EXPECT_EQ(ds.GetColumn(r, u"C")->ToInteger(), 3);
    // Constants are numbered after the normal columns: three of those put K at 3.
    EXPECT_EQ(ds.GetColIndex(u"k"), 3);
    EXPECT_EQ(Text(ds.GetColID(3)), u"K");
    EXPECT_EQ(ds.GetColIndex(u"zz"), -1);
}

TEST(DatasetColumns, ConstantColumnsByIdAndIndex) {
    Ze_Dataset ds;
    ds.AddColumn(u"x", ZE_COL_INT, 0, 1);
    // The result is the index among the constants, so it is 0 even though x already holds column
    // 0.
    EXPECT_EQ(ds.AddConstColumn(u"total", Ze_Variant(5)), 0);
    EXPECT_EQ(ds.SetConstColumn(u"TOTAL", 7), 1);
    EXPECT_EQ(ds.SetConstColumn(u"none", 7), 0);
    EXPECT_EQ(ds.SetConstColumn(3, 1.5), 0);
    EXPECT_EQ(ds.GetConstColumn(0)->ToInteger(), 7);
    // A null value empties the constant but does not remove it: reading it gives an empty variant,
    // while index 1, which does not exist, gives null.
    EXPECT_EQ(ds.SetConstColumn(0, nullptr), 1);
    EXPECT_EQ(ds.GetConstColumn(u"total")->vt, ZE_VT_EMPTY);
    EXPECT_EQ(ds.GetConstColumn(1), nullptr);
}

TEST(DatasetRows, InsertDeleteAndReverse) {
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"c", 3}});
    EXPECT_EQ(ds.InsertRow(1, 0), 1);
    // An index past the end appends. The rows are now a, new, b, c, new, and deleting 4 before 1
    // keeps both numbers valid.
    EXPECT_EQ(ds.InsertRow(99, 0), 4);
    EXPECT_EQ(ds.GetRowCount(), 5);
    EXPECT_EQ(ds.DeleteRow(4), 0);
    EXPECT_EQ(ds.DeleteRow(1), 0);
    // Three rows are left, so 3 is one past the last and is refused with -1.
    EXPECT_EQ(ds.DeleteRow(3), -1);
    EXPECT_EQ(ds.ReverseRow(), 3);
    EXPECT_EQ(Column(ds, 0), (Names{u"c", u"b", u"a"}));
}

TEST(DatasetChanges, UpdateBackToTheOriginalReturnsTheRowToNormal) {
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}});
    // Originals are kept only from here on, so the rows filled by People count as unchanged.
    ds.SetUpdate(1);
    EXPECT_EQ(ds.SetColumn(0, 1, 5), 1);
    EXPECT_EQ(ds.SetColumn(1, 1, 6), 1);
    EXPECT_EQ(ds.GetRowType(0), ZE_ROW_UPDATED);
    EXPECT_EQ(ds.GetOrgBuffCount(), 2);
    EXPECT_EQ(ds.GetOrgColumn(0, 1)->ToInteger(), 1);
    EXPECT_EQ(ds.SetColumn(0, 1, 9), 1);  // a second change keeps one original
    EXPECT_EQ(ds.GetOrgBuffCount(), 2);
    // Row 0 written back: its original goes, row 1's original moves down.
    EXPECT_EQ(ds.SetColumn(0, 1, 1), 1);
    EXPECT_EQ(ds.GetRowType(0), ZE_ROW_NORMAL);
    EXPECT_EQ(ds.GetOrgIdx(0), -1);
    EXPECT_EQ(ds.GetOrgBuffCount(), 1);
    EXPECT_EQ(ds.GetOrgIdx(1), 0);
    // Row 1 must now point at original 0 instead of 1. With the old number it would point past the
    // single original left, and 2 could not be read back.
    EXPECT_EQ(ds.GetOrgColumn(1, 1)->ToInteger(), 2);
    EXPECT_EQ(ds.GetColumn(1, 1)->ToInteger(), 6);
    EXPECT_EQ(ds.GetUpdateRowCount(), 1);
    // Writing the current value changes nothing.
    EXPECT_EQ(ds.SetColumn(0, 0, Ze_WString(u"a")), 1);
    EXPECT_EQ(ds.GetRowType(0), ZE_ROW_NORMAL);
}

// A value is converted on writing, not on reading: the text 42 is stored as an integer, and the
// number 7 as text in the name column.
TEST(DatasetChanges, WrittenValuesTakeTheColumnType) {
    Ze_Dataset ds = People({{u"a", 1}});
    EXPECT_EQ(ds.SetColumn(0, 1, Ze_WString(u"42")), 1);
    EXPECT_EQ(ds.GetColumn(0, 1)->vt, ZE_VT_INTEGER);
    EXPECT_EQ(ds.GetColumn(0, 1)->ToInteger(), 42);
    EXPECT_EQ(ds.SetColumn(0, 0, 7), 1);
    EXPECT_EQ(ds.GetColumn(0, 0)->vt, ZE_VT_STRING);
}

TEST(DatasetChanges, DeletedRowsKeepTheirPositionAndResetRestoresThem) {
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"c", 3}, {u"d", 4}, {u"e", 5}});
    ds.SetUpdate(1);
    // The argument 1 marks the row as inserted, which counts as a change; People passes 0.
    const int inserted = ds.AppendRow(1);
    EXPECT_EQ(ds.DeleteRow(inserted), 0);  // an inserted row leaves nothing behind
    EXPECT_EQ(ds.GetOrgBuffCount(), 0);
    EXPECT_EQ(ds.IsUpdated(), 0);
    EXPECT_EQ(ds.DeleteRow(3), 0);
    EXPECT_EQ(ds.GetDelRowCount(), 1);
    EXPECT_EQ(ds.GetOrgBuffType(0), ZE_ROW_DELETED);
    EXPECT_EQ(CellText(ds.GetDelColumn(0, 0)), u"d");
    // Updated, then deleted: the original values are what comes back.
    ds.SetColumn(0, 0, Ze_WString(u"A"));
    EXPECT_EQ(ds.DeleteRow(0), 0);
    EXPECT_EQ(ds.GetOrgBuffCount(), 2);
    EXPECT_EQ(CellText(ds.GetDelColumn(1, 0)), u"a");
    ds.AppendRow(1);
    EXPECT_EQ(ds.IsUpdated(), 1);
    // Undoes two deletions, an update and an insertion together. d left from row 3 while a still
    // stood in front of it, so it returns to its place only if a's return to row 0 is taken into
    // account.
    ds.Reset();
    EXPECT_EQ(Column(ds, 0), (Names{u"a", u"b", u"c", u"d", u"e"}));
    EXPECT_EQ(ds.GetOrgBuffCount(), 0);
    EXPECT_EQ(ds.IsUpdated(), 0);
    EXPECT_EQ(ds.GetUpdate(), 1);
    for (int r = 0; r < ds.GetRowCount(); ++r)
        EXPECT_EQ(ds.GetRowType(r), ZE_ROW_NORMAL);
}

TEST(DatasetChanges, ResetAfterDeletingEveryRowKeepsTheOrder) {
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"c", 3}});
    ds.SetUpdate(1);
    ds.SetSelect(0, 1);
    ds.SetSelect(2, 1);
    // Rows leave in two ways, first a and c by selection and then b by DeleteAll. Both must keep
    // what Reset needs to rebuild a, b, c.
    EXPECT_EQ(ds.DeleteSelected(), 2);
    EXPECT_EQ(Column(ds, 0), (Names{u"b"}));
    ds.DeleteAll();
    EXPECT_EQ(ds.GetRowCount(), 0);
    ds.Reset();
    EXPECT_EQ(Column(ds, 0), (Names{u"a", u"b", u"c"}));
    // Row 0 was selected when it was deleted, but it comes back unselected.
    EXPECT_EQ(ds.GetSelect(0), 0);
}

TEST(DatasetChanges, InsertCountNeverGoesNegative) {
    Ze_Dataset ds = People({{u"a", 1}});
    // The type is set by hand, so no insertion was counted. If the deletion took the count to -1,
    // the append below would bring it to 0 and the dataset would look unchanged.
    ds.SetRowType(0, ZE_ROW_INSERTED);  // as a form reads an inserted row
    ds.SetUpdate(1);
    EXPECT_EQ(ds.DeleteRow(0), 0);
    ds.AppendRow(1);
    EXPECT_EQ(ds.IsUpdated(), 1);
}

TEST(DatasetChanges, ApplyChangeAcceptsEverything) {
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}});
    ds.SetUpdate(1);
    ds.SetColumn(0, 1, 5);
    ds.DeleteRow(1);
    ds.AppendRow(1);
    ds.ApplyChange();
    EXPECT_EQ(ds.IsUpdated(), 0);
    EXPECT_EQ(ds.GetOrgBuffCount(), 0);
    EXPECT_EQ(ds.GetRowType(0), ZE_ROW_NORMAL);
    EXPECT_EQ(ds.GetRowType(1), ZE_ROW_NORMAL);
    // Row 0 has no original any more, so the original reader gives the current value 5, not the 1
    // it held before.
    EXPECT_EQ(ds.GetOrgColumn(0, 1)->ToInteger(), 5);
}

TEST(DatasetRows, SelectionChangesOnlyTheSelectFlag) {
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"c", 3}});
    // Hides a, so row 0 below is b. Clearing the selection must leave both b's updated type and
    // a's hidden state alone.
    ds.Filter(0);
    ds.SetSelect(0, 1);
    ds.SetRowType(0, ZE_ROW_UPDATED);
    EXPECT_EQ(ds.GetSelect(0), 1);
    EXPECT_EQ(ds.ClearSelect(), 1);
    EXPECT_EQ(ds.GetRowType(0), ZE_ROW_UPDATED);
    ds.UnFilter();
    EXPECT_EQ(ds.GetRowCount(), 3);
}

TEST(DatasetRows, ActiveIndexFollowsInsertsAndDeletes) {
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"c", 3}, {u"d", 4}});
    ds.Filter(1);  // hides b: visible a c d
    EXPECT_EQ(ds.InsertRow(1, 0), 1);
    ds.SetColumn(1, 0, Ze_WString(u"x"));
    EXPECT_EQ(Column(ds, 0), (Names{u"a", u"x", u"c", u"d"}));
    EXPECT_EQ(ds.DeleteRow(0), 0);
    EXPECT_EQ(Column(ds, 0), (Names{u"x", u"c", u"d"}));
    // Visible row 2 is d. The hidden b still takes physical row 0, which puts d at 3.
    EXPECT_EQ(ds.GetRowIndex(2), 3);  // x went in physically before c: b x c d
    ds.UnFilter();
    EXPECT_EQ(Column(ds, 0), (Names{u"b", u"x", u"c", u"d"}));
}

TEST(DatasetRows, ActiveGroupsFollowInsertsAndDeletes) {
    Ze_Dataset ds = People({{u"a", 1}, {u"a", 2}, {u"b", 3}});
    // Each group ends in a footer row, shown as G1, and reading a footer's age cell gives the sum
    // over its group.
    ds.SetGroupStr(Ze_WString(u"name"));
    ASSERT_EQ(Column(ds, 1), (Names{u"1", u"2", u"G1", u"3", u"G1"}));
    EXPECT_EQ(ds.DeleteRow(0), 0);
    EXPECT_EQ(Column(ds, 1), (Names{u"2", u"G1", u"3", u"G1"}));
    Ze_Variant sum;
    ds.GetColumn(3, 1, sum);
    EXPECT_EQ(sum.ToInteger(), 3);  // the second group still covers only b
    // The new row goes in right behind the first footer, so it belongs to the second group. It has
    // no name yet still counts, 10 + 3 = 13, because membership here follows position; the first
    // group stays at 2.
    EXPECT_EQ(ds.InsertRow(2, 0), 2);
    ds.SetColumn(2, 1, 10);
    ds.GetColumn(4, 1, sum);
    EXPECT_EQ(sum.ToInteger(), 13);
    ds.GetColumn(1, 1, sum);
    EXPECT_EQ(sum.ToInteger(), 2);
}

TEST(DatasetIdentity, CodePageRules) {
    // 1200 is UTF-16, and the dataset takes UTF-8, 65001, in its place.
    EXPECT_EQ(Ze_Dataset(1200, 1).GetCurrentCodePage(), 65001u);
    Ze_Dataset ds = People({{u"a", 1}});
    const unsigned cp = ds.GetCurrentCodePage();
    // Neither 0 nor the current page counts as a change, so the row survives. A real change,
    // below, drops rows and columns but keeps the id.
    ds.SetCurrentCodePage(0);
    ds.SetCurrentCodePage(cp);
    EXPECT_EQ(ds.GetRowCount(), 1);
    ds.SetCurrentCodePage(cp == 949 ? 932 : 949);
    EXPECT_EQ(ds.GetRowCount(), 0);
    EXPECT_EQ(ds.GetColCount(), 0);
    EXPECT_EQ(Text(ds.GetId()), u"people");
}

}  // namespace
