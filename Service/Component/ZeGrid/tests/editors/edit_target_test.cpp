// An open edit is written into the cell it was typed for: rows inserted or
// deleted before it move its record, and a format, contents or column id
// changed under it must not hand its text to another column.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "editors/grid_notify.h"
#include "grid/grid_ids.h"
#include "window/grid_input_support.h"

namespace {

using grid_testing::AttributePairs;
using grid_testing::GridInputTest;

// Stands for a form's OnEnterEdit handler: runs an action once, as the
// grid window hears that an editor opens (before the grid fires the
// event), by a window procedure put in front of the grid window's own.
class EnterEditHandler {
public:
    EnterEditHandler(osl::HWND grid, std::function<void()> action) : m_grid(grid), m_action(std::move(action)) {
        s_active = this;
        m_next = osl::LongToProc(osl::SetWindowLongPtr(grid, osl::GWL_WNDPROC, osl::ProcToLong(&Proc)));
    }
    ~EnterEditHandler() {
        if (osl::IsWindow(m_grid))
            osl::SetWindowLongPtr(m_grid, osl::GWL_WNDPROC, osl::ProcToLong(m_next));
        s_active = nullptr;
    }
    EnterEditHandler(const EnterEditHandler&) = delete;
    EnterEditHandler& operator=(const EnterEditHandler&) = delete;

private:
    static osl::LRESULT Proc(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        EnterEditHandler& self = *s_active;
        if (message == osl::WM_COMMAND && osl::HIWORD(wParam) == ZE_GRIDN_ENTEREDIT && lParam == 1 && self.m_action)
            std::exchange(self.m_action, nullptr)();
        return osl::CallWindowProc(self.m_next, window, message, wParam, lParam);
    }

