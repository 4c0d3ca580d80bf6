// The grid model's editing rules against a real dataset: where an editor
// may open, value writes (unchanged text, refusals, the write guard),
// check box toggles, row selection and the cells Tab stops at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "window/grid_input_support.h"

namespace {

using grid_testing::Text8;

// Cell 0 NAME normal, cell 1 AGE integer, cell 2 NAME checkbox, cell 3
// not editable, cell 4 a column the dataset lacks.
constexpr const char16_t* kEditable =
    u"<Contents><columns><col width='40'/><col width='40'/><col width='40'/><col width='40'/><col width='40'/>"
    u"</columns><body><cell col='0' colid='NAME' edit='normal'/><cell col='1' colid='AGE' edit='integer'/>"
    u"<cell col='2' colid='NAME' edit='checkbox'/><cell col='3' colid='NAME'/>"
    u"<cell col='4' colid='NOPE' edit='normal'/></body></Contents>";

// A refusing dataset component whose OnColumnChanged can also run a
// nested write through the grid.
class GuardedDatasetComp : public grid_testing::RefusingDatasetComp {
public:
    using RefusingDatasetComp::RefusingDatasetComp;
    void OnColumnChanged(const Ze_WString& colId, const Ze_Variant& oldValue, const Ze_Variant& newValue, int row,
                         const char16_t* source) override {
        RefusingDatasetComp::OnColumnChanged(colId, oldValue, newValue, row, source);
        if (nested)
            nestedAnswer = nested();
    }
    std::function<int()> nested;
    int nestedAnswer = -1;
};

class GridEditingTest : public grid_testing::GridFormTest {
protected:
    void SetUp() override {
        GridFormTest::SetUp();
        context.dataset = &guarded;
        (void)guarded.SetRowPosition(0);
    }
    void MakeEditable(const grid_testing::AttributePairs& extra = {}) {
        grid_testing::AttributePairs attrs{{u"BindDataset", u"ds"}, {u"Editable", u"TRUE"}};
        attrs.insert(attrs.end(), extra.begin(), extra.end());
        ASSERT_EQ(Make(attrs, kEditable).GetLastCode(), 0);
        ASSERT_EQ(grid->FireReservedEvent().GetLastCode(), 0);
    }
    std::string Cell(int row, const char16_t* col) { return Text8(data.GetColumn(row, col)->ToString()); }

    GuardedDatasetComp guarded{&data};
};

TEST_F(GridEditingTest, CanEditFollowsEditableKindsColumnsAndFlags) {
    MakeEditable();
    struct Case {
        int row, cell, noCheckbox, autoEnterOnly, expected;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 1},   // normal text cell
        {2, 1, 1, 0, 1},   // integer cell on the last row
        {0, 2, 0, 0, 1},   // a check box may be edited (toggled)
        {0, 2, 1, 0, 0},   // but takes no editor
        {0, 3, 0, 0, 0},   // no edit kind
        {0, 4, 0, 0, 0},   // a column the dataset lacks
        {3, 0, 0, 0, 0},   // past the rows
        {-1, 0, 0, 0, 0},  // before them
        {0, 5, 0, 0, 0},   // no such cell
        {0, 0, 1, 1, 0},   // AutoEnter is off
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid->CanEdit(c.row, c.cell, c.noCheckbox, c.autoEnterOnly), c.expected)
            << c.row << "," << c.cell << "," << c.noCheckbox << "," << c.autoEnterOnly;
    EXPECT_EQ(Write(u"AutoEnter", Ze_Variant(u"TRUE")).GetLastCode(), 0);
    EXPECT_EQ(grid->CanEdit(0, 0, 1, 1), 1);
    EXPECT_EQ(Write(u"Editable", Ze_Variant(u"FALSE")).GetLastCode(), 0);
    EXPECT_EQ(grid->CanEdit(0, 0, 1, 0), 0);
    EXPECT_EQ(grid->GetEditKind(0, 0), 0);
}

TEST_F(GridEditingTest, ValuesAreWrittenUnchangedAndRefusalsLeaveTheDataset) {
    MakeEditable();
    EXPECT_EQ(grid->SetCellValue(1, 0, Ze_Variant(u"  Mixed CASE  ")), 1);
    EXPECT_EQ(Cell(1, u"NAME"), "  Mixed CASE  ");
    EXPECT_EQ(grid->SetCellValue(2, 1, Ze_Variant(u"41")), 1);
    EXPECT_EQ(Cell(2, u"AGE"), "41");

    guarded.refuse = true;
    EXPECT_EQ(grid->SetCellValue(1, 0, Ze_Variant(u"Zed")), 0);
    EXPECT_EQ(Cell(1, u"NAME"), "  Mixed CASE  ");
    guarded.refuse = false;

    // Nothing is written for a cell without a column, outside the rows or
    // without a bound dataset.
    EXPECT_EQ(grid->SetCellValue(0, 4, Ze_Variant(u"x")), 0);
    EXPECT_EQ(grid->SetCellValue(3, 0, Ze_Variant(u"x")), 0);
    EXPECT_EQ(grid->SetCellValue(0, 9, Ze_Variant(u"x")), 0);
    EXPECT_EQ(Cell(0, u"NAME"), "Ann");
}

