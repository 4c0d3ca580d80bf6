// What a dataset shows: group rows, sorting by keys, hiding rows and aggregates
// over visible and physical rows.
#include <gtest/gtest.h>

#include "dataset_fixture.h"
#include "ze_dataset.h"

using namespace ze_dataset_test;

namespace {

using Names = std::vector<std::u16string>;

// Columns a, b (STRING) and n (INT), unsorted.
Ze_Dataset Grouped(std::initializer_list<std::tuple<const char16_t*, const char16_t*, int>> rows, short summN) {
    // The summary kind under test goes to n alone, so a group row's column 2 shows its effect
    // while a and b serve as grouping keys.
    Ze_Dataset ds(0, 0);
    ds.AddColumn(u"a", ZE_COL_STRING, 0, ZE_SUMM_NONE);
    ds.AddColumn(u"b", ZE_COL_STRING, 0, ZE_SUMM_NONE);
    ds.AddColumn(u"n", ZE_COL_INT, 0, summN);
    for (const auto& [a, b, n] : rows) {
        const int r = ds.AppendRow(0);
        ds.SetColumn(r, 0, Ze_WString(a));
        ds.SetColumn(r, 1, Ze_WString(b));
        ds.SetColumn(r, 2, n);
    }
    return ds;
}

TEST(DatasetGroup, GroupRowsFollowTheirGroupsInnermostFirst) {
    Ze_Dataset ds = Grouped({{u"a1", u"b1", 1}, {u"a1", u"b2", 2}, {u"a2", u"b3", 4}}, ZE_SUMM_SUM);
    EXPECT_EQ(ds.SetGroupStr(Ze_WString(u"a,b")), 1);
    // Level 1 is the innermost key, b, and level 2 is a. Each b value closes with a G1 row and
    // each a value with a G2 row after it, so three data rows show as eight.
    EXPECT_EQ(Column(ds, 2), (Names{u"1", u"G1", u"2", u"G1", u"G2", u"4", u"G1", u"G2"}));
    // The count covers data rows and leaves out the five group rows; an end far past the last row
    // is accepted.
    EXPECT_EQ(ds.GetCount(0, 100), 3);
    // Sums per group; the grouping column shows its group's value.
    Ze_Variant v;
    // Row 4 is the G2 row of a1, so its sum takes in 1 and 2 but neither the level 1 rows between
    // them nor the 4 of a2.
    ds.GetColumn(4, 2, v);
    EXPECT_EQ(v.vt, ZE_VT_INTEGER);
    EXPECT_EQ(v.ToInteger(), 3);
    ds.GetColumn(4, 0, v);
    EXPECT_EQ(Text(v.ToString()), u"a1");
    EXPECT_EQ(CellText(ds.GetColumn(4, 0)), u"a1");
    EXPECT_EQ(ds.GetColumn(4, 1), nullptr);          // b is inner to level 2, two rows
    EXPECT_EQ(CellText(ds.GetColumn(1, 1)), u"b1");  // a group of one row
    EXPECT_EQ(ds.GetRowType(4), ZE_ROW_GROUP);
    // The result is a position among the shown rows: row 3 closes b2, whose data row stands at 2,
    // although it was the second row appended.
    EXPECT_EQ(ds.GetRowIndex(3), 2);  // a group row maps to its first row
    EXPECT_EQ(ds.ClearGroup(), 1);
    EXPECT_EQ(ds.GetRowCount(), 3);
}

// The group's values are 3, 1 and 5, and its group row follows them at index 3. AVG gives a
// DECIMAL even over integers, and ZE_SUMM_NONE on an INT column still gives the sum, 9.
TEST(DatasetGroup, SummaryKindsOfGroupRows) {
    const struct {
        short summ;
        unsigned short vt;
        double value;
    } cases[] = {{ZE_SUMM_COUNT, ZE_VT_INTEGER, 3}, {ZE_SUMM_SUM, ZE_VT_INTEGER, 9},
                 {ZE_SUMM_MAX, ZE_VT_INTEGER, 5},   {ZE_SUMM_MIN, ZE_VT_INTEGER, 1},
                 {ZE_SUMM_AVG, ZE_VT_DECIMAL, 3.0}, {ZE_SUMM_NONE, ZE_VT_INTEGER, 9}};
    for (const auto& c : cases) {
        Ze_Dataset ds = Grouped({{u"x", u"", 3}, {u"x", u"", 1}, {u"x", u"", 5}}, c.summ);
        ds.SetGroupStr(Ze_WString(u"a"));
        ASSERT_EQ(ds.GetRowCount(), 4);
        Ze_Variant v(99);  // the caller's value takes no part
        ds.GetColumn(3, 2, v);
        EXPECT_EQ(v.vt, c.vt) << c.summ;
        EXPECT_DOUBLE_EQ(v.ToDouble(), c.value) << c.summ;
    }
    Ze_Dataset text = Grouped({{u"x", u"p", 3}, {u"x", u"q", 1}}, ZE_SUMM_NONE);
    // The column's text stands in for a summary on the group row. Column b holds both p and q
    // here, so there is no single group value to show instead.
    text.GetSafeColInfo(1)->text = Ze_WString(u"Total");
    text.SetGroupStr(Ze_WString(u"a"));
    Ze_Variant v;
    text.GetColumn(2, 1, v);
    EXPECT_EQ(Text(v.ToString()), u"Total");
}

TEST(DatasetGroup, DeepGroupingsAreCappedAndUnknownIdsIgnored) {
    Ze_Dataset ds = Grouped({{u"x", u"y", 1}, {u"z", u"y", 2}}, ZE_SUMM_SUM);
    Ze_WString spec;
    for (int i = 0; i < 300; ++i)
        spec += u"a,";
    spec += u"nope,b";
    ds.SetGroupStr(spec);
    // Though b comes last, after 300 repeats of a and an unknown id, it must still be level 1.
    // Levels count up from the end of the list to kMaxGroupLevels, and nothing exists beyond that.
    EXPECT_EQ(ds.IsGroupCol(1, 1), 1);
    EXPECT_EQ(ds.IsGroupCol(Ze_Dataset::kMaxGroupLevels, 0), 1);
    EXPECT_EQ(ds.IsGroupCol(Ze_Dataset::kMaxGroupLevels + 1, 0), 0);
    EXPECT_GT(ds.GetRowCount(), 2);
    // The part after the colon is no second key. Grouping by a gives x and z a group row each,
    // while b, which is y in both rows, would have put the two rows under one.
    ds.SetGroupStr(Ze_WString(u"a:b"));
    EXPECT_EQ(Column(ds, 2), (Names{u"1", u"G1", u"2", u"G1"}));
}

TEST(DatasetSort, KeysWithDirectionsAndStableOrder) {
    Ze_Dataset ds = People({{u"bob", 30}, {u"amy", 40}, {u"bob", 20}, {u"cat", 30}, {u"amy", 10}});
    // The :D suffix overrides the ascending default of 1 for name only; age keeps the default, so
    // the two bobs come out as 20, 30.
    EXPECT_EQ(ds.Sort(u"name:D,age", 1), 0);
    EXPECT_EQ(Column(ds, 0), (Names{u"cat", u"bob", u"bob", u"amy", u"amy"}));
    EXPECT_EQ(Column(ds, 1), (Names{u"30", u"20", u"30", u"10", u"40"}));
    // Equal keys keep their order.
    EXPECT_EQ(ds.Sort(u"age", 0), 0);
    // The tie at 30 puts cat before bob because the previous sort left them so; stability refers
    // to the current order, not to the order of appending.
    EXPECT_EQ(Column(ds, 0), (Names{u"amy", u"cat", u"bob", u"bob", u"amy"}));
    // A key naming no column succeeds and moves nothing, whereas an empty key string is refused
    // with -1.
    EXPECT_EQ(ds.Sort(u"nothing", 1), 0);
    EXPECT_EQ(Column(ds, 0), (Names{u"amy", u"cat", u"bob", u"bob", u"amy"}));
    EXPECT_EQ(ds.Sort(u"", 1), -1);
}

TEST(DatasetSort, MixedTagsAndAbsentCellsSortConsistently) {
    const Ze_Variant values[] = {Ze_Variant(u"b"), Ze_Variant(2),   Ze_Variant(),
                                 Ze_Variant(u"a"), Ze_Variant(1.5), Ze_Variant(1)};
    // Pooled cells, as the sharing writer needs.
    Ze_RecList rows;
    for (int i = 0; i < 6; ++i) {
        Ze_Record r;
        r.SetColumn(0, &values[i]);
        rows.Add(&r);
    }
    Ze_Dataset mixed(0, 0);
    mixed.AddColumn(u"v", ZE_COL_STRING, 0, 1);
    for (int i = 0; i < 6; ++i) {
        mixed.AppendRow(0);
        mixed.UpdateColumnLink(i, 0, rows[i].GetItem(0));
    }
    // This row never gets a cell, which must stay distinct from the empty value linked into the
    // third row.
    mixed.AppendRow(0);
    mixed.Sort(u"v", 1);
    // Cells compare by kind before value: absent, empty, integers, decimals, strings. That is why
    // 2 comes before 1.5. The descending sort below must give the exact reverse.
    EXPECT_EQ(Column(mixed, 0), (Names{u"<absent>", u"", u"1", u"2", u"1.5", u"a", u"b"}));
    mixed.Sort(u"v", 0);
    EXPECT_EQ(Column(mixed, 0), (Names{u"b", u"a", u"1.5", u"2", u"1", u"", u"<absent>"}));
}

// The first sort meets rows already in order and the second meets them in exactly the opposite
// order, the inputs on which a naive quicksort turns quadratic.
TEST(DatasetSort, SortedInputOfManyRows) {
    Ze_Dataset ds(0, 0);
    ds.AddColumn(u"k", ZE_COL_INT, 0, 1);
    const int rows = 200000;
    for (int i = 0; i < rows; ++i)
        ds.SetColumn(ds.AppendRow(0), 0, i);
    EXPECT_EQ(ds.Sort(u"k", 1), 0);
    EXPECT_EQ(ds.Sort(u"k", 0), 0);
    EXPECT_EQ(ds.GetColumn(0, 0)->ToInteger(), rows - 1);
    EXPECT_EQ(ds.GetColumn(rows - 1, 0)->ToInteger(), 0);
}

TEST(DatasetFilter, HidingRowsByPositionAndByValue) {
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"a", 3}, {u"c", 4}, {u"d", 5}});
    EXPECT_EQ(ds.Filter(2), 0);
    EXPECT_EQ(ds.GetRowCount(), 4);
    // The lookup goes from physical to shown position: hidden row 2 has none, and row 3 moves up
    // to 2.
    EXPECT_EQ(ds.GetRowIdxNF(2), -1);
    EXPECT_EQ(ds.GetRowIdxNF(3), 2);
    EXPECT_EQ(ds.UnFilter(), 0);
    EXPECT_EQ(ds.GetRowCount(), 5);
    // By value: the named column's cells that read the text are hidden.
    EXPECT_EQ(ds.Filter(u"name=a"), 0);
    EXPECT_EQ(Column(ds, 1), (Names{u"2", u"4", u"5"}));
    // A new value filter replaces the earlier one, so both rows named a are back and only the row
    // with age 4 is gone.
    EXPECT_EQ(ds.Filter(u"age=4"), 0);
    EXPECT_EQ(Column(ds, 0), (Names{u"a", u"b", u"a", u"d"}));
    // A filter on an unknown column fails and leaves the current one in force; age 4 is still
    // missing after the sort below.
    EXPECT_EQ(ds.Filter(u"nope=1"), -1);
    // Sorting keeps hidden rows hidden.
    ds.Sort(u"age:D", 1);
    EXPECT_EQ(Column(ds, 1), (Names{u"5", u"3", u"2", u"1"}));
}