    inline static EnterEditHandler* s_active = nullptr;
    osl::HWND m_grid;
    std::function<void()> m_action;
    osl::WNDPROC m_next = nullptr;
};

// Two formats: NAME then AGE, and AGE then NAME; cell 0 is editable in both.
constexpr const char16_t* kContents =
    u"<Contents>"
    u"<format id='byname'><columns><col width='60'/><col width='60'/></columns>"
    u"<body><cell col='0' colid='NAME' edit='normal'/><cell col='1' colid='AGE' edit='normal'/></body></format>"
    u"<format id='byage'><columns><col width='60'/><col width='60'/></columns>"
    u"<body><cell col='0' colid='AGE' edit='normal'/><cell col='1' colid='NAME' edit='normal'/></body></format>"
    u"</Contents>";

class GridEditTargetTest : public GridInputTest {
protected:
    void TearDown() override {
        refusing.bound = nullptr;
        GridInputTest::TearDown();
    }
    // A new grid in format on Ann, Bob and Cy, told of the dataset's row
    // changes, with text typed into cell 0 of row.
    void TypeInto(const char16_t* format, int row, const char16_t* text) {
        ShowOn(format, row, {});
        Click(row, 0);
        ASSERT_EQ(window->IsEditing(), 1);
        Type(text);
    }
    // A new grid in format with the further attributes on Ann, Bob and Cy,
    // focused on row, told of the dataset's row changes.
    void ShowOn(const char16_t* format, int row, const AttributePairs& attrs) {
        refusing.bound = nullptr;
        if (grid) {
            (void)grid->DestroyComponent();
            grid.reset();
        }
        while (data.GetRowCount() > 0)
            (void)data.DeleteRow(0);
        for (const char16_t* name : {u"Ann", u"Bob", u"Cy"})
            data.SetColumn(data.AppendRow(0), u"NAME", Ze_WString(name));
        for (int r = 0; r < 3; ++r)
            data.SetColumn(r, u"AGE", Ze_WString(u"30"));
        (void)refusing.SetRowPosition(row);
        AttributePairs all{{u"Editable", u"TRUE"}, {u"Format", format}};
        all.insert(all.end(), attrs.begin(), attrs.end());
        Show(all, kContents);
        refusing.bound = grid.get();
        (void)osl::SetFocus(hwnd);
    }
    std::string Names() const {
        std::string names;
        for (int r = 0; r < data.GetRowCount(); ++r) {
            if (r > 0)
                names += ',';
            names += Value(r, u"NAME");
        }
        return names;
    }
};

TEST_F(GridEditTargetTest, InsertedRowsMoveTheEditedRecord) {
    // The dataset moves to the new row, where the editor opens again.
    struct Case {
        int at;
        const char* names;  // after the insert, with the edit written
    };
    const Case cases[] = {
        {0, ",Ann,typed,Cy"},  // before the edited row
        {1, "Ann,,typed,Cy"},  // at it: the new row takes its index
        {2, "Ann,typed,,Cy"},  // after it: the record keeps its index
    };
    for (const Case& c : cases) {
        TypeInto(u"byname", 1, u"typed");
        ASSERT_EQ(refusing.InsertRow(c.at), c.at);
        EXPECT_EQ(grid->GetCurRow(), c.at) << c.at;
        ASSERT_EQ(window->IsEditing(), 1) << c.at;
        EXPECT_EQ(Shown(), "") << "the editor is on the new row: " << c.at;
        (void)osl::SetFocus(other);
        EXPECT_EQ(Names(), c.names) << c.at;
    }
}

TEST_F(GridEditTargetTest, DeletedRowsMoveOrTakeTheEditedRecord) {
    // Deletes the dataset did not announce beforehand (as one made while
    // another delete is being announced).
    struct Case {
        int at;
        const char* names;
    };
    const Case cases[] = {
        {0, "typed,Cy"},   // before the edited row: written into Bob at 0
        {1, "Ann,Cy"},     // the edited row itself: the text goes with it
        {2, "Ann,typed"},  // after it
    };
    for (const Case& c : cases) {
        TypeInto(u"byname", 1, u"typed");
        refusing.bound = nullptr;
        ASSERT_EQ(data.DeleteRow(c.at), 0);
        EXPECT_EQ(grid->OnRowDeleted(u"ds", c.at, 1).GetLastCode(), 0);
        EXPECT_EQ(window->IsEditing(), 0) << c.at;
        EXPECT_EQ(Names(), c.names) << c.at;
    }
    // Announced deletes write the edit first.
    TypeInto(u"byname", 1, u"typed");
    ASSERT_EQ(refusing.DeleteRow(0), 0);
    EXPECT_EQ(Names(), "typed,Cy");
}

TEST_F(GridEditTargetTest, FormatChangesWriteTheEditIntoItsOwnColumn) {
    struct Case {
        const char* what;
        const char16_t* format;  // in use while typing into cell 0
        const char16_t* typed;
        std::function<Ze_Result()> change;
        const char16_t* column;  // where the text belongs
        const char16_t* other;   // and what keeps its value
        const char* otherValue;
    };
    const std::vector<Case> cases = {
        {"SETFORMAT", u"byname", u"Zed", [&] { return Call(u"SETFORMAT", {Ze_Variant(u"byage")}); }, u"NAME", u"AGE",
         "30"},
        {"Format", u"byname", u"Zed", [&] { return Write(u"Format", Ze_Variant(u"byage")); }, u"NAME", u"AGE", "30"},
        {"Contents", u"byname", u"Zed",
         [&] {
             return Write(u"Contents",
                          Ze_Variant(u"<c><format id='byname'><columns><col width='60'/></columns>"
                                     u"<body><cell col='0' colid='AGE' edit='normal'/></body></format></c>"));
         },
         u"NAME", u"AGE", "30"},
        {"CREATEFORMAT", u"byage", u"41", [&] { return Call(u"CREATEFORMAT", {}); }, u"AGE", u"NAME", "Bob"},
        {"colid", u"byname", u"Zed",
         [&] {
             return Call(u"SETCELLPROP",
                         {Ze_Variant(u"body"), Ze_Variant(0), Ze_Variant(u"colid"), Ze_Variant(u"AGE")});
         },
         u"NAME", u"AGE", "30"},
    };
    for (const Case& c : cases) {
        TypeInto(c.format, 1, c.typed);
        EXPECT_EQ(c.change().GetLastCode(), 0) << c.what;
        (void)osl::SetFocus(other);
        EXPECT_EQ(Value(1, c.column), grid_testing::Text8(Ze_WString(c.typed))) << c.what;
        EXPECT_EQ(Value(1, c.other), c.otherValue) << c.what;
    }
}

TEST_F(GridEditTargetTest, AnOpenEditReopensOnTheChangedCellAndAnUnknownFormatKeepsIt) {
    TypeInto(u"byname", 0, u"Zed");
    EXPECT_EQ(Call(u"SETCELLPROP", {Ze_Variant(u"body"), Ze_Variant(0), Ze_Variant(u"colid"), Ze_Variant(u"AGE")})
                  .GetLastCode(),
              0);
    ASSERT_EQ(window->IsEditing(), 1) << "the edit that was open opens again";
    EXPECT_EQ(Shown(), "30") << "now on the cell's new column";
    EXPECT_EQ(Value(0, u"NAME"), "Zed");

    TypeInto(u"byname", 0, u"Zoe");
    EXPECT_EQ(Call(u"SETFORMAT", {Ze_Variant(u"nosuch")}).GetLastCode(), -1);
    ASSERT_EQ(window->IsEditing(), 1);
    EXPECT_EQ(Value(0, u"NAME"), "Zoe") << "written before the format was looked for";
}

TEST_F(GridEditTargetTest, TheEditorOpensOnTheChosenRecordWhereverTheEnterEditHandlerMovedIt) {
    // Bob's name is tapped; the handler changes the rows before the editor
    // shows, "typed" is typed and the focus leaves. Where Bob is gone no
    // editor opens on him; under AutoEnter one opens afresh on the row
    // then current, in plain sight.
    const auto reload = [&] {
        (void)refusing.DeleteAll();
        for (const char16_t* name : {u"Xa", u"Yo", u"Zu"})
            data.SetColumn(data.AppendRow(0), u"NAME", Ze_WString(name));
        (void)grid->OnLoadCompleted(u"ds", 0, u"", 8);
    };
    struct Case {
        const char* what;
        std::function<void()> handler;
        int row;  // current, with the editor over it when one opened
        int editing;
        int autoEditing;  // with AutoEnter on
        const char* names;
        const char* autoNames;
    };
    const std::vector<Case> cases = {
        {"insert in front", [&] { (void)refusing.InsertRow(0); }, 2, 1, 1, ",Ann,typed,Cy", ",Ann,typed,Cy"},
        {"insert behind", [&] { (void)refusing.InsertRow(2); }, 1, 1, 1, "Ann,typed,,Cy", "Ann,typed,,Cy"},
        {"delete in front", [&] { (void)refusing.DeleteRow(0); }, 0, 1, 1, "typed,Cy", "typed,Cy"},
        {"move away", [&] { (void)refusing.SetRowPosition(2); }, 1, 1, 1, "Ann,typed,Cy", "Ann,typed,Cy"},
        {"delete the record", [&] { (void)refusing.DeleteRow(1); }, 1, 0, 1, "Ann,Cy", "Ann,typed"},
        {"reload", reload, -1, 0, 0, "Xa,Yo,Zu", "Xa,Yo,Zu"},
    };
    const auto editorTop = [&] {
        osl::RECT rect{};
        (void)osl::GetWindowRect(window->Editor().GetHandle(), &rect);
        (void)osl::MapWindowPoints(nullptr, hwnd, reinterpret_cast<osl::POINT*>(&rect), 2);
        return rect.top;
    };
    for (const bool autoEnter : {false, true}) {
        for (const Case& c : cases) {
            const std::string label = std::string(c.what) + (autoEnter ? " (AutoEnter)" : "");
            ShowOn(u"byname", 1, {{u"AutoEnter", autoEnter ? u"TRUE" : u"FALSE"}});
            {
                const EnterEditHandler handler(hwnd, c.handler);
                Click(1, 0);
            }
            const int editing = autoEnter ? c.autoEditing : c.editing;
            ASSERT_EQ(window->IsEditing(), editing) << label;
            EXPECT_EQ(grid->GetCurRow(), c.row) << label;
            if (editing != 0) {
                EXPECT_EQ(editorTop(), grid->GetCellRect(c.row, 0, 0).top) << label;
            }
            Type(u"typed");
            (void)osl::SetFocus(other);
            EXPECT_EQ(Names(), autoEnter ? c.autoNames : c.names) << label;
        }
    }
}

TEST_F(GridEditTargetTest, AnInsertWhoseRowMoveNeverCameReopensNothingLater) {
    // An insert ends the edit of Bob's name, but the dataset's row move that
    // ends an insert never reaches the grid (the dataset's events were
    // turned off meanwhile): what follows opens no editor without AutoEnter.
    struct Case {
        const char* what;
        std::function<void()> next;
    };
    const auto down = [&] {
        Key(osl::VK_DOWN);
    };
    const auto up = [&] {
        Key(osl::VK_UP);
    };
    const auto tap = [&] {
        Click(0, 0);
    };
    const auto scriptMove = [&] {
        (void)refusing.SetRowPosition(3);
    };
    const std::vector<Case> cases = {
        {"Down", down}, {"Up", up}, {"a tap on another row", tap}, {"a script's move", scriptMove}};
    for (const Case& c : cases) {
        TypeInto(u"byname", 1, u"typed");
        ASSERT_EQ(data.InsertRow(0, 1), 0);
        EXPECT_EQ(grid->OnRowInserted(u"ds", 0, 1).GetLastCode(), 0);
        ASSERT_EQ(window->IsEditing(), 0) << c.what;
        EXPECT_EQ(Names(), ",Ann,typed,Cy") << c.what;
        c.next();
        EXPECT_EQ(window->IsEditing(), 0) << c.what;
    }
}

}  // namespace
