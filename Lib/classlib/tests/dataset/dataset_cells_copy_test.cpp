// Reading and writing dataset cells, lookups, whole-table copies and appends,
// and dataset lists.
#include <gtest/gtest.h>

#include "dataset_fixture.h"
#include "ze_datasetlist.h"

using namespace ze_dataset_test;

namespace {

using Names = std::vector<std::u16string>;

TEST(DatasetCells, ReadersCoverConstantsMissesAndOriginals) {
    // The people have the columns name at 0 and age at 1, so the constant added next is read as
    // column 2. A constant has the same value for each row and can be read with row -1, where an
    // ordinary column gives null.
    Ze_Dataset ds = People({{u"a", 5}, {u"b", 6}, {u"c", 7}});
    ds.AddConstColumn(u"k", Ze_Variant(u"K"));
    EXPECT_EQ(CellText(ds.GetColumn(-1, 2)), u"K");
    EXPECT_EQ(CellText(ds.GetColumn(0, 2)), u"K");
    EXPECT_EQ(ds.GetColumn(-1, 0), nullptr);
    // The NN readers answer a miss with one shared null variant instead of a null pointer, so the
    // tests compare addresses.
    EXPECT_EQ(&ds.GetColumnNN(5, 0), &Ze_Variant::_ZeNullVariant);
    EXPECT_EQ(&ds.GetColumnNN(0, u"none"), &Ze_Variant::_ZeNullVariant);
    EXPECT_EQ(ds.GetColumnNF(3, 0), nullptr);
    // The column was added as k and is found as K: ids match without regard to case.
    EXPECT_EQ(CellText(ds.GetColumnNF(-1, u"K")), u"K");
    Ze_Variant out(1);
    ds.GetColumn(9, 0, out);
    EXPECT_EQ(out.ToInteger(), 1);  // a miss leaves out alone
    ds.GetColumn(1, u"name", out);
    EXPECT_EQ(Text(out.ToString()), u"b");

    ds.SetUpdate(1);
    EXPECT_EQ(ds.SetColumn(0, u"age", 8), 1);
    EXPECT_EQ(ds.GetOrgColumn(0, 1)->ToInteger(), 5);
    EXPECT_EQ(ds.GetOrgColumnNF(0, u"age")->ToInteger(), 5);
    EXPECT_EQ(ds.GetColumn(0, 1)->ToInteger(), 8);
    EXPECT_EQ(ds.GetOrgColumn(1, 1)->ToInteger(), 6);  // no original: the value
    EXPECT_EQ(ds.GetOrgBuffColumn(0, u"age")->ToInteger(), 5);
    // The buffer holds one original, that of row 0; rows that were not changed have none.
    EXPECT_EQ(ds.GetOrgBuffColumn(1, 0), nullptr);
    // Deleted rows are counted on their own, so c is deletion 0 even though the original of row 0
    // is held as well.
    ds.DeleteRow(2);
    EXPECT_EQ(ds.GetDelColumn(0, u"age")->ToInteger(), 7);
    EXPECT_EQ(&ds.GetDelColumnNN(1, 0), &Ze_Variant::_ZeNullVariant);
    // Accepting the changes drops the original 5, so the original now reads as the current 8.
    ds.ApplyChange();
    EXPECT_EQ(ds.GetOrgColumn(0, 1)->ToInteger(), 8);
}

TEST(DatasetCells, WritersRefuseGroupRowsAndMisses) {
    Ze_Dataset ds = People({{u"a", 1}, {u"a", 2}});
    // Both rows share the name a and form one group, whose footer becomes visible row 2.
    ds.SetGroupStr(Ze_WString(u"name"));
    ASSERT_EQ(ds.GetRowType(2), ZE_ROW_GROUP);
    EXPECT_EQ(ds.SetColumn(2, 1, 5), 0);
    EXPECT_EQ(ds.SetColumn(9, 1, 5), 0);
    EXPECT_EQ(ds.SetColumn(0, -1, 5), 0);
    EXPECT_EQ(ds.SetColumn(0, u"none", 5), 0);
    EXPECT_EQ(ds.SetColumnNF(2, 1, 5), 0);
    // Values are converted to the column's type on writing: the text 12 is read back as the
    // integer 12, and the 2.9 written below leaves an integer cell.
    EXPECT_EQ(ds.SetColumn(1, u"age", u"12", -1), 1);
    EXPECT_EQ(ds.GetColumn(1, 1)->ToInteger(), 12);
    EXPECT_EQ(ds.SetColumnNF(0, u"age", 2.9), 1);
    EXPECT_EQ(ds.GetColumnNF(0, 1)->vt, ZE_VT_INTEGER);
}

TEST(DatasetCells, Lookups) {
    Ze_Dataset ds = People({{u"ABC", 1}, {u"abd", 2}, {u"x", 3}});
    EXPECT_EQ(ds.LookupDataRow(Ze_WString(u"name"), Ze_WString(u"abd")), 1);
    // The plain lookup minds case, so ABD does not find abd. The As form ignores case and accepts
    // part of a text: ab finds ABC.
    EXPECT_EQ(ds.LookupDataRow(Ze_WString(u"name"), Ze_WString(u"ABD")), -1);
    EXPECT_EQ(ds.LookupDataRowAs(Ze_WString(u"name"), Ze_WString(u"ab")), 0);
    EXPECT_EQ(ds.LookupDataRowAs(Ze_WString(u"nope"), Ze_WString(u"ab")), -1);
    // Hiding ABC moves the others up, and lookups answer with visible row numbers.
    ds.Filter(0);
    EXPECT_EQ(ds.LookupDataRowAs(Ze_WString(u"name"), Ze_WString(u"ab")), 0);  // abd, now visible row 0
    EXPECT_EQ(CellText(ds.LookupDataText(Ze_WString(u"name"), Ze_WString(u"x"), Ze_WString(u"age"))), u"3");
    EXPECT_EQ(ds.LookupDataText(Ze_WString(u"name"), Ze_WString(u"q"), Ze_WString(u"age")), nullptr);
}

TEST(DatasetCopy, AssignKeepsTheFilterAssignNFAndCopyDoNot) {
    // The source has an updated row, a with its age changed from 1 to 9, and a hidden row, b. The
    // three ways of copying differ in what they do with these.
    Ze_Dataset source = People({{u"a", 1}, {u"b", 2}, {u"c", 3}});
    source.SetUpdate(1);
    source.SetColumn(0, 1, 9);
    source.Filter(1);
    Ze_Dataset assigned;
    EXPECT_EQ(assigned.Assign(&source), 2);
    EXPECT_EQ(Column(assigned, 0), (Names{u"a", u"c"}));
    Ze_Dataset plain;
    // AssignNF takes the hidden row too and clears its filter mark, while the original 1 of the
    // updated row still travels.
    EXPECT_EQ(plain.AssignNF(&source), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(plain[r].GetFilter(), 0);
    EXPECT_EQ(plain.GetOrgColumn(0, 1)->ToInteger(), 1);
    Ze_Dataset copy;
    // Copy takes current values as normal rows without originals, so the original of row 0 reads
    // as 9.
    EXPECT_EQ(copy.Copy(&source), 3);
    EXPECT_EQ(copy.GetRowType(0), ZE_ROW_NORMAL);
    EXPECT_EQ(copy.GetOrgBuffCount(), 0);
    EXPECT_EQ(copy.GetOrgColumn(0, 1)->ToInteger(), 9);
    EXPECT_EQ(source.GetRowType(0), ZE_ROW_UPDATED);  // the source is untouched
    // Assigning null empties the target, columns included, while assigning a dataset to itself
    // leaves its two visible rows.
    EXPECT_EQ(copy.Assign(nullptr), 0);
    EXPECT_EQ(copy.GetColCount(), 0);
    EXPECT_EQ(assigned.Assign(&assigned), 2);
}

TEST(DatasetCopy, AppendUsesVisibleRowsAndMatchesColumnsByName) {
    Ze_Dataset other(0, 0);
    // The columns stand in the opposite order to those of People, so matching by position would
    // put ages into names.
    other.AddColumn(u"age", ZE_COL_INT, 0, 1);
    other.AddColumn(u"name", ZE_COL_STRING, 0, 1);
    for (int i = 0; i < 3; ++i) {
        other.SetColumn(other.AppendRow(0), 0, 10 + i);
        other.SetColumn(i, 1, Ze_WString(i == 0 ? u"x" : (i == 1 ? u"y" : u"z")));
    }
    other.Filter(0);  // shows y and z only
    Ze_Dataset byName = People({{u"a", 1}});
    // The result is the row count after appending: one row of its own plus the two visible ones.
    EXPECT_EQ(byName.Append(&other, ZE_DS_APPEND_BY_NAME), 3);
    EXPECT_EQ(Column(byName, 0), (Names{u"a", u"y", u"z"}));
    EXPECT_EQ(Column(byName, 1), (Names{u"1", u"11", u"12"}));

    Ze_Dataset empty;
    EXPECT_EQ(empty.Append(&other, ZE_DS_APPEND_BY_POSITION), 2);  // takes the columns first
    EXPECT_EQ(empty.GetNormalCount(), 2);
    EXPECT_EQ(CellText(empty.GetColumn(0, u"name")), u"y");
}

TEST(DatasetCopy, MergeListSideBySide) {
    Ze_Dataset a = People({{u"p", 1}, {u"q", 2}});
    a.SetId(Ze_WString(u"a"));
    Ze_Dataset b = People({{u"r", 3}});
    b.SetId(Ze_WString(u"b"));
    Ze_DatasetList list(0);
    list.AddDataset(u"a", &a);
    list.AddDataset(u"b", &b);
    Ze_Dataset merged(0, 0);
    // The result has as many rows as the longest dataset, 2, and both datasets' columns, 2 + 2,
    // under ids such as b_name. Dataset b has one row, so its cell in row 1 is missing.
    EXPECT_EQ(merged.Merge(&list, ZE_DS_MERGE_PREFIXED_IDS), 2);
    EXPECT_EQ(merged.GetNormalCount(), 4);
    EXPECT_EQ(CellText(merged.GetColumn(0, u"b_name")), u"r");
    EXPECT_EQ(merged.GetColumn(1, u"b_name"), nullptr);
    EXPECT_EQ(CellText(merged.GetColumn(1, u"a_age")), u"2");
    Ze_Dataset joined(0, 0);
    EXPECT_EQ(joined.Merge(&list, ZE_DS_MERGE_PLAIN_IDS), 2);
    // Without prefixes the ids of both datasets coincide, so two columns remain.
    EXPECT_EQ(joined.GetNormalCount(), 2);
    EXPECT_EQ(Column(joined, 0), (Names{u"p", u"q"}));         // the first dataset wins
    EXPECT_EQ(joined.Merge(&list, ZE_DS_MERGE_PLAIN_IDS), 0);  // only into an empty dataset

    Ze_Dataset target = People({});
    // Hides r before s is appended, which makes s visible row 0; the merge takes just that row.
    b.Filter(0);
    b.AppendRow(0);
    b.SetColumn(0, 0, Ze_WString(u"s"));
    EXPECT_EQ(target.Merge(&b), 1);
    EXPECT_EQ(Column(target, 0), (Names{u"s"}));
    Ze_Dataset appended = People({{u"t", 0}});
    // Four rows: t, the two of a and one of b.
    EXPECT_EQ(appended.AppendData(&list), 4);
}

TEST(DatasetList, AddFindReplaceAndRename) {
    Ze_DatasetList list;
    Ze_Dataset b = People({{u"x", 1}});
    b.SetId(Ze_WString(u"B"));
    EXPECT_EQ(list.AddDataset(u"B", &b), 0);
    // A dataset whose own id is B added under A: it lands as A, B stays.
    Ze_Dataset other = People({{u"y", 2}, {u"z", 3}});
    other.SetId(Ze_WString(u"B"));
    // A is placed ahead of B, so it gets index 0 and B moves to 1. The id passed in decides, not
    // the dataset's own.
    EXPECT_EQ(list.AddDataset(u"A", &other), 0);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FindId(u"a"), 0);
    EXPECT_EQ(list.GetItem(u"b")->GetRowCount(), 1);
    // An existing id takes the content and keeps its index.
    EXPECT_EQ(list.AddDataset(u"b", &other), 1);
    EXPECT_EQ(list.GetItem(1)->GetRowCount(), 2);
    // The entry keeps its id B although it was addressed as b and filled from another dataset.
    EXPECT_EQ(Text(list.GetItem(1)->GetId()), u"B");
    EXPECT_EQ(list.AddDataset(u"c", nullptr), -1);
    // An unknown id gives null and adds no entry, as the count shows.
    EXPECT_EQ(list.GetSafeItem(u"c", 1), nullptr);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.DeleteDataset(u"A"), 0);
    EXPECT_EQ(list.DeleteDataset(u"A"), -1);
    // One entry is left at this point. Asking for index 3 extends the list to four, with the slots
    // between left empty: GetItem gives null for slot 2, and the index operator gives the shared
    // null dataset.
    EXPECT_NE(list.GetSafeItem(3, 1), nullptr);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(&list[2], &Ze_Dataset::_ZeNullDataset);
}

}  // namespace
