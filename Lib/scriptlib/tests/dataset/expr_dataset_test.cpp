// The script view of datasets: current row, change hooks and refusals, and
// dataset members read by expressions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr_test_support.h"

namespace {

// Records every hook call; CanRowPosChange and CanColumnChange answer as set.
class HookedDataset : public Ze_ExprDataset {
public:
    // Events are switched on here because the hooks depend on it; the plain wrapper used in a
    // later test leaves them off.
    HookedDataset(Ze_Dataset* ds, Ze_ExprContext* ctx) : Ze_ExprDataset(ds, ctx) { EnableEvents(1); }

    int CanRowPosChange(int oldRow, int newRow) override {
        log.push_back("can-pos " + std::to_string(oldRow) + ">" + std::to_string(newRow));
        // Moves the row from inside the question, to show that this does not lead to another
        // question and so to endless recursion.
        if (reenter)
            SetRowPosition(0);
        return allowRowMoves;
    }
    void OnRowPosChanged(int oldRow, int newRow) override {
        log.push_back("pos " + std::to_string(oldRow) + ">" + std::to_string(newRow));
    }
    int CanColumnChange(const Ze_WString&, const Ze_Variant&, const Ze_Variant&, int row, const char16_t*) override {
        log.push_back("can-col " + std::to_string(row));
        // Tries a second write while the first is still being decided and keeps its result for the
        // test to check.
        if (reenter)
            nestedWrite = SetColumn(row, Ze_WString(u"qty"), &Ze_Variant::_ZeNullVariant, nullptr);
        return allowColumnWrites;
    }
    void OnColumnChanged(const Ze_WString& id, const Ze_Variant&, const Ze_Variant&, int row,
                         const char16_t*) override {
        // An "x" marks a change that names a column. A change of the selection comes with an empty
        // id and is logged with the row alone.
        log.push_back("col " + std::string(id.IsEmpty() ? "" : "x") + std::to_string(row));
    }
    void OnRowInserted(int row, int) override { log.push_back("inserted " + std::to_string(row)); }
    void OnRowDeleted(int row, int) override { log.push_back("deleted " + std::to_string(row)); }
    void OnFail(const Ze_Result& result) override { failures.push_back(result.GetLastCode()); }

