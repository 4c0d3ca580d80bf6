// The layout serial and the inline cell reads: every operation that may
// change which column an index names moves the serial, and the inline reads
// give the very cells the general readers give, whatever the row, column,
// filter or original buffer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dataset_fixture.h"

namespace {

using ze_dataset_test::People;

// One way of changing a dataset's layout. The text is printed on failure, since every step shares
// one check in the loop.
struct LayoutStep {
    const char* what;
    std::function<void(Ze_Dataset&)> apply;
};

TEST(DatasetLayout, EveryLayoutChangeMovesTheSerial) {
    // The steps capture these objects by reference, so they must outlive the loop that runs the
    // steps.
    const Ze_Dataset other = People({{u"ann", 30}});
    Ze_Dataset wider(0, 0);
    wider.AddColumn(u"city", ZE_COL_STRING, 20, ZE_SUMM_NONE);
    Ze_Buffer saved;
    ASSERT_GT(other.Save(saved, ZE_DS_WRITE_PLAIN), 0);
    const LayoutStep steps[] = {
        {"add a column",
         [](Ze_Dataset& ds) {
             ds.AddColumn(u"city", ZE_COL_STRING, 20, ZE_SUMM_NONE);
         }},
        {"add a column by definition",
         [](Ze_Dataset& ds) {
             const Ze_ColInfo column{Ze_WString(u"zip")};
             ds.AddColumn(&column);
         }},
        {"append a column list",
         [&](Ze_Dataset& ds) {
             ds.AppendColList(&wider.GetColList());
         }},
        {"add a constant",
         [](Ze_Dataset& ds) {
             ds.AddConstColumn(u"k", Ze_Variant(1));
         }},
        {"add a constant text",
         [](Ze_Dataset& ds) {
             ds.AddConstStr(u"t", u"x", -1);
         }},
        {"rename a column",
         [](Ze_Dataset& ds) {
             // The rename goes through the column's own record and calls no method of the dataset
             // for the change itself, yet the serial still has to move.
             ds.GetSafeColInfo(0)->SetId(u"label", -1);
         }},
        {"empty",
         [](Ze_Dataset& ds) {
             ds.ClearAll();
         }},
        {"assign",
         [&](Ze_Dataset& ds) {
             ds.Assign(&other);
         }},
        {"assign without index",
         [&](Ze_Dataset& ds) {
             ds.AssignNF(&other);
         }},
        {"copy",
         [&](Ze_Dataset& ds) {
             ds.Copy(&other);
         }},
        {"assignment operator",
         [&](Ze_Dataset& ds) {
             ds = other;
         }},
        {"load the binary form",
         [&](Ze_Dataset& ds) {
             ds.Load(saved, 0);
         }},
        {"load XML",
         [](Ze_Dataset& ds) {
             ds.LoadDataXml(u"<dataset/>", -1, ZE_DS_LOAD_CLEAR);
         }},
        {"change the code page",
         [](Ze_Dataset& ds) {
             // Picks whichever of the two pages is not current, because setting the current page
             // again is no change and need not move the serial.
             ds.SetCurrentCodePage(ds.GetCurrentCodePage() == 1252 ? 65001 : 1252);
         }},
    };
    // Each step gets a fresh dataset, so one step's change cannot hide that another left the
    // serial alone. Only a different serial is required, not a larger one.
    for (const LayoutStep& step : steps) {
        Ze_Dataset ds = People({{u"bob", 40}, {u"cy", 50}});
        const std::uint64_t before = ds.GetLayoutSerial();
        step.apply(ds);
        EXPECT_NE(before, ds.GetLayoutSerial()) << step.what;
    }
}

// The inner scope destroys the first dataset before the second is built with the same columns,
// perhaps at the same address. The serial alone must tell them apart, so that something remembered
// about the first is not taken as valid for the second.
TEST(DatasetLayout, DatasetsBuiltOneAfterAnotherStartApart) {
    std::uint64_t first = 0;
    {
        const Ze_Dataset ds = People({});
        first = ds.GetLayoutSerial();
    }
    const Ze_Dataset next = People({});
    EXPECT_NE(first, next.GetLayoutSerial());
}

// Every cell address over rows and columns out of range and a constant
// column, plain, filtered and grouped, current and original.
TEST(DatasetLayout, InlineCellsAreTheGeneralReadersCells) {
    Ze_Dataset ds = People({{u"ann", 30}, {u"bob", 40}, {u"cy", 50}});
    ds.AddConstColumn(u"k", Ze_Variant(7));
    // Tracking has to be on before the write. Only then does changing bob's age from 40 to 41 keep
    // an original row for the original readers to find.
    ds.SetUpdate(1);
    ds.SetColumn(1, 1, 41);
    ASSERT_EQ(1, ds.GetOrgBuffCount());
    // Untouched, with the first row hidden, and ordered by falling age: 50, 41, 30.
    const std::function<void(Ze_Dataset&)> states[] = {
        [](Ze_Dataset&) {},
        [](Ze_Dataset& d) { d.Filter(0); },
        [](Ze_Dataset& d) { d.Sort(u"age:D", 1); },
    };
    for (const auto& state : states) {
        Ze_Dataset view(ds);
        state(view);
        // Both loops run from -1 up to and including the count, one step out of range at each end.
        // Column 2 is the constant, after name and age.
        for (int row = -1; row <= view.GetRowCount(); ++row) {
            for (int col = -1; col <= view.GetColCount(); ++col) {
                // Addresses are compared, not values. A copy of the right value would fail, and
                // out of range both readers must return the same object.
                EXPECT_EQ(&view.GetColumnNN(row, col), &view.CellNN(row, col)) << row << "," << col;
                EXPECT_EQ(&view.GetOrgBuffColumnNN(row, col), &view.OrgBuffCellNN(row, col)) << row << "," << col;
            }
        }
    }
}

}  // namespace
