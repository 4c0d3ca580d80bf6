// The editor host on a real grid window: the combo writes its pick's
// column value at close-up and nothing when nothing is picked, a reload
// of the rows drops an open edit instead of writing it into another row,
// a deleted row's edit is written first, and the expand cell's button.
#include <gtest/gtest.h>

#include "editors/grid_combo_edit.h"
#include "grid/grid_ids.h"
#include "osl/controls/combobox.h"
#include "osl/ui/keys.h"
#include "window/grid_input_support.h"

namespace {

using grid_testing::GridInputTest;

// Cell 0 NAME picked from the names of the same dataset, cell 1 NAME typed,
// cell 2 AGE expanded.
constexpr const char16_t* kContents =
    u"<Contents><columns><col width='60'/><col width='60'/><col width='60'/></columns>"
    u"<body><cell col='0' colid='NAME' edit='combo' combodataset='ds' combocol='NAME' combotext='NAME'/>"
    u"<cell col='1' colid='NAME' edit='normal'/><cell col='2' colid='AGE' edit='expand'/></body></Contents>";

class GridEditorTest : public GridInputTest {
protected:
    void Open(int cell) {
        Show({{u"Editable", u"TRUE"}}, kContents);
        (void)osl::SetFocus(hwnd);
        (void)grid->MoveCurrent(0, 0, 0, cell);
        Click(0, cell);
        ASSERT_EQ(window->IsEditing(), 1);
    }
    void Pick(int item) {
        Ze_GridComboEdit* combo = window->Editor().Combo();
        ASSERT_NE(combo, nullptr);
        const osl::HWND handle = combo->GetHandle();
        (void)osl::SendMessage(handle, osl::CB_SETCURSEL, static_cast<osl::WPARAM>(item), 0);
        (void)osl::SendMessage(window->Editor().GetHandle(), osl::WM_COMMAND, osl::MAKEWPARAM(2, osl::CBN_CLOSEUP),
                               reinterpret_cast<osl::LPARAM>(handle));
    }
};

TEST_F(GridEditorTest, TheComboWritesThePickedRowsColumnAtCloseUp) {
    Open(0);
    Ze_GridComboEdit* combo = window->Editor().Combo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Selection(), 0) << "the list starts on the cell's value";
    EXPECT_TRUE(window->Editor().OwnsWindow(osl::GetFocus()));
    Pick(2);
    EXPECT_EQ(Value(0, u"NAME"), "Cy");
    EXPECT_EQ(window->IsEditing(), 1);
    EXPECT_EQ(Shown(), "Cy");
}

TEST_F(GridEditorTest, AComboWhoseWriteMovesItsRecordDoesNotStayOverAnotherRecord) {
    Open(0);
    // The dataset's change handler inserts a row in front: Ann's record
    // moves down, and the combo is not left over the new row.
    refusing.onChanged = [&] {
        (void)refusing.InsertRow(0);
    };
    Pick(2);
    EXPECT_EQ(Value(1, u"NAME"), "Cy");
    EXPECT_EQ(Value(0, u"NAME"), "");
    EXPECT_EQ(window->IsEditing(), 0);
}

TEST_F(GridEditorTest, ADroppedComboPicksByKeys) {
    Open(0);
    const osl::HWND combo = window->Editor().Combo()->GetHandle();
    ASSERT_EQ(osl::GetFocus(), combo);
    (void)osl::SendMessage(combo, osl::CB_SHOWDROPDOWN, osl::TRUE, 0);
    ASSERT_NE(osl::SendMessage(combo, osl::CB_GETDROPPEDSTATE, 0, 0), 0);
    Key(osl::VK_DOWN);
    Key(osl::VK_DOWN);
    Key(osl::VK_RETURN);
    EXPECT_EQ(osl::SendMessage(combo, osl::CB_GETDROPPEDSTATE, 0, 0), 0);
    EXPECT_EQ(Value(0, u"NAME"), "Cy");
}

TEST_F(GridEditorTest, AComboWithNothingPickedKeepsTheValue) {
    Show({{u"Editable", u"TRUE"}}, kContents);
    // The list holds the ages: no row matches the name in the cell.
    ASSERT_EQ(Call(u"SetCellProp", {Ze_Variant(u"body"), Ze_Variant(0), Ze_Variant(u"combocol"), Ze_Variant(u"AGE")})
                  .GetLastCode(),
              0);
    (void)osl::SetFocus(hwnd);
    Click(0, 0);
    ASSERT_EQ(window->IsEditing(), 1);
    EXPECT_EQ(window->Editor().Combo()->Selection(), -1);
    (void)osl::SetFocus(other);
    EXPECT_EQ(window->IsEditing(), 0);
    EXPECT_EQ(Value(0, u"NAME"), "Ann");
}

TEST_F(GridEditorTest, AReloadDropsTheEditAndADeleteWritesItFirst) {
    Open(1);
    Type(u"typed");
    EXPECT_EQ(grid->OnLoadCompleted(u"ds", 0, u"", 0).GetLastCode(), 0);
    EXPECT_EQ(window->IsEditing(), 0);
    EXPECT_EQ(Value(0, u"NAME"), "Ann") << "the text belonged to rows that are gone";

    (void)grid->MoveCurrent(0, 0, 0, 1);
    Click(0, 1);
    ASSERT_EQ(window->IsEditing(), 1);
    Type(u"kept");
    EXPECT_EQ(grid->OnRowDeleting(u"ds", 0, 1).GetLastCode(), 0);
    EXPECT_EQ(window->IsEditing(), 0);
    EXPECT_EQ(Value(0, u"NAME"), "kept");
}

TEST_F(GridEditorTest, TheExpandButtonFiresOnExpandEditWithTheValue) {
    Open(2);
    const osl::HWND host = window->Editor().GetHandle();
    osl::RECT client{};
    (void)osl::GetClientRect(host, &client);
    (void)osl::SendMessage(host, osl::WM_LBUTTONDOWN, 0, osl::MAKELPARAM(client.right - 8, client.bottom / 2));
    const RecordedEvent* expand = Last(ZE_GRID_EVENT_ONEXPANDEDIT);
    ASSERT_NE(expand, nullptr);
    EXPECT_EQ(expand->args, (std::vector<std::string>{"0", "2", "30"}));
    (void)osl::SendMessage(host, osl::WM_LBUTTONDOWN, 0, osl::MAKELPARAM(2, client.bottom / 2));
    EXPECT_EQ(Count(ZE_GRID_EVENT_ONEXPANDEDIT), 1) << "only the button fires";
    (void)osl::SetFocus(other);
    EXPECT_EQ(Value(0, u"AGE"), "30") << "an expand cell writes nothing";
}

TEST_F(GridEditorTest, AWindowRemadeOrEndedUnderAnOpenEditKeepsTheText) {
    Open(1);
    Type(u"before border");
    // A border change remakes the grid's window: the edit is written first.
    EXPECT_EQ(Write(u"Border", Ze_Variant(u"FLAT")).GetLastCode(), 0);
    EXPECT_EQ(Value(0, u"NAME"), "before border");
    window = dynamic_cast<Ze_GridWin32*>(grid->Window());
    hwnd = window->GetHandle();
    (void)osl::SetFocus(hwnd);
    Click(0, 1);
    ASSERT_EQ(window->IsEditing(), 1);
    Type(u"at the end");
    // The component ends with the editor open and focused.
    EXPECT_EQ(grid->DestroyComponent().GetLastCode(), 0);
    grid.reset();
}

}  // namespace
