// An open edit is written into the cell it was typed for: rows inserted or
// deleted before it move its record, and a format, contents or column id
// changed under it must not hand its text to another column.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "grid/grid_ids.h"
#include "window/grid_input_support.h"

namespace {

using grid_testing::GridInputTest;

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
        Show({{u"Editable", u"TRUE"}, {u"Format", format}}, kContents);
        refusing.bound = grid.get();
        (void)osl::SetFocus(hwnd);
        Click(row, 0);
        ASSERT_EQ(window->IsEditing(), 1);
        Type(text);
    }
    std::string Names() const {
        std::string names;
        for (int r = 0; r < data.GetRowCount(); ++r)
            names += (r > 0 ? "," : "") + Value(r, u"NAME");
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

}  // namespace
