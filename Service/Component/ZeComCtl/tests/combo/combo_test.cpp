// The combo on a form: loading items from the inner dataset (columns, empty
// cells, missing dataset or column), selecting by value and by index,
// the dataset events that do or do not reload, picks and their events, a
// refused pick, typed commits of an editable combo (also of long texts),
// the drop-down tap and the window's height.
#include <string>
#include <vector>

#include "combo/combo.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "shared/item_control_test_support.h"
#include "ze_component_codes.h"
#include "ze_context_codes.h"

namespace {

using item_testing::AttributePairs;
constexpr int kOnCloseUp = 1;
constexpr int kOnDropDown = 2;

// Each test builds its own combo through MakeCombo, since the attributes are what varies. The
// other helpers dereference the pointer, so none of them may be called before it.
class ComboTest : public item_testing::ItemControlTest {
protected:
    // The combo goes before the base fixture takes down what it was created on. The null check
    // covers a test that ended before making one.
    void TearDown() override {
        if (combo)
            (void)combo->DestroyComponent();
        combo.reset();
        ItemControlTest::TearDown();
    }
    // Destroys an earlier combo first, so a loop can call this once per case. The result is
    // returned unchecked because some tests expect creation to fail.
    Ze_Result MakeCombo(const AttributePairs& attrs) {
        if (combo)
            (void)combo->DestroyComponent();
        combo = std::make_unique<Ze_Combo>();
        return Create(*combo, attrs);
    }
    osl::HWND Window() const { return WindowOf(*combo); }
    std::vector<std::string> Items() const {
        return ItemTexts(Window(), osl::CB_GETCOUNT, osl::CB_GETLBTEXTLEN, osl::CB_GETLBTEXT);
    }
    // Reads what the window displays, whereas Read(u"Text") asks the component. GetWindowText
    // returns the length without the terminator, and a text of more than 511 characters would come
    // back shortened.
    std::string Shown() const {
        std::u16string text(512, u'\0');
        text.resize(static_cast<std::size_t>(osl::GetWindowText(Window(), text.data(), 512)));
        return Utf8(Ze_WString(text.c_str()));
    }
    // Moves down from the current selection, so Pick(1) goes from row 0 to row 1. Taking the focus
    // is part of it and fires the focus event.
    void Pick(int steps) {
        osl::SetFocus(Window());
        for (int i = 0; i < steps; ++i)
            osl::SendMessage(Window(), osl::WM_KEYDOWN, osl::VK_DOWN, 0);
    }
    void Type(const std::u16string& text) {
        for (char16_t c : text)
            osl::SendMessage(Window(), osl::WM_CHAR, c, 0);
    }
    std::string Read(const char16_t* name) { return ItemControlTest::Read(*combo, name); }
    Ze_Result Write(const char16_t* name, const Ze_Variant& value) {
        return ItemControlTest::Write(*combo, name, value);
    }

