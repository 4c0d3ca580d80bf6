// A record's identity follows it through the changes that move rows, and
// the watcher hears once, before anything moves, of each change of the rows.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ze_dataset.h"

namespace {

// NAME rows Ann, Bob, Cy.
void Fill(Ze_Dataset& ds) {
    ds.ClearAll();
    (void)ds.AddColumn(u"NAME", ZE_COL_STRING, 20, 0);
    for (const char16_t* name : {u"Ann", u"Bob", u"Cy"})
        ds.SetColumn(ds.AppendRow(0), u"NAME", Ze_WString(name));
}

std::u16string NameAt(const Ze_Dataset& ds, int row) {
    const Ze_Variant* value = row >= 0 ? ds.GetColumn(row, u"NAME") : nullptr;
    const Ze_WString text = value != nullptr ? value->ToString() : Ze_WString();
    return text.IsEmpty() ? std::u16string() : std::u16string(static_cast<const char16_t*>(text));
}

std::u16string Rows(const Ze_Dataset& dataset) {
    std::u16string rows;
    for (int r = 0; r < dataset.GetRowCount(); ++r)
        rows += NameAt(dataset, r) + u",";
    return rows;
}

// Notes what the rows showed when it was told of a change, and of its end
// and of reads.
class NoteTaker : public Ze_DatasetWatcher {
public:
    void BeforeRowsChange(Ze_Dataset& dataset) override { seen.push_back(Rows(dataset)); }
    void AfterRowsChange(Ze_Dataset& dataset) override { ended.push_back(Rows(dataset)); }
    void BeforeRowsRead(Ze_Dataset& dataset) override { read.push_back(Rows(dataset)); }
    std::vector<std::u16string> seen;
    std::vector<std::u16string> ended;
    std::vector<std::u16string> read;
};

TEST(DatasetRecordId, FollowsItsRecordAndIsGoneWithIt) {
    struct Case {
        const char* what;
        std::function<void(Ze_Dataset&)> change;
        const char16_t* bobIs;  // what the row found for Bob's id holds; empty: not found
    };
    Ze_Dataset other;
    Fill(other);
    const std::vector<Case> cases = {
        {"sort", [](Ze_Dataset& ds) { (void)ds.Sort(u"NAME", 0); }, u"Bob"},
        {"insert in front", [](Ze_Dataset& ds) { (void)ds.InsertRow(0, 1); }, u"Bob"},
        {"delete in front", [](Ze_Dataset& ds) { (void)ds.DeleteRow(0); }, u"Bob"},
        {"reverse", [](Ze_Dataset& ds) { (void)ds.ReverseRow(); }, u"Bob"},
        {"filter another", [](Ze_Dataset& ds) { (void)ds.Filter(u"NAME=Ann"); }, u"Bob"},
        {"written", [](Ze_Dataset& ds) { ds.SetColumn(1, u"NAME", Ze_WString(u"Rob")); }, u"Rob"},
        {"hidden", [](Ze_Dataset& ds) { (void)ds.Filter(u"NAME=Bob"); }, u""},
        {"deleted", [](Ze_Dataset& ds) { (void)ds.DeleteRow(1); }, u""},
        {"cleared", [](Ze_Dataset& ds) { ds.DeleteAll(); }, u""},
        // Another dataset's records, even with the same values, are others.
        {"copied over", [&](Ze_Dataset& ds) { (void)ds.Copy(&other); }, u""},
    };
    for (const Case& c : cases) {
        Ze_Dataset ds;
        Fill(ds);
        const std::uint64_t bob = ds.GetRecordId(1);
        ASSERT_NE(bob, 0u) << c.what;
        EXPECT_EQ(ds.GetRecordId(1), bob) << c.what << ": asked again";
        EXPECT_NE(ds.GetRecordId(0), bob) << c.what;
        c.change(ds);
        EXPECT_EQ(NameAt(ds, ds.FindRecordRow(bob)), c.bobIs) << c.what;
    }
    Ze_Dataset ds;
    EXPECT_EQ(ds.GetRecordId(0), 0u) << "no row";
    EXPECT_EQ(ds.FindRecordRow(0), -1);
}

TEST(DatasetRecordId, AGroupRowIsKnownByTheRowItStandsBehindAndItsLevel) {
    // Grouped by NAME, each name its own group: Ann, G, Bob, G, Cy, G. The
    // place of Bob's footer is looked up after each change.
    struct Case {
        const char* what;
        std::function<void(Ze_Dataset&)> change;
        int row;  // where Bob's footer then is; -1: gone
    };
    const std::vector<Case> cases = {
        {"nothing", [](Ze_Dataset&) {}, 3},
        {"insert in front", [](Ze_Dataset& ds) { (void)ds.InsertRow(0, 1); }, 4},
        {"delete in front", [](Ze_Dataset& ds) { (void)ds.DeleteRow(0); }, 2},
        // A sort leaves the rows without their group rows.
        {"sort", [](Ze_Dataset& ds) { (void)ds.Sort(u"NAME", 0); }, -1},
        {"delete Bob", [](Ze_Dataset& ds) { (void)ds.DeleteRow(2); }, -1},
        {"ungroup", [](Ze_Dataset& ds) { (void)ds.SetGroupStr(Ze_WString()); }, -1},
    };
    for (const Case& c : cases) {
        Ze_Dataset ds;
        Fill(ds);
        (void)ds.SetGroupStr(Ze_WString(u"NAME"));
        ASSERT_EQ(ds.GetRowCount(), 6) << c.what;
        const Ze_Dataset::RowPlace footer = ds.GetRowPlace(3);
        const Ze_Dataset::RowPlace bob = ds.GetRowPlace(2);
        EXPECT_EQ(footer.record, bob.record) << c.what;
        EXPECT_EQ(footer.level, 1) << c.what;
        EXPECT_EQ(bob.level, 0) << c.what;
        c.change(ds);
        EXPECT_EQ(ds.FindRowPlace(footer), c.row) << c.what;
        if (c.row >= 0) {
            EXPECT_EQ(ds.GetRowLevel(c.row), 1) << c.what;
            EXPECT_EQ(NameAt(ds, ds.FindRowPlace(bob)), u"Bob") << c.what;
        }
    }
    // A row past the end has no place.
    Ze_Dataset ds;
    Fill(ds);
    EXPECT_EQ(ds.GetRowPlace(7).record, 0U);
}

TEST(DatasetRecordId, AppendedRowsAreNewRecordsEvenFromTheDatasetItself) {
    // Appended from itself, or from a copy whose records carry the same
    // identities: each row still names one record, and Bob's stays his.
    for (const bool fromCopy : {false, true}) {
        Ze_Dataset ds;
        Fill(ds);
        const std::uint64_t bob = ds.GetRecordId(1);
        const Ze_Dataset copy(ds);
        (void)ds.Append(fromCopy ? &copy : &ds, 0);
        ASSERT_EQ(ds.GetRowCount(), 6) << fromCopy;
        std::set<std::uint64_t> ids;
        for (int r = 0; r < ds.GetRowCount(); ++r)
            ids.insert(ds.GetRecordId(r));
        EXPECT_EQ(ids.size(), 6u) << fromCopy;
        EXPECT_EQ(ds.FindRecordRow(bob), 1) << fromCopy;
        (void)ds.Sort(u"NAME", 0);
        ds.SetColumn(ds.FindRecordRow(bob), u"NAME", Ze_WString(u"Rob"));
        EXPECT_EQ(NameAt(ds, 0) + NameAt(ds, 1) + NameAt(ds, 4), u"CyCyAnn") << fromCopy;
        // Only Bob's own record took the name, not its twin.
        const std::u16string bobs = NameAt(ds, 2) + u"/" + NameAt(ds, 3);
        EXPECT_TRUE(bobs == u"Rob/Bob" || bobs == u"Bob/Rob") << fromCopy;
    }
}

TEST(DatasetRecordId, TheWatcherIsToldOnceBeforeEachChangeOfTheRows) {
    Ze_Dataset other;
    Fill(other);
    const std::vector<std::pair<const char*, std::function<void(Ze_Dataset&)>>> changes = {
        {"sort",
         [](Ze_Dataset& ds) {
             (void)ds.Sort(u"NAME", 0);
         }},
        {"filter",
         [](Ze_Dataset& ds) {
             (void)ds.Filter(u"NAME=Ann");
         }},
        {"insert",
         [](Ze_Dataset& ds) {
             (void)ds.InsertRow(0, 1);
         }},
        {"append",
         [](Ze_Dataset& ds) {
             (void)ds.AppendRow(1);
         }},
        {"delete",
         [](Ze_Dataset& ds) {
             (void)ds.DeleteRow(0);
         }},
        {"delete all",
         [](Ze_Dataset& ds) {
             ds.DeleteAll();
         }},
        {"clear",
         [](Ze_Dataset& ds) {
             ds.ClearAll();
         }},
        {"copy",
         [&](Ze_Dataset& ds) {
             (void)ds.Copy(&other);
         }},
        {"assign",
         [&](Ze_Dataset& ds) {
             (void)ds.Assign(&other);
         }},
        {"append rows",
         [&](Ze_Dataset& ds) {
             (void)ds.Append(&other, 0);
         }},
        {"load XML",
         [](Ze_Dataset& ds) {
             (void)ds.LoadDataXml(u"<Dataset id='x'/>", 17, 1);
         }},
        // A column may take the place an edit's column had.
        {"add a column",
         [](Ze_Dataset& ds) {
             (void)ds.AddColumn(u"NOTE", ZE_COL_STRING, 10, 0);
         }},
        {"add a constant column",
         [](Ze_Dataset& ds) {
             (void)ds.AddConstColumn(u"KIND", Ze_Variant(u"k"));
         }},
    };
    for (const auto& [what, change] : changes) {
        Ze_Dataset ds;
        Fill(ds);
        NoteTaker watcher;
        ds.SetWatcher(&watcher);
        change(ds);
        ASSERT_EQ(watcher.seen.size(), 1u) << what;
        EXPECT_EQ(watcher.seen[0], u"Ann,Bob,Cy,") << what << ": told before anything moved";
        // A copy of the dataset has no watcher; the dataset keeps its own.
        const Ze_Dataset copy(ds);
        EXPECT_EQ(copy.GetWatcher(), nullptr) << what;
        ds = other;
        EXPECT_EQ(ds.GetWatcher(), &watcher) << what;
    }
    // Writing a cell moves no row.
    Ze_Dataset ds;
    Fill(ds);
    NoteTaker watcher;
    ds.SetWatcher(&watcher);
    ds.SetColumn(0, u"NAME", Ze_WString(u"Ada"));
    EXPECT_TRUE(watcher.seen.empty());
}

TEST(DatasetRecordId, TheWatcherHearsTheEndOfAChangeOnceAndReadsOutsideChanges) {
    Ze_Dataset ds;
    Fill(ds);
    NoteTaker watcher;
    ds.SetWatcher(&watcher);
    {
        // A change made of others ends once, after all of them.
        const Ze_Dataset::RowsChange change(ds);
        (void)ds.Sort(u"NAME", 0);
        (void)ds.DeleteRow(0);
        ds.NoticeRead();
        EXPECT_TRUE(watcher.ended.empty());
    }
    EXPECT_EQ(watcher.seen, std::vector<std::u16string>{u"Ann,Bob,Cy,"});
    EXPECT_EQ(watcher.ended, std::vector<std::u16string>{u"Bob,Ann,"});
    EXPECT_TRUE(watcher.read.empty()) << "a read inside a change is part of it";
    ds.NoticeRead();
    EXPECT_EQ(watcher.read, std::vector<std::u16string>{u"Bob,Ann,"});
}

TEST(DatasetRecordId, FollowRecordLooksWhereTheRecordStoodFirst) {
    Ze_Dataset ds;
    Fill(ds);
    const std::uint64_t bob = ds.GetRecordId(1);
    EXPECT_EQ(ds.FollowRecord(bob, 1), 1);
    (void)ds.InsertRow(0, 1);
    EXPECT_EQ(ds.FollowRecord(bob, 1), 2) << "moved: found elsewhere";
    (void)ds.DeleteRow(2);
    EXPECT_EQ(ds.FollowRecord(bob, 2), -1);
    EXPECT_EQ(ds.FollowRecord(0, 0), -1);
}

}  // namespace