TEST(DatasetSummary, AggregatesOverVisibleAndPhysicalRows) {
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"c", 3}, {u"d", 4}});
    ds.AddConstColumn(u"k", Ze_Variant(2.5));
    Ze_Variant v;
    ds.GetSum(u"age", 0, 100, v);
    EXPECT_EQ(v.ToInteger(), 10);
    EXPECT_EQ(v.vt, ZE_VT_INTEGER);
    // The end of the range is exclusive: rows 1 and 2 give 2 x 2.5 = 5.0, the constant counting
    // once per row.
    ds.GetSum(u"k", 1, 3, v);
    EXPECT_DOUBLE_EQ(v.ToDouble(), 5.0);
    ds.GetSum(-1, 0, 4, v);
    EXPECT_EQ(v.vt, ZE_VT_DECIMAL);
    // Hiding the row with age 4 splits the two families: the plain calls see 1, 2, 3 and the NF
    // calls still see all four rows.
    ds.Filter(3);
    Ze_Variant max, min;
    ds.GetMax(1, 0, 10, max);
    ds.GetMin(1, 0, 10, min);
    EXPECT_EQ(max.ToInteger(), 3);
    EXPECT_EQ(min.ToInteger(), 1);
    EXPECT_DOUBLE_EQ(ds.GetAvg(1, 0, 10), 2.0);
    ds.GetMaxNF(u"age", 0, 10, max);
    EXPECT_EQ(max.ToInteger(), 4);
    // Physical rows 2 and 3 give 3 + 4 = 7, with the end cut to the row count.
    ds.GetSumNF(1, 2, 10, v);
    EXPECT_EQ(v.ToInteger(), 7);
    EXPECT_DOUBLE_EQ(ds.GetAvgNF(1, 0, 4), 2.5);
    // An empty range averages to 0.0 rather than dividing by zero.
    EXPECT_DOUBLE_EQ(ds.GetAvgNF(1, 4, 4), 0.0);
    ds.GetSumNF(u"k", 0, 10, v);
    EXPECT_DOUBLE_EQ(v.ToDouble(), 10.0);
}

}  // namespace