    int allowRowMoves = 1;
    int allowColumnWrites = 1;
    bool reenter = false;
    // Starts at -1 so that a refused write, which returns 0, differs from one that was never
    // tried.
    int nestedWrite = -1;
    std::vector<std::string> log;
    std::vector<int> failures;
};

class ExprDatasetView : public ::testing::Test {
protected:
    // The rows are put straight into the dataset and not through the view, so the log starts empty
    // and the view has no current row.
    ExprDatasetView() : view(&ds, nullptr) { FillDataset(ds, {u"a", u"b", u"c"}); }
    // Declared before the view, which is built with its address.
    Ze_Dataset ds;
    HookedDataset view;
};

TEST(ExprDatasetUnbound, AnswersWithItsFailureValues) {
    Ze_ExprDataset view;
    Ze_Variant out;
    EXPECT_EQ(view.GetRowPosition(), -1);
    EXPECT_EQ(view.GetDefaultProp(), nullptr);
    EXPECT_EQ(view.GetProperty(nullptr, u"count", nullptr, out).GetLastCode(), -1);
    EXPECT_EQ(view.CallMethod(nullptr, u"GetID", nullptr, out).GetLastCode(), -1);
    EXPECT_EQ(view.GetItemCount(), 0);
    EXPECT_EQ(view.IsColumn(u"name"), 0);
    EXPECT_TRUE(view.GetID().IsEmpty());
    // Compares addresses: the failure value is the shared null variant itself, not an empty copy.
    EXPECT_EQ(&view.GetColumn(0, 0), &Ze_Variant::_ZeNullVariant);
    EXPECT_EQ(view.GetConstColumn(0), &Ze_Variant::_ZeNullVariant);
    EXPECT_EQ(view.SetRowPosition(0), 0);
    EXPECT_EQ(view.AppendRow(), -1);
    EXPECT_EQ(view.SetColumn(0, 0, &out, nullptr), 0);
}

TEST_F(ExprDatasetView, RowMovesAskFirstAndRefusalsHoldTheRow) {
    EXPECT_EQ(view.SetRowPosition(1), 1);
    // The question comes before the move and the report after it, both with the old and the new
    // row.
    EXPECT_EQ(view.log, (std::vector<std::string>{"can-pos -1>1", "pos -1>1"}));
    view.log.clear();
    EXPECT_EQ(view.SetRowPosition(1), 1);  // already there: no question
    EXPECT_TRUE(view.log.empty());
    // Valid rows are 0 to 2. One past the end is refused, and so is -1, although that is where a
    // new view stands.
    EXPECT_EQ(view.SetRowPosition(3), 0);
    EXPECT_EQ(view.SetRowPosition(-1), 0);

    view.allowRowMoves = 0;
    EXPECT_EQ(view.SetRowPosition(2), 0);
    EXPECT_EQ(view.GetRowPosition(), 1);
    // A refused move just returns 0, but a refused append also reports ZE_MSG_ROWPOS_REFUSED. The
    // question is asked before the row is added, so the dataset still has three rows.
    EXPECT_TRUE(view.failures.empty());
    EXPECT_EQ(view.AppendRow(), -1);
    EXPECT_EQ(view.failures, std::vector<int>{ZE_MSG_ROWPOS_REFUSED});
    EXPECT_EQ(ds.GetRowCount(), 3);

    // A hook that moves the row itself is not asked again.
    view.allowRowMoves = 1;
    view.reenter = true;
    view.log.clear();
    // The hook asks for row 0 in the middle of this move, yet the outer request decides where the
    // view ends up, at row 2.
    EXPECT_EQ(view.SetRowPosition(2), 1);
    EXPECT_EQ(view.GetRowPosition(), 2);
}

TEST_F(ExprDatasetView, AppendAndDeleteMoveThePosition) {
    EXPECT_EQ(view.AppendRow(), 3);
    // The move is asked about first, then the row is inserted, and only then is the new position
    // reported.
    EXPECT_EQ(view.log, (std::vector<std::string>{"can-pos -1>3", "inserted 3", "pos -1>3"}));
    EXPECT_EQ(view.GetRowPosition(), 3);
    view.log.clear();
    EXPECT_EQ(view.DeleteRow(3), 0);
    EXPECT_EQ(view.GetRowPosition(), 2);
    // Deleting the current last row moves the position from 3 to 2 without asking. The old row is
    // reported as -1, since it no longer exists.
    EXPECT_EQ(view.log, (std::vector<std::string>{"deleted 3", "pos -1>2"}));
    EXPECT_EQ(view.DeleteRow(0), 0);
    // The position was 2 of three rows; with two rows left it is pulled back to the last one, 1.
    EXPECT_EQ(view.GetRowPosition(), 1);

    Ze_ExprDataset quiet(&ds, nullptr);
    quiet.SetRowPosition(1);
    quiet.DeleteRow(1);
    EXPECT_EQ(quiet.GetRowPosition(), 1);  // without events the position is not clamped
}

TEST_F(ExprDatasetView, ColumnWritesAskAndReport) {
    const Ze_Variant same(u"a");
    const Ze_Variant other(u"z");
    // Writing the value that is already there counts as success and calls no hook.
    EXPECT_EQ(view.SetColumn(0, 0, &same, nullptr), 1);
    EXPECT_TRUE(view.log.empty());
    EXPECT_EQ(view.SetColumn(0, Ze_WString(u"name"), &other, nullptr), 1);
    EXPECT_EQ(view.log, (std::vector<std::string>{"can-col 0", "col x0"}));
    EXPECT_EQ(ToU16(ds.GetColumnNN(0, 0).ToString()), u"z");

    view.allowColumnWrites = 0;
    // A refusal by column index is silent, while the same refusal by name also reports a failure.
    // So does a name that does not exist, which brings the list to two.
    EXPECT_EQ(view.SetColumn(1, 0, &other, nullptr), 0);
    EXPECT_TRUE(view.failures.empty());
    EXPECT_EQ(view.SetColumn(1, Ze_WString(u"name"), &other, nullptr), 0);
    EXPECT_EQ(view.failures, std::vector<int>{ZE_MSG_SETCOLUMN_FAILED});
    EXPECT_EQ(view.SetColumn(1, Ze_WString(u"missing"), &other, nullptr), 0);
    EXPECT_EQ(view.failures.size(), 2u);
    EXPECT_EQ(ToU16(ds.GetColumnNN(1, 0).ToString()), u"b");

    // A write from inside the question is refused.
    view.allowColumnWrites = 1;
    view.reenter = true;
    // The nested write returns 0 and leaves the outer one undisturbed, which still succeeds.
    EXPECT_EQ(view.SetColumn(2, 0, &other, nullptr), 1);
    EXPECT_EQ(view.nestedWrite, 0);
}

TEST_F(ExprDatasetView, SelectionChangesAreSignalled) {
    // The first call changes the selection, returns 0 and is logged without a question. The second
    // finds the row already selected, returns 1 and signals nothing.
    EXPECT_EQ(view.SelectRow(1, 1), 0);
    EXPECT_EQ(view.log, std::vector<std::string>{"col 1"});
    view.log.clear();
    EXPECT_EQ(view.SelectRow(1, 1), 1);
    EXPECT_TRUE(view.log.empty());
}

TEST(ExprDatasetList, FindsTheFirstWrapperOfADataset) {
    Ze_Dataset ds;
    Ze_Dataset other;
    Ze_ExprDatasetList list;
    EXPECT_EQ(list.FindComp(&ds), -1);
    Ze_ExprDataset a(&ds, nullptr);
    Ze_ExprDataset b(&other, nullptr);
    list.Add(b);
    list.Add(a);
    list.Add(a);
    // The list holds b, a and a again, so the first wrapper of ds is at index 1, ahead of the
    // later entry.
    EXPECT_EQ(list.FindComp(&ds), 1);
    EXPECT_EQ(list.GetItem(1)->GetRowPosition(), -1);
}

TEST(ExprDatasetMembers, DatasetColumnsFollowTheCurrentRowOnEveryEvaluation) {
    Ze_Dataset ds;
    FillDataset(ds, {u"a", u"b", u"c"});
    Ze_ExprContext ctx(nullptr, nullptr, &ds, nullptr, nullptr);
    Ze_ExprDataset* cur = ctx.GetDefaultDataset();
    Ze_Expr expr(u"curdata.name");
    Ze_Variant out;
    // The rows go forward and back, so neither a value kept from the last run nor a simple count
    // upwards would pass.
    for (int row : {0, 2, 1}) {
        cur->SetRowPosition(row);
        ASSERT_EQ(Ze_ExprRunner::Exec(expr, &ctx, out).GetLastCode(), 0);
        EXPECT_EQ(ToU16(out.ToString()), std::u16string(1, u'a' + row));
    }

    // Writes go to the current row; a missing column is reported.
    cur->SetRowPosition(1);
    Ze_ExprStackObj target;
    Ze_Expr qty(u"curdata.qty");
    // ExecObj leaves the column itself in target instead of its value, which is what makes the
    // write below possible.
    ASSERT_EQ(Ze_ExprRunner::ExecObj(qty, &ctx, target).GetLastCode(), 0);
    EXPECT_EQ(target.SetObjValue(Ze_Variant(42)).GetLastCode(), 0);
    EXPECT_EQ(ds.GetColumnNN(1, 2).ToInteger(), 42);
    Ze_Expr missing(u"curdata.qty");
    ASSERT_EQ(Ze_ExprRunner::ExecObj(missing, &ctx, target).GetLastCode(), 0);
    // The name is changed after the expression has been resolved, so the column is found missing
    // only when it is used. Writing and reading then report different codes.
    target.GetObjColumn().name = u"gone";
    Ze_Result r = target.SetObjValue(Ze_Variant(1));
    EXPECT_EQ(r.GetLastCode(), ZE_MSG_NO_COLUMN_WRITE);
    Ze_Variant read;
    EXPECT_EQ(target.GetObjValue(read).GetLastCode(), ZE_MSG_NO_COLUMN_READ);
}

TEST(ExprDatasetMembers, APlainColumnReadsAndWritesTheSameRow) {
    Ze_Dataset ds;
    FillDataset(ds, {u"a", u"b", u"c"});
    Ze_ExprContext ctx(nullptr, nullptr, &ds, nullptr, nullptr);
    // The dataset's position is 0 while the context's row is 2, so the two can be told apart. A
    // bare column name follows the context's row for both writing and reading.
    ctx.GetDefaultDataset()->SetRowPosition(0);
    ctx.SetRowIdx(2);  // the row the context walks, apart from the dataset's own

    Ze_ExprStackObj target;
    Ze_Expr qty(u"qty");
    ASSERT_EQ(Ze_ExprRunner::ExecObj(qty, &ctx, target).GetLastCode(), 0);
    ASSERT_EQ(target.SetObjValue(Ze_Variant(7)).GetLastCode(), 0);
    EXPECT_EQ(ds.GetColumnNN(2, 2).ToInteger(), 7);
    // Row 0, where the dataset itself stands, must be left alone.
    EXPECT_NE(ds.GetColumnNN(0, 2).ToInteger(), 7);
    Ze_Variant read;
    ASSERT_EQ(target.GetObjValue(read).GetLastCode(), 0);
    EXPECT_EQ(read.ToInteger(), 7);
}

}  // namespace