TEST_F(GridEditingTest, AWriteStartedByTheWritesOwnNotificationIsIgnored) {
    MakeEditable();
    guarded.nested = [this] {
        return grid->SetCellValue(0, 0, Ze_Variant(u"nested"));
    };
    EXPECT_EQ(grid->SetCellValue(0, 0, Ze_Variant(u"outer")), 1);
    EXPECT_EQ(guarded.nestedAnswer, 0);
    EXPECT_EQ(Cell(0, u"NAME"), "outer");
    // The guard is down again afterwards.
    guarded.nested = nullptr;
    EXPECT_EQ(grid->SetCellValue(0, 0, Ze_Variant(u"again")), 1);
    EXPECT_EQ(Cell(0, u"NAME"), "again");
}

TEST_F(GridEditingTest, ToggleCheckSwapsWordsAndFlipsNumbers) {
    MakeEditable();
    struct Case {
        const char16_t* before;
        const char* after;
    };
    const Case cases[] = {
        {u"TRUE", "false"}, {u"False", "true"}, {u"0", "1"}, {u"5", "0"}, {u"yes", "1"}, {u"", "1"},
    };
    for (const Case& c : cases) {
        data.SetColumn(0, u"NAME", Ze_WString(c.before));
        EXPECT_EQ(grid->ToggleCheck(0, 2), 1) << Text8(Ze_WString(c.before));
        EXPECT_EQ(Cell(0, u"NAME"), c.after) << Text8(Ze_WString(c.before));
    }
    // An integer column: 30 counts as set.
    EXPECT_EQ(grid->ToggleCheck(1, 1), 1);
    EXPECT_EQ(Cell(1, u"AGE"), "0");
    EXPECT_EQ(grid->ToggleCheck(1, 1), 1);
    EXPECT_EQ(Cell(1, u"AGE"), "1");
    guarded.refuse = true;
    EXPECT_EQ(grid->ToggleCheck(1, 1), 0);
    EXPECT_EQ(Cell(1, u"AGE"), "1");
}

TEST_F(GridEditingTest, SelectionByRowRangeAndClear) {
    MakeEditable({{u"MultiSelect", u"TRUE"}});
    grid->SelectRange(2, 1);
    EXPECT_EQ(grid->IsRowSelected(0), 0);
    EXPECT_EQ(grid->IsRowSelected(1), 1);
    EXPECT_EQ(grid->IsRowSelected(2), 1);
    grid->SelectRange(0, 0);
    EXPECT_EQ(grid->IsRowSelected(0), 1);
    EXPECT_EQ(grid->IsRowSelected(1), 0);
    (void)grid->SelectRow(2, 1);
    EXPECT_EQ(grid->IsRowSelected(2), 1);
    grid->ClearSelection();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(grid->IsRowSelected(row), 0) << row;
    EXPECT_EQ(grid->IsRowSelected(7), 0);
}

TEST_F(GridEditingTest, TabEdgesFollowTheEditableCells) {
    MakeEditable();
    // Row 0: cell 0 is the first editable cell.
    EXPECT_EQ(grid->FirstEditableCell(), 0);
    EXPECT_EQ(grid->IsAtFirstCell(), 1);
    EXPECT_EQ(grid->IsAtLastCell(), 0);
    // On the last row, the check box cell 2 is followed only by cell 4,
    // which has an edit kind too: not the last.
    (void)guarded.SetRowPosition(2);
    (void)grid->MoveCurrent(0, 0, 2, 2);
    EXPECT_EQ(grid->IsAtFirstCell(), 0);
    EXPECT_EQ(grid->IsAtLastCell(), 0);
    (void)grid->MoveCurrent(2, 2, 2, 4);
    EXPECT_EQ(grid->IsAtLastCell(), 1);
    EXPECT_EQ(grid->NextRecordRow(2), -1);
    EXPECT_EQ(grid->PrevRecordRow(2), 1);
    EXPECT_EQ(grid->PrevRecordRow(0), -1);
    // Without rows both edges are reached.
    EXPECT_EQ(Write(u"BindDataset", Ze_Variant(u"")).GetLastCode(), 0);
    EXPECT_EQ(grid->IsAtFirstCell(), 1);
    EXPECT_EQ(grid->IsAtLastCell(), 1);
}

}  // namespace
