// Deleting many rows at once (selected rows, every row, the inserted rows a
// reset drops, the group rows): the rows left, their order, the recorded
// deletions, the originals of updated rows, the index and the watcher's
// notices are what deleting the rows one by one, highest first, gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "dataset_fixture.h"
#include "ze_dataset.h"

using namespace ze_dataset_test;

namespace {

using Names = std::vector<std::u16string>;

// Everything a deletion can change, as text: the visible rows with their
// type, physical row, selection and original; the records in physical
// order; the original buffer; whether changes are pending; and the rows a
// reset of a copy brings back.
std::u16string Describe(const Ze_Dataset& ds) {
    std::u16string out;
    const auto add = [&out](std::initializer_list<std::u16string> parts) {
        for (const std::u16string& part : parts)
            out.append(part);
    };
    const auto number = [](int n) {
        return Text(Ze_WString::FromInteger(n));
    };
    add({u"visible:"});
    for (int r = 0; r < ds.GetRowCount(); ++r) {
        add({u" ", number(ds.GetRowType(r))});
        if (ds.GetRowType(r) == ZE_ROW_GROUP)
            continue;
        add({u"@", number(ds.GetRowIndex(r)), u":", CellText(ds.GetColumn(r, 0))});
        if (ds.GetSelect(r) != 0)
            add({u"*"});
        if (ds.GetRowType(r) == ZE_ROW_UPDATED)
            add({u"(was ", CellText(ds.GetOrgColumn(r, 0)), u")"});
    }
    add({u"\nrecords:"});
    for (int p = 0; p < ds.GetRowCountNF(); ++p)
        add({u" ", CellText(ds.GetColumnNF(p, 0))});
    add({u"\noriginals:"});
    for (int k = 0; k < ds.GetOrgBuffCount(); ++k)
        add({u" ", number(ds.GetOrgBuffType(k)), u":", CellText(ds.GetOrgBuffColumn(k, 0))});
    add({u"\nupdated: ", number(ds.IsUpdated())});
    Ze_Dataset reset(ds);
    reset.UnFilter();
    reset.Reset();
    add({u"\nafter reset:"});
    for (const std::u16string& name : Column(reset, 0))
        add({u" ", name});
    return out;
}

// Deletes the selected rows one by one, highest physical row first, each
// through its visible row: the row-by-row reading of DeleteSelected, for
// datasets whose selected rows are all visible.
int DeleteSelectedOneByOne(Ze_Dataset& ds) {
    int deleted = 0;
    for (int p = ds.GetRowCountNF() - 1; p >= 0; --p) {
        for (int r = 0; r < ds.GetRowCount(); ++r) {
            if (ds.GetRowType(r) == ZE_ROW_GROUP || ds.GetRowIndex(r) != p || ds.GetSelect(r) == 0)
                continue;
            ds.SetSelect(r, 0);
            if (ds.DeleteRow(r) == 0)
                ++deleted;
            break;
        }
    }
    if (deleted > 0 && !Text(ds.GetGroupStr()).empty())
        ds.RecalcGroup();
    return deleted;
}

// Names r0, r1, ... with ages 0, 1, ...
Ze_Dataset Numbered(int n) {
    Ze_Dataset ds(0, 0);
    ds.SetId(Ze_WString(u"rows"));
    ds.AddColumn(u"name", ZE_COL_STRING, 20, ZE_SUMM_NONE);
    ds.AddColumn(u"age", ZE_COL_INT, 4, ZE_SUMM_SUM);
    for (int i = 0; i < n; ++i) {
        const int r = ds.AppendRow(0);
        ds.SetColumn(r, 0, Ze_WString(u"r") + Ze_WString::FromInteger(i));
        ds.SetColumn(r, 1, i % 5);
    }
    return ds;
}

// Random datasets of updated, inserted, hidden and selected rows, grouped
// or not: deleting the selected rows at once leaves what deleting them one
// by one leaves.
TEST(DatasetBulkDelete, SelectedRowsGoAsTheyWouldOneByOne) {
    std::uint64_t seed = 0x2545F4914F6CDD1DULL;
    const auto next = [&seed](int bound) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return static_cast<int>(seed % static_cast<std::uint64_t>(bound));
    };
    for (int round = 0; round < 60; ++round) {
        Ze_Dataset ds = Numbered(1 + next(40));
        const bool grouped = round % 4 == 3;
        const bool filtered = round % 4 == 2;
        ds.SetUpdate(round % 4 != 0 ? 1 : 0);
        for (int i = next(8); i > 0; --i)  // inserted rows
            ds.SetColumn(ds.InsertRow(next(ds.GetRowCount() + 1), 1), 0, Ze_WString(u"new"));
        for (int i = next(12); i > 0; --i) {  // updated rows, some twice
            const int r = next(ds.GetRowCount());
            ds.SetColumn(r, 0, Ze_WString(u"u") + Ze_WString::FromInteger(round * 100 + i));
        }
        for (int i = next(3); i > 0 && ds.GetRowCount() > 1; --i)  // earlier deletions
            ds.DeleteRow(next(ds.GetRowCount()));
        if (filtered)
            for (int i = next(6); i > 0 && ds.GetRowCount() > 1; --i)
                ds.Filter(next(ds.GetRowCount()));
        if (grouped)
            ds.SetGroupStr(Ze_WString(u"age"));
        for (int r = 0; r < ds.GetRowCount(); ++r)
            if (ds.GetRowType(r) != ZE_ROW_GROUP && next(3) == 0)
                ds.SetSelect(r, 1);

        Ze_Dataset oneByOne(ds);
        const int expected = DeleteSelectedOneByOne(oneByOne);
        const std::u16string before = Describe(ds);
        EXPECT_EQ(ds.DeleteSelected(), expected) << "round " << round;
        EXPECT_EQ(Describe(ds), Describe(oneByOne)) << "round " << round << "\nbefore:\n"
                                                    << std::string(before.begin(), before.end());
        if (HasFailure())
            return;
    }
}

