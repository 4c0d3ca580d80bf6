// An open editor writes only into the record it was opened on: every change
// of the dataset's rows, whether a script makes it while the user types or
// the record's own change handler makes it while the edit is written, first
// lets the typed text reach its record (or reports it lost with the record),
// and the click or Tab that ended the edit finds its target by record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/grid_codes.h"
#include "grid/grid_ids.h"
#include "window/grid_input_support.h"
#include "ze_buffer.h"

namespace {

using grid_testing::GridInputTest;

constexpr const char16_t* kContents =
    u"<Contents><format id='f'><columns><col width='60'/><col width='60'/></columns>"
    u"<body><cell col='0' colid='NAME' edit='normal'/><cell col='1' colid='AGE' edit='normal'/></body></format>"
    u"</Contents>";

class GridRecordFollowTest : public GridInputTest {
protected:
    // Ann, Bob and Cy (ages 30, 40, 50) in a new editable grid, Cy current.
    void ShowPeople(bool autoEnter) {
        refusing.bound = nullptr;
        refusing.onChanged = nullptr;
        if (grid) {
            (void)grid->DestroyComponent();
            grid.reset();
        }
        data.ClearAll();
        (void)data.AddColumn(u"NAME", ZE_COL_STRING, 20, 0);
        (void)data.AddColumn(u"AGE", ZE_COL_STRING, 20, 0);
        const char16_t* names[] = {u"Ann", u"Bob", u"Cy"};
        const char16_t* ages[] = {u"30", u"40", u"50"};
        for (int i = 0; i < 3; ++i) {
            const int row = data.AppendRow(0);
            data.SetColumn(row, u"NAME", Ze_WString(names[i]));
            data.SetColumn(row, u"AGE", Ze_WString(ages[i]));
        }
        (void)refusing.SetRowPosition(2);
        Show({{u"Editable", u"TRUE"}, {u"Format", u"f"}, {u"AutoEnter", autoEnter ? u"TRUE" : u"FALSE"}}, kContents);
        refusing.bound = grid.get();
        context.reportsReachTheForm = true;
        (void)osl::SetFocus(hwnd);
    }
    // Every record as NAME/AGE, in row order.
    std::string Records() const {
        std::string all;
        for (int r = 0; r < data.GetRowCount(); ++r)
            all += (r > 0 ? "," : "") + Value(r, u"NAME") + "/" + Value(r, u"AGE");
        return all;
    }
    void Script(const char16_t* method, std::vector<Ze_Variant> args) {
        Ze_VariantList list;
        for (const Ze_Variant& arg : args)
            list.Add(arg);
        Ze_Variant ret;
        (void)(refusing.*Ze_ExprDataset::GetDSetMethodFunc(method))(nullptr, &list, ret);
    }
    // The dataset XML of two records, Xa and Yo.
    Ze_WString OtherRowsXml() {
        source.ClearAll();
        (void)source.AddColumn(u"NAME", ZE_COL_STRING, 20, 0);
        (void)source.AddColumn(u"AGE", ZE_COL_STRING, 20, 0);
        for (const char16_t* name : {u"Xa", u"Yo"})
            source.SetColumn(source.AppendRow(0), u"NAME", Ze_WString(name));
        Ze_Buffer xml;
        (void)source.SaveDataXml(xml, 0, 1, ZE_DS_WRITE_PLAIN, 65001);
        return Ze_WString(static_cast<const char*>(xml), static_cast<int>(xml.GetLength()), 65001);
    }
    // Filters the rows by NAME=Bob, as a script asks (Bob is hidden).
    void FilterToBob() {
        (void)data.Filter(u"NAME=Bob");
        refusing.OnLoadCompleted(0, Ze_WString(), 6);
    }
    // The reports of that code that reached the form's OnError.
    int Reported(int code) const {
        int n = 0;
        for (const RecordedEvent& e : context.events)
            n += e.eventId == ze_FormOnError && !e.args.empty() && e.args[0] == std::to_string(code) ? 1 : 0;
        return n;
    }

