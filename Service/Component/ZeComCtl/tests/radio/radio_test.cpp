// The radio group on a form: items from the Contents XML and from an inner
// dataset, the first row checked by default, a click changing the value
// with OnChanged's old and new index, the group's focus events, the arrow
// keys wrapping round, a row without text keeping the indexes of the rows
// after it, and the bad-input codes.
#include <memory>
#include <string>
#include <vector>

#include "edit/edit_test_support.h"
#include "osl/ui/keys.h"
#include "radio/radio.h"
#include "shared/comctl_types.h"

namespace {

using edit_testing::NameDatasetComp;

// Drives a Ze_Radio through its properties and actions and through messages sent to its button
// windows, then compares property values, window state and the events recorded in `context`. SetUp
// prepares a two-column dataset; a test adds its rows, if it uses them, before Make or
// MakeFromDataset creates the group and empties the event record. Two numberings are in play: Item
// and Checked count button windows, while INDEX and the event arguments count rows. They differ as
// soon as a row has no button.
constexpr char16_t kGender[] =
    u"<Contents><Layout Code=\"M\" Text=\"Male\" Left=\"0\" Top=\"0\" Width=\"60\" Height=\"20\" Default=\"TRUE\"/>"
    u"<Layout Code=\"F\" Text=\"Female\" Left=\"64\" Top=\"0\" Width=\"70\" Height=\"20\"/>"
    u"<Layout Code=\"X\" Text=\"Other\" Left=\"138\" Top=\"0\" Width=\"70\" Height=\"20\"/></Contents>";

class RadioTest : public control_testing::ControlFormTest {
protected:
    void SetUp() override {
        ControlFormTest::SetUp();
        data.AddColumn(u"code", ZE_COL_STRING, 0, 1);
        data.AddColumn(u"text", ZE_COL_STRING, 0, 1);
        // The context has to point at the dataset before Make hands it to InitObject, because the
        // InnerDataset attribute names a dataset and does not carry one.
        context.dataset = &datasetComp;
        context.keepFocusHandle = true;
        MakeFocusTarget(200);
    }
    void TearDown() override {
        // `radio` is still null if a test stops before Make. The component is destroyed while the
        // form fixture is still set up, so this comes before the base TearDown.
        if (radio)
            (void)radio->DestroyComponent();
        radio.reset();
        ControlFormTest::TearDown();
    }
    void AddRows(std::initializer_list<std::pair<const char16_t*, const char16_t*>> rows) {
        for (const auto& [code, text] : rows) {
            const int row = data.AppendRow(0);
            data.SetColumn(row, u"code", Ze_WString(code));
            data.SetColumn(row, u"text", Ze_WString(text));
        }
    }
    // Creates the group from a common geometry at 10,10 sized 210 x 64, followed by the caller's
    // attributes. Without `contents` the root element stays null. The creation result is returned
    // unchecked, so callers assert on it themselves.
    Ze_Result Make(std::vector<std::pair<const char16_t*, const char16_t*>> attrs, const char16_t* contents = nullptr) {
        Ze_NamedStrList list = Attributes({{u"Left", u"10"}, {u"Top", u"10"}, {u"Width", u"210"}, {u"Height", u"64"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        // Declared outside the branch because `root` comes from this document, which has to stay
        // alive until SuperCreateComponent has read it.
        Ze_XmlDOM document;
        const Ze_DOMElement* root = nullptr;
        if (contents != nullptr) {
            document.Load(contents, static_cast<int>(std::char_traits<char16_t>::length(contents)));
            root = document.GetItem(0);
        }
        radio = std::make_unique<Ze_Radio>();
        (void)radio->InitObject(&context);
        Ze_Result made = radio->SuperCreateComponent(u"r1", &list, root, 12, 0);
        // Drops what creation recorded, so that the tests' exact event lists start from an empty
        // record.
        context.events.clear();
        return made;
    }
    Ze_Result MakeFromDataset(const char16_t* columns) {
        return Make(
            {{u"InnerDataset", u"ds"}, {u"CodeColumn", u"code"}, {u"DataColumn", u"text"}, {u"ColumnCount", columns}});
    }
    // Walks the form's child windows and counts the radio buttons among them, from 0. A position
    // past the last button gives null, which the tests use to prove how many items were made.
    osl::HWND Item(int position) {
        osl::HWND window = context.window;
        int seen = -1;
        for (osl::HWND child = osl::GetWindow(window, osl::GW_CHILD); child != nullptr;
             child = osl::GetWindow(child, osl::GW_HWNDNEXT)) {
            // Button types are numbers in the low style bits, not separate flags, so the masked
            // value is compared whole. The && keeps `seen` from advancing on other children: from
            // -1, the first match makes it 0.
            if ((osl::GetWindowLong(child, osl::GWL_STYLE) & osl::BS_TYPEMASK) == osl::BS_AUTORADIOBUTTON &&
                ++seen == position)
                return child;
        }
        return nullptr;
    }
    // Asks the button window and not the component, so a check mark out of step with Value or
    // INDEX shows up.
    bool Checked(int position) { return osl::SendMessage(Item(position), osl::BM_GETCHECK, 0, 0) == osl::BST_CHECKED; }
    std::string Property(const char16_t* name) {
        Ze_Variant out;
        EXPECT_EQ(radio->GetProperty(nullptr, name, nullptr, out).GetLastCode(), 0);
        return Utf8(out.ToString());
    }
    // In screen coordinates; a test that expects form coordinates has to map the result first.
    osl::RECT ItemRect(int position) {
        osl::RECT rect{};
        osl::GetWindowRect(Item(position), &rect);
        return rect;
    }

    Ze_Dataset data;
    NameDatasetComp datasetComp{&data};
    std::unique_ptr<Ze_Radio> radio;
};

TEST(RadioType, PluginMakesRadioGroupsByTypeName) {
    EXPECT_NE(dynamic_cast<Ze_Radio*>(ZeComCtlCreateComponent(u"ZERADIO").get()), nullptr);
}

TEST_F(RadioTest, ContentsMakeTheItemsAndDefaultChecksOne) {
    ASSERT_EQ(Make({}, kGender).GetLastCode(), 0);
    ASSERT_NE(Item(2), nullptr);
    EXPECT_TRUE(Checked(0));
    EXPECT_FALSE(Checked(1));
    EXPECT_EQ(Property(u"INDEX"), "0");
    Ze_VariantList args;
    // The arguments are the item's index and the property's name. Index 1 is the second Layout,
    // whose Text is Female.
    args.Add(Ze_Variant(1));
    args.Add(Ze_Variant(u"text"));
    Ze_Variant text;
    EXPECT_EQ(radio->Action(u"GetRadioProp", 0, &args, &text).GetLastCode(), 0);
    EXPECT_EQ(Utf8(text.ToString()), "Female");
    osl::RECT second = ItemRect(1);
    // A RECT is passed as two points, its top-left and bottom-right corners; the null source
    // window means screen coordinates.
    osl::MapWindowPoints(nullptr, context.window, reinterpret_cast<osl::POINT*>(&second), 2);
    // The group's Left of 10 plus the item's Left of 64 makes 74; the item's Width of 70 puts the
    // right edge at 144.
    EXPECT_EQ(second.left, 74);
    EXPECT_EQ(second.right, 144);
}

TEST_F(RadioTest, ClickOnTheThirdItemReportsOldAndNewIndex) {
    ASSERT_EQ(Make({}, kGender).GetLastCode(), 0);
    osl::SetFocus(Item(0));
    osl::SetFocus(Item(2));
    // The focus is already on the third item here, so the record holds what the click causes and
    // not what moving the focus caused.
    context.events.clear();
    osl::SendMessage(Item(2), osl::BM_CLICK, 0, 0);
    ASSERT_EQ(EventIds(), (std::vector<int>{ZE_EVENT_ONCHANGED}));
    // Code, text, old index, new index: the check went from row 0 to row 2.
    EXPECT_EQ(context.events[0].args, (std::vector<std::string>{"X", "Other", "0", "2"}));
    EXPECT_EQ(Property(u"Value"), "X");
    EXPECT_EQ(Property(u"INDEX"), "2");
    EXPECT_FALSE(Checked(0));
    EXPECT_TRUE(Checked(2));
    // The checked item clicked again, with the focus inside the group.
    osl::SendMessage(Item(2), osl::BM_CLICK, 0, 0);
    // The record was not cleared between the clicks, so a count of 1 is the first click's event
    // and the second click added none.
    EXPECT_EQ(EventIds().size(), 1u);
}

TEST_F(RadioTest, FocusEventsFireOnEnteringAndLeavingTheGroup) {
    ASSERT_EQ(Make({}, kGender).GetLastCode(), 0);
    osl::SetFocus(Item(0));
    osl::SetFocus(Item(1));
    osl::SetFocus(other);
    // Three focus moves give one ONFOCUS and two ONKILLFOCUS. The two kinds do not pair up: going
    // from one item to another raises no second ONFOCUS.
    EXPECT_EQ(EventIds(), (std::vector<int>{ZE_EVENT_ONFOCUS, ZE_EVENT_ONKILLFOCUS, ZE_EVENT_ONKILLFOCUS}));
}

TEST_F(RadioTest, ArrowKeysWrapRoundTheItemsWithoutMovingTheCheck) {
    ASSERT_EQ(Make({}, kGender).GetLastCode(), 0);
    osl::SetFocus(Item(2));
    // Item 2 is the last of three, so Right goes on to item 0, and Left from there goes back to
    // item 2.
    osl::SendMessage(Item(2), osl::WM_KEYDOWN, osl::VK_RIGHT, 0);
    EXPECT_EQ(osl::GetFocus(), Item(0));
    osl::SendMessage(Item(0), osl::WM_KEYDOWN, osl::VK_LEFT, 0);
    EXPECT_EQ(osl::GetFocus(), Item(2));
    EXPECT_TRUE(Checked(0));
}

TEST_F(RadioTest, DatasetRowsAreLaidOutInColumnsAndTheFirstIsChecked) {
    AddRows({{u"a", u"A"}, {u"b", u"B"}, {u"c", u"C"}, {u"d", u"D"}, {u"e", u"E"}});
    ASSERT_EQ(MakeFromDataset(u"2").GetLastCode(), 0);
    ASSERT_NE(Item(4), nullptr);
    // Item 4 exists and item 5 does not, so the five rows made exactly five buttons.
    EXPECT_EQ(Item(5), nullptr);
    EXPECT_TRUE(Checked(0));
    EXPECT_EQ(Property(u"Value"), "a");
    const osl::RECT first = ItemRect(0);
    const osl::RECT third = ItemRect(2);
    const osl::RECT fifth = ItemRect(4);
    // Two columns fill line by line: rows 0 and 1, then 2 and 3, then 4. Rows 0, 2 and 4 therefore
    // share a left edge, each lower than the one before.
    EXPECT_EQ(third.left, first.left);
    EXPECT_GT(third.top, first.top);
    EXPECT_GT(fifth.top, third.top);
    EXPECT_EQ(fifth.left, first.left);
    // A dataset-filled group has no contents to read items from.
    Ze_VariantList args;
    args.Add(Ze_Variant(0));
    args.Add(Ze_Variant(u"Code"));
    EXPECT_EQ(radio->Action(u"GetRadioProp", 0, &args, nullptr).GetLastCode(), static_cast<int>(0x83b01008));
}

TEST_F(RadioTest, RowWithoutTextKeepsTheIndexesOfTheRowsAfterIt) {
    AddRows({{u"a", u"A"}, {u"b", u""}, {u"c", u"C"}});
    ASSERT_EQ(MakeFromDataset(u"1").GetLastCode(), 0);
    // Row 1 has an empty text and gets no button, so three rows make two: button 0 stands for row
    // 0 and button 1 for row 2.
    EXPECT_EQ(Item(2), nullptr);
    ASSERT_EQ(radio->SetProperty(nullptr, u"INDEX", nullptr, Ze_Variant(2)).GetLastCode(), 0);
    EXPECT_EQ(Property(u"Value"), "c");
    // INDEX 2 names the row, which is the second button.
    EXPECT_TRUE(Checked(1));
    // Puts the selection back on row 0, so that the click below is a real change with 0 as its old
    // index.
    ASSERT_EQ(radio->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(u"a")).GetLastCode(), 0);
    context.events.clear();
    osl::SendMessage(Item(1), osl::BM_CLICK, 0, 0);
    ASSERT_EQ(context.events.size(), 1u);
    EXPECT_EQ(context.events[0].args, (std::vector<std::string>{"c", "C", "0", "2"}));
}

TEST_F(RadioTest, DatasetChangesRebuildTheItems) {
    AddRows({{u"a", u"A"}, {u"b", u"B"}, {u"c", u"C"}});
    ASSERT_EQ(MakeFromDataset(u"1").GetLastCode(), 0);
    // Moves the check off the first row; otherwise a rebuild that checks the first row could not
    // be told from one that leaves the check alone.
    ASSERT_EQ(radio->SetProperty(nullptr, u"INDEX", nullptr, Ze_Variant(2)).GetLastCode(), 0);
    // A deleted row: rebuilt, and the first row checked.
    data.DeleteRow(0);
    (void)radio->OnRowDeleted(u"DS", 0, 1);
    // Rows b and c remain, so there are two buttons and b is now row 0. The handler was given "DS"
    // for a dataset bound as "ds": the name matches in any case.
    EXPECT_EQ(Item(2), nullptr);
    EXPECT_TRUE(Checked(0));
    EXPECT_EQ(Property(u"Value"), "b");
    // A changed text: rebuilt, the value checked again.
    const Ze_Variant before(u"C");
    const Ze_Variant after(u"Sea");
    // The dataset gets the new text before the handler is called, because the rebuilt item is
    // expected to show it. Row 1 is the former row 2, code c.
    data.SetColumn(1, u"text", Ze_WString(u"Sea"));
    (void)radio->OnColumnChanged(u"ds", u"TEXT", &before, &after, 1);
    EXPECT_TRUE(Checked(0));
    char16_t text[8] = {};
    // Reads the button's own caption, which proves that the window was renewed and not just the
    // stored data.
    osl::GetWindowText(Item(1), text, 8);
    EXPECT_EQ(Utf8(Ze_WString(text)), "Sea");
}

TEST_F(RadioTest, SameCodeTwiceChecksTheFirstAndItemPropsStoreUntilRedrawn) {
    AddRows({{u"a", u"A"}, {u"x", u"B"}, {u"x", u"C"}});
    ASSERT_EQ(MakeFromDataset(u"1").GetLastCode(), 0);
    ASSERT_EQ(radio->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(u"x")).GetLastCode(), 0);
    // Rows 1 and 2 both carry the code x; the search by value stops at the lower one, and INDEX
    // agrees.
    EXPECT_TRUE(Checked(1));
    EXPECT_FALSE(Checked(2));
    EXPECT_EQ(Property(u"INDEX"), "1");
    // Make replaces `radio` without destroying the component it held, so a test that makes a
    // second group has to do this first.
    radio->DestroyComponent();

    ASSERT_EQ(Make({}, kGender).GetLastCode(), 0);
    const osl::RECT before = ItemRect(0);
    const auto call = [&](const char16_t* method, std::initializer_list<Ze_Variant> values) {
        Ze_VariantList args;
        for (const Ze_Variant& v : values)
            args.Add(v);
        return radio->Action(method, 0, &args, nullptr).GetLastCode();
    };
    EXPECT_EQ(call(u"SetRadioProp", {Ze_Variant(0), Ze_Variant(u"Left"), Ze_Variant(40)}), 0);
    // The new Left is stored, but the window has not moved yet.
    EXPECT_EQ(ItemRect(0).left, before.left);
    // Redraw is passed like a property name, yet it is what applies the values stored so far.
    EXPECT_EQ(call(u"SetRadioProp", {Ze_Variant(0), Ze_Variant(u"Redraw"), Ze_Variant(u"TRUE")}), 0);
    EXPECT_EQ(ItemRect(0).left, 40);
    // The contents hold items 0 to 2, so index 7 is refused with -1.
    EXPECT_EQ(call(u"SetRadioProp", {Ze_Variant(7), Ze_Variant(u"Left"), Ze_Variant(1)}), -1);
}

TEST_F(RadioTest, ValueWithoutAnItemUnchecksAndKeepsTheIndex) {
    ASSERT_EQ(Make({}, kGender).GetLastCode(), 0);
    ASSERT_EQ(radio->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(u"Q")).GetLastCode(), 0);
    EXPECT_FALSE(Checked(0));
    // INDEX still says 0 although no item is checked, so it cannot be used to tell whether there
    // is a selection.
    EXPECT_EQ(Property(u"INDEX"), "0");
}

TEST_F(RadioTest, ContentsThatDoNotParseReportBothCodes) {
    ASSERT_EQ(Make({}, kGender).GetLastCode(), 0);
    Ze_WString broken(u"<Contents><Layout");
    const Ze_Result result = radio->SetContents(broken);
    bool unparsed = false;
    bool element = false;
    // One failure can carry several codes, so the whole result is searched and the order of the
    // codes does not matter.
    for (int i = 0; i < result.Count(); ++i) {
        unparsed = unparsed || result[i].code == static_cast<int>(0x83b03001);
        element = element || result[i].code == static_cast<int>(0x83b01032);
    }
    EXPECT_TRUE(unparsed);
    EXPECT_TRUE(element);
    // Through the property the codes go to the error path, not the caller.
    EXPECT_EQ(radio->SetProperty(nullptr, u"Contents", nullptr, Ze_Variant(u"<a")).GetLastCode(), 0);
}

}  // namespace