// Selected rows hidden by a filter go too; the visible rows keep their
// records and the index stays right for later inserts and deletes.
TEST(DatasetBulkDelete, HiddenSelectedRowsGoAndTheIndexFollows) {
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"c", 3}, {u"d", 4}, {u"e", 5}, {u"f", 6}});
    ds.SetSelect(2, 1);
    ds.SetSelect(4, 1);
    ds.Filter(2);  // hides c, selected: visible a b d e f
    ds.SetSelect(1, 1);
    EXPECT_EQ(ds.DeleteSelected(), 3);
    EXPECT_EQ(Column(ds, 0), (Names{u"a", u"d", u"f"}));
    EXPECT_EQ(ds.GetRowIndex(1), 1);
    EXPECT_EQ(ds.GetRowIndex(2), 2);
    EXPECT_EQ(ds.InsertRow(2, 0), 2);
    ds.SetColumn(2, 0, Ze_WString(u"x"));
    EXPECT_EQ(ds.DeleteRow(0), 0);
    EXPECT_EQ(Column(ds, 0), (Names{u"d", u"x", u"f"}));
    ds.UnFilter();
    EXPECT_EQ(Column(ds, 0), (Names{u"d", u"x", u"f"}));
}

// The fixed cases: what is left, what is recorded, what a reset restores.
TEST(DatasetBulkDelete, RowsLeftRecordedAndRestored) {
    struct Case {
        const char* name;
        void (*prepare)(Ze_Dataset&);
        void (*remove)(Ze_Dataset&);
        Names left;
        Names originals;  // type:name of the original buffer
        Names restored;
    };
    const Case cases[] = {
        {"nothing selected",
         [](Ze_Dataset& ds) { ds.SetUpdate(1); },
         [](Ze_Dataset& ds) { EXPECT_EQ(ds.DeleteSelected(), 0); },
         {u"a", u"b", u"c", u"d"},
         {},
         {u"a", u"b", u"c", u"d"}},
        {"untracked",
         [](Ze_Dataset& ds) {
             ds.SetSelect(0, 1);
             ds.SetSelect(2, 1);
         },
         [](Ze_Dataset& ds) { EXPECT_EQ(ds.DeleteSelected(), 2); },
         {u"b", u"d"},
         {},
         {u"b", u"d"}},
        {"updated rows give their originals",
         [](Ze_Dataset& ds) {
             ds.SetUpdate(1);
             ds.SetColumn(1, 0, Ze_WString(u"B"));
             ds.SetColumn(3, 0, Ze_WString(u"D"));
             ds.SetSelect(1, 1);
             ds.SetSelect(2, 1);
         },
         [](Ze_Dataset& ds) {
             EXPECT_EQ(ds.DeleteSelected(), 2);
             EXPECT_EQ(CellText(ds.GetOrgColumn(1, 0)), u"d");  // D follows its original
         },
         {u"a", u"D"},
         {u"4:d", u"8:c", u"8:b"},
         {u"a", u"b", u"c", u"d"}},
        {"every row, updated and inserted ones among them",
         [](Ze_Dataset& ds) {
             ds.SetUpdate(1);
             ds.SetColumn(2, 0, Ze_WString(u"C"));
             ds.SetColumn(ds.InsertRow(1, 1), 0, Ze_WString(u"new"));
         },
         [](Ze_Dataset& ds) { ds.DeleteAll(); },
         {},
         {u"8:d", u"8:c", u"8:b", u"8:a"},
         {u"a", u"b", u"c", u"d"}},
        {"a reset drops the inserted rows",
         [](Ze_Dataset& ds) {
             ds.SetUpdate(1);
             for (int r : {4, 2, 0})
                 ds.SetColumn(ds.InsertRow(r, 1), 0, Ze_WString(u"new"));
         },
         [](Ze_Dataset& ds) { ds.Reset(); },
         {u"a", u"b", u"c", u"d"},
         {},
         {u"a", u"b", u"c", u"d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"c", 3}, {u"d", 4}});
        c.prepare(ds);
        c.remove(ds);
        EXPECT_EQ(Column(ds, 0), c.left);
        Names originals;
        for (int k = 0; k < ds.GetOrgBuffCount(); ++k) {
            std::u16string entry = Text(Ze_WString::FromInteger(ds.GetOrgBuffType(k)));
            entry.append(u":").append(CellText(ds.GetOrgBuffColumn(k, 0)));
            originals.push_back(entry);
        }
        EXPECT_EQ(originals, c.originals);
        for (int r = 0; r < ds.GetRowCount(); ++r)
            EXPECT_EQ(ds.GetSelect(r), 0);
        ds.Reset();
        EXPECT_EQ(Column(ds, 0), c.restored);
    }
}

// Groups are rebuilt over the rows left; clearing them drops every group
// row and leaves the data rows in their order.
TEST(DatasetBulkDelete, GroupsFollowTheRowsLeft) {
    Ze_Dataset ds = People({{u"a", 1}, {u"a", 2}, {u"b", 3}, {u"b", 4}, {u"c", 5}});
    ds.SetGroupStr(Ze_WString(u"name"));
    ASSERT_EQ(Column(ds, 1), (Names{u"1", u"2", u"G1", u"3", u"4", u"G1", u"5", u"G1"}));
    ds.SetSelect(1, 1);
    ds.SetSelect(3, 1);
    ds.SetSelect(4, 1);
    EXPECT_EQ(ds.DeleteSelected(), 3);
    EXPECT_EQ(Column(ds, 1), (Names{u"1", u"G1", u"5", u"G1"}));
    EXPECT_EQ(ds.ClearGroup(), 1);
    EXPECT_EQ(Column(ds, 1), (Names{u"1", u"5"}));
    EXPECT_EQ(ds.ClearGroup(), 0);
}

// One change of the rows, told once, whatever the number of rows.
TEST(DatasetBulkDelete, TheWatcherIsToldOnce) {
    struct Counter : Ze_DatasetWatcher {
        int before = 0;
        int after = 0;
        int rowsAtNotice = -1;
        void BeforeRowsChange(Ze_Dataset& ds) override {
            ++before;
            rowsAtNotice = ds.GetRowCount();
        }
        void AfterRowsChange(Ze_Dataset&) override { ++after; }
    } counter;
    Ze_Dataset ds = Numbered(50);
    ds.SetWatcher(&counter);
    for (int r = 0; r < 50; r += 2)
        ds.SetSelect(r, 1);
    EXPECT_EQ(ds.DeleteSelected(), 25);
    EXPECT_EQ(counter.before, 1);
    EXPECT_EQ(counter.after, 1);
    EXPECT_EQ(counter.rowsAtNotice, 50);
    ds.SetUpdate(1);
    ds.DeleteAll();
    EXPECT_EQ(counter.before, 2);
    EXPECT_EQ(counter.after, 2);
    ds.SetWatcher(nullptr);
}

}  // namespace