    Ze_Dataset source;
};

TEST_F(GridRecordFollowTest, EveryChangeOfTheRowsLeavesTheTypedTextInItsOwnRecord) {
    // "Zed" is typed over Cy's name. Then a change of the rows comes: made
    // by a script while the editor is open, or by the dataset's
    // OnColumnChanged handler while the edit is written because the user
    // tapped Ann's age. After the tap "9" is typed and the focus leaves:
    // with AutoEnter it lands in Ann's age (the tapped record, wherever it
    // went), without it nowhere.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* records;  // after the change, and after the tap without AutoEnter
        const char* tapped;   // after the tap with AutoEnter
    };
    const auto copy = [&] {
        (void)OtherRowsXml();
        (void)data.Copy(&source);
        refusing.OnLoadCompleted(0, Ze_WString(), 2);
    };
    const std::vector<Case> cases = {
        {"sort",
         [&] {
             Script(u"Sort", {Ze_Variant(u"NAME"), Ze_Variant(0)});
         },
         "Zed/50,Bob/40,Ann/30", "Zed/50,Bob/40,Ann/9"},
        {"filter", [&] { FilterToBob(); }, "Ann/30,Zed/50", "Ann/9,Zed/50"},
        {"copy", copy, "Xa/,Yo/", "Xa/,Yo/"},
        {"LoadXML", [&] { Script(u"LoadXML", {Ze_Variant(OtherRowsXml())}); }, "Xa/,Yo/", "Xa/,Yo/"},
        {"insert", [&] { (void)refusing.InsertRow(0); }, "/,Ann/30,Bob/40,Zed/50", "/,Ann/9,Bob/40,Zed/50"},
        {"delete another", [&] { (void)refusing.DeleteRow(1); }, "Ann/30,Zed/50", "Ann/9,Zed/50"},
        {"delete the record", [&] { (void)refusing.DeleteRow(2); }, "Ann/30,Bob/40", "Ann/9,Bob/40"},
        {"clear", [&] { (void)refusing.DeleteAll(); }, "", ""},
        {"row move", [&] { (void)refusing.SetRowPosition(0); }, "Ann/30,Bob/40,Zed/50", "Ann/9,Bob/40,Zed/50"},
    };
    for (const bool autoEnter : {false, true}) {
        for (const Case& c : cases) {
            for (const bool fromHandler : {false, true}) {
                const std::string label = std::string(c.what) + (fromHandler ? " from the handler" : " by a script") +
                                          (autoEnter ? " (AutoEnter)" : "");
                ShowPeople(autoEnter);
                if (!autoEnter)
                    Click(2, 0);
                ASSERT_EQ(window->IsEditing(), 1) << label;
                context.events.clear();
                Type(u"Zed");
                if (fromHandler) {
                    refusing.onChanged = c.change;
                    Click(0, 1);
                    Type(u"9");
                } else {
                    c.change();
                }
                (void)osl::SetFocus(other);
                const bool tappedAnn = fromHandler && autoEnter && std::string(c.tapped) != c.records;
                EXPECT_EQ(Records(), tappedAnn ? c.tapped : c.records) << label;
                EXPECT_EQ(Reported(ze_GridErrEditLost), 0) << label;
                if (fromHandler) {
                    // Only the editor that showed on Ann's age opened.
                    EXPECT_EQ(GridCount(ZE_GRID_EVENT_ONENTEREDIT), tappedAnn ? 1 : 0) << label;
                }
            }
        }
    }
}

TEST_F(GridRecordFollowTest, EnterReportsTheRecordItWasPressedInWhereverTheWriteMovedIt) {
    // "Zed" is typed over Cy's name and Enter pressed; the dataset's
    // OnColumnChanged handler changes the rows while the text is written.
    // OnEnterDown names Cy's record where it now is, which is current again
    // with the editor open on it; when the record went, Enter has no row to
    // name and OnEnterDown does not fire.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* records;
        int zedRow;  // -1: the record went
    };
    const std::vector<Case> cases = {
        {"insert in front", [&] { (void)refusing.InsertRow(0); }, "/,Ann/30,Bob/40,Zed/50", 3},
        {"delete in front", [&] { (void)refusing.DeleteRow(0); }, "Bob/40,Zed/50", 1},
        {"delete the record", [&] { (void)refusing.DeleteRow(2); }, "Ann/30,Bob/40", -1},
        {"row move", [&] { (void)refusing.SetRowPosition(0); }, "Ann/30,Bob/40,Zed/50", 2},
        {"sort",
         [&] {
             Script(u"Sort", {Ze_Variant(u"NAME"), Ze_Variant(0)});
         },
         "Zed/50,Bob/40,Ann/30", 0},
        {"filter", [&] { FilterToBob(); }, "Ann/30,Zed/50", 1},
        {"LoadXML", [&] { Script(u"LoadXML", {Ze_Variant(OtherRowsXml())}); }, "Xa/,Yo/", -1},
    };
    for (const bool autoEnter : {false, true}) {
        for (const Case& c : cases) {
            const std::string label = std::string(c.what) + (autoEnter ? " (AutoEnter)" : "");
            ShowPeople(autoEnter);
            if (!autoEnter)
                Click(2, 0);
            ASSERT_EQ(window->IsEditing(), 1) << label;
            Type(u"Zed");
            context.events.clear();
            refusing.onChanged = c.change;
            Key(osl::VK_RETURN);
            EXPECT_EQ(Records(), c.records) << label;
            EXPECT_EQ(Reported(ze_GridErrEditLost), 0) << label;
            const RecordedEvent* enter = nullptr;
            int enters = 0;
            for (const RecordedEvent& e : context.events) {
                if (e.eventId == ZE_GRID_EVENT_ONENTERDOWN && Utf8(e.sender) == "g1") {
                    enter = &e;
                    ++enters;
                }
            }
            if (c.zedRow < 0) {
                EXPECT_EQ(enters, 0) << label;
                EXPECT_EQ(window->IsEditing(), autoEnter ? 1 : 0) << label;
                continue;
            }
            ASSERT_EQ(enters, 1) << label;
            EXPECT_EQ(enter->args, (std::vector<std::string>{std::to_string(c.zedRow), "0", "Zed"})) << label;
            EXPECT_EQ(grid->GetCurRow(), c.zedRow) << label;
            EXPECT_EQ(window->IsEditing(), 1) << label;
            // What is typed next goes into Cy's record too.
            Type(u"Zoe");
            (void)osl::SetFocus(other);
            EXPECT_EQ(Value(c.zedRow, u"NAME"), "Zoe") << label;
        }
    }
}