    std::unique_ptr<Ze_Combo> combo;
};

// Tests that need more attributes append to a copy. The three entries also matter to the loading
// test, which takes fewer than three as a combo with one column.
const AttributePairs kBoth = {{u"InnerDataset", u"ds"}, {u"CodeColumn", u"code"}, {u"DataColumn", u"name"}};

TEST_F(ComboTest, LoadsOneItemPerRowFromTheColumnsItIsGiven) {
    // Row 1 keeps its code B but loses its name. The expected item is one blank, so the row still
    // has its place in the list.
    data.SetColumn(1, u"name", Ze_WString(u""));
    struct Case {
        const char* what;
        AttributePairs attrs;
        std::vector<std::string> items;
        std::string value;
    };
    // The value is the code where there is a code column and otherwise the data text, hence Apple
    // in the last case.
    const Case cases[] = {
        {"code and data", kBoth, {"Apple", " ", "Cat"}, "A"},
        {"code only shows codes", {{u"InnerDataset", u"ds"}, {u"CodeColumn", u"code"}}, {"A", "B", "C"}, "A"},
        {"data only is the value",
         {{u"InnerDataset", u"ds"}, {u"DataColumn", u"name"}},
         {"Apple", " ", "Cat"},
         "Apple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(MakeCombo(c.attrs).GetLastCode(), 0);
        // With one column the items come with the dataset's load.
        if (c.attrs.size() < 3) {
            EXPECT_EQ(combo->OnLoadCompleted(u"ds", 0, nullptr, 0).GetLastCode(), 0);
        }
        EXPECT_EQ(Items(), c.items);
        EXPECT_EQ(Read(u"Value"), c.value) << "the dataset's current row is selected";
        EXPECT_EQ(Read(u"INDEX"), "0");
    }
}

TEST_F(ComboTest, AMissingDatasetOrColumnIsReportedAndLoadsNothing) {
    struct Case {
        const char* what;
        AttributePairs attrs;
        int code;
    };
    const Case cases[] = {
        {"no dataset",
         {{u"InnerDataset", u"nope"}, {u"CodeColumn", u"code"}, {u"DataColumn", u"name"}},
         ze_ErrNoDataset},
        {"no code column",
         {{u"InnerDataset", u"ds"}, {u"CodeColumn", u"kode"}, {u"DataColumn", u"name"}},
         ze_ErrNoColumn},
        {"no data column",
         {{u"InnerDataset", u"ds"}, {u"CodeColumn", u"code"}, {u"DataColumn", u"nom"}},
         ze_ErrNoColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ze_Result created = MakeCombo(c.attrs);
        const std::vector<int> codes = MessageCodes(created);
        // The specific cause is looked for among all codes of the result, because the last one is
        // the general creation error in each of the three cases.
        EXPECT_NE(std::find(codes.begin(), codes.end(), c.code), codes.end());
        EXPECT_EQ(created.GetLastCode(), ze_ErrCreateComponent);
        EXPECT_TRUE(Items().empty());
    }
    // An inner dataset set before either column leaves the list empty and
    // fails the write; the first column then loads.
    ASSERT_EQ(MakeCombo({}).GetLastCode(), 0);
    EXPECT_NE(Write(u"InnerDataset", Ze_Variant(u"ds")).GetLastCode(), 0);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(Write(u"DataColumn", Ze_Variant(u"name")).GetLastCode(), 0);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Apple", "Bee", "Cat"}));
}

TEST_F(ComboTest, DatasetsOfAnySizeOrContentLoad) {
    // A null cell shows as one blank; no rows at all leave the list empty.
    data.SetColumn(2, u"name", static_cast<const Ze_Variant*>(nullptr));
    ASSERT_EQ(MakeCombo(kBoth).GetLastCode(), 0);
    EXPECT_EQ(Items().back(), " ");
    while (data.GetRowCount() > 0)
        data.DeleteRow(0);
    // Changing the dataset directly does not reach the combo, so the test reports the deletions
    // itself, with one call for all three rows.
    EXPECT_EQ(combo->OnRowDeleted(u"ds", 0, 3).GetLastCode(), 0);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(Read(u"INDEX"), "-1");
    EXPECT_EQ(Read(u"Text"), "");
    // The rows share the code K, and equal codes are not merged. The count is asked of the window,
    // as Items() would fetch 100000 texts.
    for (int i = 0; i < 100000; ++i)
        AddRow(u"K", u"Many");
    EXPECT_EQ(combo->OnLoadCompleted(u"ds", 0, nullptr, 0).GetLastCode(), 0);
    EXPECT_EQ(osl::SendMessage(Window(), osl::CB_GETCOUNT, 0, 0), 100000);
}

TEST_F(ComboTest, ValueSelectsTheFirstRowWithExactlyThatCode) {
    AddRow(u"B", u"Second bee");
    struct Case {
        const char16_t* value;
        bool editable;
        std::string index;
        std::string shown;
    };
    // The codes are A, B, C, B here. B gives index 1 and not 3, and b matches nothing because case
    // counts. Without a match a fixed list shows nothing, while an editable one shows the value
    // itself, as with zz.
    const Case cases[] = {
        {u"B", false, "1", "Bee"}, {u"b", false, "-1", ""},   {u"Z", false, "-1", ""},
        {u"C", true, "2", "Cat"},  {u"zz", true, "-1", "zz"},
    };
    for (const Case& c : cases) {
        const std::string value = Utf8(Ze_WString(c.value));
        SCOPED_TRACE(value);
        AttributePairs attrs = kBoth;
        attrs.push_back({u"Editable", c.editable ? u"true" : u"0"});
        ASSERT_EQ(MakeCombo(attrs).GetLastCode(), 0);
        EXPECT_EQ(Write(u"Value", Ze_Variant(c.value)).GetLastCode(), 0);
        EXPECT_EQ(Read(u"INDEX"), c.index);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Read(u"Value"), value);
    }
    // The definition's value selects on the first load, also when codes repeat.
    AttributePairs withValue = kBoth;
    // The dataset's current row would select index 0, as in the loading test; the value given in
    // the definition takes precedence.
    withValue.push_back({u"Value", u"B"});
    ASSERT_EQ(MakeCombo(withValue).GetLastCode(), 0);
    EXPECT_EQ(Read(u"INDEX"), "1");
    EXPECT_EQ(Read(u"Text"), "Bee");
}

TEST_F(ComboTest, IndexFollowsTheWindowAndTextReadsTheSelection) {
    ASSERT_EQ(MakeCombo(kBoth).GetLastCode(), 0);
    EXPECT_EQ(Write(u"INDEX", Ze_Variant(2)).GetLastCode(), 0);
    EXPECT_EQ(Read(u"Value"), "C");
    EXPECT_EQ(Read(u"Text"), "Cat");
    (void)Write(u"INDEX", Ze_Variant(9));
    EXPECT_EQ(Read(u"INDEX"), "-1") << "an index outside the list is not kept";
    EXPECT_EQ(Read(u"Text"), "");
    // Without an inner dataset the read leaves the variant alone.
    ASSERT_EQ(MakeCombo({}).GetLastCode(), 0);
    // The marker text tells a variant that was left alone from one set to an empty text, since the
    // call returns 0 here too.
    Ze_Variant out(u"untouched");
    ASSERT_EQ(combo->GetProperty(&context, u"Text", nullptr, out).GetLastCode(), 0);
    EXPECT_EQ(Utf8(out.ToString()), "untouched");
}

TEST_F(ComboTest, OnlyChangesOfItsOwnColumnsAndDeletedRowsReload) {
    ASSERT_EQ(MakeCombo(kBoth).GetLastCode(), 0);
    const Ze_Variant before(u"Apple");
    const Ze_Variant after(u"Ant");
    struct Case {
        const char* what;
        const char16_t* dataset;
        const char16_t* column;
        const Ze_Variant* oldValue;
        bool reloads;
    };
    // Dataset and column names match whatever their case, as DS and NAME show. A change counts
    // only if an old value is given and differs from the new one, so Ant to Ant does not reload.
    const Case cases[] = {
        {"data column", u"DS", u"NAME", &before, true},     {"code column", u"ds", u"code", &before, true},
        {"other column", u"ds", u"other", &before, false},  {"same text", u"ds", u"name", &after, false},
        {"other dataset", u"ds2", u"name", &before, false}, {"no old value", u"ds", u"name", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round first puts Apple into the list through OnRowDeleted, which reloads. The cell
        // then becomes Ant unnoticed by the combo, so the first item tells whether OnColumnChanged
        // reloaded.
        data.SetColumn(0, u"name", Ze_WString(u"Apple"));
        (void)combo->OnRowDeleted(u"ds", 0, 0);
        data.SetColumn(0, u"name", Ze_WString(u"Ant"));
        EXPECT_EQ(combo->OnColumnChanged(c.dataset, c.column, c.oldValue, &after, 0).GetLastCode(), 0);
        EXPECT_EQ(Items().front(), c.reloads ? "Ant" : "Apple");
    }
    // These steps start from the list the last case left. That case must be one that does not
    // reload, or the first item would be Ant where Apple is expected.
    data.SetColumn(0, u"name", Ze_WString(u"Aunt"));
    (void)combo->OnRowInserted(u"ds", 0, 1);
    EXPECT_EQ(Items().front(), "Apple") << "an inserted row alone does not reload";
    (void)combo->OnRowDeleted(u"ds", 0, 1);
    EXPECT_EQ(Items().front(), "Aunt");
}

TEST_F(ComboTest, APickFiresOnChangedWithCodeTextAndBothIndexes) {
    ASSERT_EQ(MakeCombo(kBoth).GetLastCode(), 0);
    Pick(1);
    const RecordedEvent* changed = Last(ZE_EVENT_ONCHANGED);
    ASSERT_NE(changed, nullptr);
    // The arguments are the new code, its text, the old index and the new index.
    EXPECT_EQ(changed->args, (std::vector<std::string>{"B", "Bee", "0", "1"}));
    EXPECT_EQ(Read(u"Value"), "B");
    EXPECT_EQ(Count(ZE_EVENT_ONFOCUS), 1);
    // Closing the list reports the selection.
    osl::SendMessage(Window(), osl::CB_SHOWDROPDOWN, 1, 0);
    osl::SendMessage(Window(), osl::CB_SHOWDROPDOWN, 0, 0);
    EXPECT_EQ(Count(kOnDropDown), 1);
    ASSERT_NE(Last(kOnCloseUp), nullptr);
    EXPECT_EQ(Last(kOnCloseUp)->args, (std::vector<std::string>{"B", "Bee"}));
    osl::SetFocus(other);
    EXPECT_EQ(Count(ZE_EVENT_ONKILLFOCUS), 1);
}

TEST_F(ComboTest, ABoundComboTheColumnRefusesUndoesThePickSilently) {
    AttributePairs attrs = kBoth;
    attrs.push_back({u"BindDataset", u"ds"});
    // The dataset has no column of this name, so a changed value has nowhere to go; creation
    // succeeds all the same.
    attrs.push_back({u"Column", u"missing"});
    ASSERT_EQ(MakeCombo(attrs).GetLastCode(), 0);
    const std::string index = Read(u"INDEX");
    Pick(1);
    EXPECT_EQ(Read(u"INDEX"), index);
    EXPECT_EQ(Count(ZE_EVENT_ONCHANGED), 0);
    EXPECT_TRUE(Errors().empty());
    // A script's write is refused too and the value stays pending.
    const Ze_Result refused = combo->SetPropertyById(ZE_PROP_VALUE, nullptr, Ze_Variant(u"C"));
    EXPECT_EQ(refused.GetLastCode(), ze_ErrCantChangeValue);
    EXPECT_EQ(combo->Items().ValuePending(), 1);
    EXPECT_EQ(Read(u"INDEX"), index);
}

TEST_F(ComboTest, TypedTextIsCommittedOnceWithItsLookedUpText) {
    AttributePairs attrs = kBoth;
    attrs.push_back({u"Editable", u"TRUE"});
    struct Case {
        std::u16string typed;
        std::vector<std::string> args;
    };
    const std::u16string longText(300, u'x');
    // The first argument is the typed text as a code and the second the text of the row with that
    // code, empty when there is none. No indexes follow, unlike after a pick.
    const Case cases[] = {
        {u"B", {"B", "Bee"}},
        {u"zz", {"zz", ""}},
        {longText, {std::string(300, 'x'), ""}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(MakeCombo(attrs).GetLastCode(), 0);
        osl::SetFocus(Window());
        osl::SendMessage(Window(), osl::WM_CHAR, 0x08, 0);
        // With the field emptied, the characters typed next are the whole text to commit. Neither
        // this nor the backspace may add a changed event, as the count below is 1.
        osl::SetWindowText(Window(), u"");
        Type(c.typed);
        osl::SetFocus(other);
        EXPECT_EQ(Count(ZE_EVENT_ONCHANGED), 1);
        ASSERT_NE(Last(ZE_EVENT_ONCHANGED), nullptr);
        EXPECT_EQ(Last(ZE_EVENT_ONCHANGED)->args, c.args);
        EXPECT_EQ(Read(u"Value"), Utf8(Ze_WString(c.typed.c_str()))) << "the whole text";
    }
}

TEST_F(ComboTest, EnterCommitsAndClearsTheFieldSelection) {
    AttributePairs attrs = kBoth;
    attrs.push_back({u"Editable", u"1"});
    ASSERT_EQ(MakeCombo(attrs).GetLastCode(), 0);
    osl::SetFocus(Window());
    Type(u"C");
    // Selects the one character typed, from 0 to 1, so that there is a selection for Enter to
    // clear.
    osl::SendMessage(Window(), osl::CB_SETEDITSEL, 0, osl::MAKELPARAM(0, 1));
    osl::MSG enter{Window(), osl::WM_KEYDOWN, osl::VK_RETURN, 0, 0, {}};
    // The key goes in as a forwarded message, the way a message loop offers it before dispatching;
    // 1 means the combo used it up.
    EXPECT_EQ(osl::SendMessage(Window(), osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&enter)), 1);
    EXPECT_EQ(Last(ZE_EVENT_ONCHANGED)->args, (std::vector<std::string>{"C", "Cat"}));
    const auto sel = static_cast<osl::DWORD>(osl::SendMessage(Window(), osl::CB_GETEDITSEL, 0, 0));
    // The low word is the start and the high word the end, so equal words mean that nothing is
    // selected.
    EXPECT_EQ(osl::LOWORD(sel), osl::HIWORD(sel));
    osl::SetFocus(other);
    EXPECT_EQ(Count(ZE_EVENT_ONCHANGED), 1) << "leaving after Enter commits nothing again";
}

TEST_F(ComboTest, ATypedCommitWithoutItemsReportsAndFiresNothing) {
    ASSERT_EQ(MakeCombo({{u"Editable", u"1"}}).GetLastCode(), 0);
    osl::SetFocus(Window());
    Type(u"q");
    osl::SetFocus(other);
    EXPECT_EQ(Read(u"Value"), "q");
    EXPECT_EQ(Count(ZE_EVENT_ONCHANGED), 0);
    EXPECT_EQ(Errors().size(), 1u) << "the missing columns reach OnError";
}

TEST_F(ComboTest, ActionDownListTapsTheArrowAndTheWindowHoldsTheList) {
    ASSERT_EQ(MakeCombo(kBoth).GetLastCode(), 0);
    Ze_Variant ret;
    ASSERT_EQ(combo->Action(u"ActionDownList", 3, nullptr, &ret).GetLastCode(), 0);
    osl::MSG msg;
    // Whatever the action left in the queue is handled before the list is checked; a tap still
    // waiting there would not have opened it.
    while (osl::PeekMessage(&msg, nullptr, 0, 0, osl::PM_REMOVE))
        osl::DispatchMessage(&msg);
    EXPECT_TRUE(osl::SendMessage(Window(), osl::CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Count(kOnDropDown), 1);
    osl::SendMessage(Window(), osl::CB_SHOWDROPDOWN, 0, 0);
    // One row: the window is the field, two text rows and the field again.
    const osl::HDC hdc = osl::GetDC(Window());
    osl::SIZE zero{0, 0};
    osl::GetTextExtentExPointW(hdc, u"0", 1, 0, nullptr, nullptr, &zero);
    osl::ReleaseDC(Window(), hdc);
    osl::RECT window;
    osl::GetWindowRect(Window(), &window);
    EXPECT_EQ(window.bottom - window.top, 22 + 2 * zero.cy + 22);
    // Index -1 asks for the height of the field, not of a list item. It is 22 less the upper and
    // lower edge, so 18 where an edge is 2.
    EXPECT_EQ(osl::SendMessage(Window(), osl::CB_GETITEMHEIGHT, static_cast<osl::WPARAM>(-1), 0),
              22 - 2 * osl::GetSystemMetrics(osl::SM_CYEDGE));
}

}  // namespace
