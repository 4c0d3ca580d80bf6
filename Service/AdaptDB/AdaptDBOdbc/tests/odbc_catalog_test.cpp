// The catalog operations over a real SQLite database: tables, columns and
// key columns as text datasets, and the result columns of a statement.
#include <algorithm>

#include "adaptor_test_support.h"

namespace {

using namespace adaptor_test;

// Works on a table with a single key, one with a key over two columns, and a view, so that table
// types and the order of key columns can be told apart.
class Catalog : public ConnectedTest {
protected:
    std::string Schema() const override {
        return "create table item (id integer primary key, name varchar(40) not null, price decimal(10,2));"
               "create table pair (a integer, b integer, c real, primary key (a, b));"
               "create view cheap as select id from item where price < 1;";
    }

    // The dataset is used without a null check, so it must exist before a cell is read.
    std::u16string Cell(const char16_t* dataset, int row, const char16_t* column) const {
        return Str(Dataset(dataset)->GetColumnNN(row, column).ToString());
    }

    // Checks the number of columns and then finds each by name, so their order is not tested. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void ExpectColumns(const char16_t* dataset, std::vector<std::pair<std::u16string, short>> columns) const {
        const Ze_Dataset* data = Dataset(dataset);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetColCount(), static_cast<int>(columns.size()));
        for (const auto& [id, size] : columns) {
            const int col = data->GetColIndex(id.c_str());
            // Checked first, because the index is used to read the column info below.
            ASSERT_GE(col, 0) << Narrow(Str(id.c_str()));
            EXPECT_EQ(data->GetColInfo(col)->type, ZE_COL_STRING);
            EXPECT_EQ(data->GetColInfo(col)->size, size) << Narrow(Str(id.c_str()));
        }
    }

    // Datasets of the worker other than the named ones: temporary ones
    // must not remain.
    int DatasetCount() const { return worker->provider.GetDatasetList()->Count(); }
};

TEST_F(Catalog, TablesAndViews) {
    ASSERT_EQ(int(adaptor->GetTableList(&worker->provider, u"tables")), 0);
    ExpectColumns(u"tables", {{u"TABLE_NAME", 32}, {u"TABLE_TYPE", 16}, {u"COMMENTS", 128}});
    const Ze_Dataset* tables = Dataset(u"tables");
    std::vector<std::u16string> seen;
    for (int row = 0; row < tables->GetRowCount(); ++row)
        seen.push_back(Cell(u"tables", row, u"TABLE_NAME") + u":" + Cell(u"tables", row, u"TABLE_TYPE"));
    // Sorted so that the test does not depend on the order in which the driver lists tables.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"cheap:VIEW", u"item:TABLE", u"pair:TABLE"}));
    EXPECT_EQ(tables->GetUpdate(), 0);
    // Only "tables" itself remains.
    EXPECT_EQ(DatasetCount(), 1);
}

TEST_F(Catalog, ColumnsWithTypeLengthAndNullable) {
    ASSERT_EQ(int(adaptor->GetColumnList(&worker->provider, u"item", u"cols")), 0);
    ExpectColumns(u"cols", {{u"NAME", 32}, {u"TYPE", 32}, {u"LEN", 10}, {u"NULLABLE", 10}});
    ASSERT_EQ(Dataset(u"cols")->GetRowCount(), 3);
    // The driver reports 10 decimal digits for every column, and for
    // decimal(10,2) a size of 2: LEN shows what it reports.
    const std::vector<std::vector<std::u16string>> expected = {
        {u"id", u"SQL_INTEGER", u"9,10", u"1"},
        {u"name", u"SQL_VARCHAR", u"40,10", u"0"},
        {u"price", u"SQL_VARCHAR", u"2,10", u"1"},
    };
    for (int row = 0; row < 3; ++row) {
        const std::vector<std::u16string> got = {Cell(u"cols", row, u"NAME"), Cell(u"cols", row, u"TYPE"),
                                                 Cell(u"cols", row, u"LEN"), Cell(u"cols", row, u"NULLABLE")};
        EXPECT_EQ(got, expected[static_cast<std::size_t>(row)]) << row;
    }
    EXPECT_EQ(DatasetCount(), 1);
}

// The two key columns come back as one row each, in the order the key declares them.
TEST_F(Catalog, KeyColumns) {
    ASSERT_EQ(int(adaptor->GetIndexList(&worker->provider, u"pair", u"keys")), 0);
    ExpectColumns(u"keys", {{u"INDEX_NAME", 32}, {u"COL_NAME", 32}});
    ASSERT_EQ(Dataset(u"keys")->GetRowCount(), 2);
    EXPECT_EQ(Cell(u"keys", 0, u"COL_NAME"), u"a");
    EXPECT_EQ(Cell(u"keys", 1, u"COL_NAME"), u"b");
}

// Describes a statement's result columns as rows of a dataset without running the statement. The
// third column has an empty alias and is named Compu_2 after its position counted from 0.
TEST_F(Catalog, MakeVariablesDescribesResultColumns) {
    ASSERT_EQ(int(adaptor->MakeVariables(&worker->provider, u"select id, name, id+1 as \"\" from item", u"vars")), 0);
    const Ze_Dataset* vars = Dataset(u"vars");
    ASSERT_NE(vars, nullptr);
    ASSERT_EQ(vars->GetRowCount(), 3);
    EXPECT_EQ(Cell(u"vars", 0, u"VAR_NAME"), u"id");
    EXPECT_EQ(Cell(u"vars", 0, u"VAR_TYPE"), u"Integer");
    EXPECT_EQ(Cell(u"vars", 1, u"VAR_TYPE"), u"String");
    EXPECT_EQ(vars->GetColumnNN(1, u"VAR_LEN").ToInteger(), 40);
    EXPECT_EQ(Cell(u"vars", 2, u"VAR_NAME"), u"Compu_2");
    EXPECT_EQ(DatasetCount(), 1);

    // An update has no result columns, so the output has its three describing columns but no rows.
    ASSERT_EQ(int(adaptor->MakeVariables(&worker->provider, u"update item set name = 'x'", u"none")), 0);
    EXPECT_EQ(Dataset(u"none")->GetColCount(), 3);
    EXPECT_EQ(Dataset(u"none")->GetRowCount(), 0);
    // Prepared, never run.
    EXPECT_EQ(db->Run("select count(*) from item where name = 'x';"), "0\n");

    // No variable k is set, so the marker has no value. The last message carries the operation's
    // name where a cursor name would stand.
    const Ze_Result failed = adaptor->MakeVariables(&worker->provider, u"select * from item where id = :k", u"v2");
    EXPECT_EQ(failed.GetLastCode(), ze_AdbOpenCursorFailed);
    EXPECT_EQ(Str(failed[failed.Count() - 1].args[0]), u"MakeVariables");
}

}  // namespace