TEST_F(GridRecordFollowTest, AClickOnAGroupRowFindsThatGroupRowAfterTheWrite) {
    // Grouped by AGE: Ann, G, Bob, G, Cy, G. "Zed" is typed over Cy's name
    // and Bob's group row tapped; the write's handler inserts a row in
    // front, so Bob's record now stands where his group row was.
    ShowPeople(true);
    (void)data.SetGroupStr(Ze_WString(u"AGE"));
    refusing.OnLoadCompleted(0, Ze_WString(), 0);
    ASSERT_EQ(data.GetRowCount(), 6);
    Click(4, 0);
    ASSERT_EQ(window->IsEditing(), 1);
    Type(u"Zed");
    refusing.onChanged = [&] {
        (void)refusing.InsertRow(0);
    };
    Click(3, 1);
    Type(u"9");
    (void)osl::SetFocus(other);
    EXPECT_EQ(grid->GetCurRow(), 4) << "Bob's group row, one further down";
    EXPECT_EQ(data.GetRowLevel(4), 1);
    EXPECT_EQ(Value(3, u"NAME"), "Bob");
    EXPECT_EQ(Value(3, u"AGE"), "40") << "no editor opened on Bob's age";
    EXPECT_EQ(Value(5, u"NAME"), "Zed");
}

TEST_F(GridRecordFollowTest, TextWhoseRecordWentUntoldIsReportedNotWrittenElsewhere) {
    // The rows change without a word beforehand (the dataset's events were
    // off): the edited record is gone when the grid next hears of the rows.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* records;
    };
    const std::vector<Case> cases = {
        {"delete",
         [&] {
             (void)data.DeleteRow(2);
             (void)grid->OnRowDeleted(u"ds", 2, 1);
         },
         "Ann/30,Bob/40"},
        {"reload",
         [&] {
             (void)data.LoadDataXml(static_cast<const char16_t*>(OtherRowsXml()), OtherRowsXml().GetLength(), 1);
             (void)grid->OnLoadCompleted(u"ds", 0, u"", 0);
         },
         "Xa/,Yo/"},
    };
    for (const Case& c : cases) {
        ShowPeople(false);
        Click(2, 0);
        ASSERT_EQ(window->IsEditing(), 1) << c.what;
        context.events.clear();
        Type(u"Zed");
        refusing.bound = nullptr;
        c.change();
        refusing.bound = grid.get();
        EXPECT_EQ(window->IsEditing(), 0) << c.what;
        (void)osl::SetFocus(other);
        EXPECT_EQ(Records(), c.records) << c.what;
        ASSERT_EQ(Reported(ze_GridErrEditLost), 1) << c.what;
        // The report says what was lost, and from where: the row the record
        // last stood at.
        for (const RecordedEvent& e : context.events) {
            if (e.eventId == ze_FormOnError && e.args.size() > 1) {
                EXPECT_NE(e.args[1].find("Row=2,ColumnID=NAME,OldValue=Cy,Value=Zed"), std::string::npos) << e.args[1];
            }
        }
    }
}

}  // namespace
