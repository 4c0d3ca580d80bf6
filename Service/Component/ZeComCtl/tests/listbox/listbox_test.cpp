// The list box on a form: items in the dataset's order despite the sorted
// window, loads and their faults, selection by value, the dataset events
// (an inserted row reloads), picks and double taps with their events, a
// refused pick reported to OnError, the horizontal extent, Redraw
// reloading and the default border.
#include <string>
#include <vector>

#include "listbox/listbox.h"
#include "osl/ui/styles.h"
#include "shared/item_control_test_support.h"
#include "ze_component_codes.h"
#include "ze_context_codes.h"

namespace {

using item_testing::AttributePairs;
// Codes come from "code" and the shown texts from "name". Value therefore reads "A" where the
// window shows the first row's name.
const AttributePairs kBoth = {{u"InnerDataset", u"ds"}, {u"CodeColumn", u"code"}, {u"DataColumn", u"name"}};

// Tests change the dataset directly and then call the list's On... callbacks themselves, which
// makes visible which callback reloads the window and which leaves it alone.
class ListBoxTest : public item_testing::ItemControlTest {
protected:
    void SetUp() override {
        ItemControlTest::SetUp();
        // Rows out of alphabetical order, to tell the dataset's order.
        data.SetColumn(0, u"name", Ze_WString(u"zebra"));
    }
    // The list goes before the base removes the form. A test may end without having made one,
    // hence the check.
    void TearDown() override {
        if (list)
            (void)list->DestroyComponent();
        list.reset();
        ItemControlTest::TearDown();
    }
    // May be called again within a test: the earlier list is destroyed before its pointer is
    // replaced, and Window() then means the new one.
    Ze_Result MakeList(const AttributePairs& attrs) {
        if (list)
            (void)list->DestroyComponent();
        list = std::make_unique<Ze_ListBox>();
        return Create(*list, attrs, u"80", u"l1", 11);
    }
    osl::HWND Window() const { return WindowOf(*list); }
    // Asks the window rather than the component, so it shows what was really loaded.
    std::vector<std::string> Items() const {
        return ItemTexts(Window(), osl::LB_GETCOUNT, osl::LB_GETTEXTLEN, osl::LB_GETTEXT);
    }
    // Assumes rows 16 pixels high and a list that is not scrolled. Row 2 gives y = 2 * 16 + 4 =
    // 36, inside its band from 32 to 47.
    void Tap(int row, osl::UINT message = osl::WM_LBUTTONDOWN) {
        osl::SendMessage(Window(), message, 0, osl::MAKELPARAM(5, row * 16 + 4));
    }
    std::string Read(const char16_t* name) { return ItemControlTest::Read(*list, name); }
    Ze_Result Write(const char16_t* name, const Ze_Variant& value) {
        return ItemControlTest::Write(*list, name, value);
    }

    std::unique_ptr<Ze_ListBox> list;
};

TEST_F(ListBoxTest, ItemsKeepTheDatasetsOrderAndFaultsAreReported) {
    ASSERT_EQ(MakeList(kBoth).GetLastCode(), 0);
    // Sorted by name, the window would give Bee, Cat, zebra.
    EXPECT_EQ(Items(), (std::vector<std::string>{"zebra", "Bee", "Cat"}));
    // No value was set, so the list has started on its first row.
    EXPECT_EQ(Read(u"Value"), "A");
    struct Case {
        const char* what;
        AttributePairs attrs;
        int code;
    };
    const Case cases[] = {
        {"no dataset",
         {{u"InnerDataset", u"nope"}, {u"CodeColumn", u"code"}, {u"DataColumn", u"name"}},
         ze_ErrNoDataset},
        {"no column", {{u"InnerDataset", u"ds"}, {u"CodeColumn", u"code"}, {u"DataColumn", u"nom"}}, ze_ErrNoColumn},
    };
    // The result may carry several messages, so the expected code is looked up among them. The
    // list must also stay empty when just one column is wrong: in the second case the code column
    // exists, yet no row is loaded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> codes = MessageCodes(MakeList(c.attrs));
        EXPECT_NE(std::find(codes.begin(), codes.end(), c.code), codes.end());
        EXPECT_TRUE(Items().empty());
    }
}

TEST_F(ListBoxTest, ValueSelectsByExactCodeAndAnInsertedRowReloads) {
    ASSERT_EQ(MakeList(kBoth).GetLastCode(), 0);
    // Code C is row 2. The lower case "c" written next matches no code, and that clears the
    // selection to -1 instead of keeping row 2.
    EXPECT_EQ(Write(u"Value", Ze_Variant(u"C")).GetLastCode(), 0);
    EXPECT_EQ(Read(u"INDEX"), "2");
    (void)Write(u"Value", Ze_Variant(u"c"));
    EXPECT_EQ(Read(u"INDEX"), "-1");
    // The dataset grows here, but the list learns of it through OnRowInserted below, where 3 is
    // the index of the new row.
    AddRow(u"D", u"Dog");
    EXPECT_EQ(list->OnRowInserted(u"ds", 3, 1).GetLastCode(), 0);
    EXPECT_EQ(Items().size(), 4u);
    // The dataset now says Doe while the window still shows Dog. That difference tells whether a
    // callback reloaded.
    data.SetColumn(3, u"name", Ze_WString(u"Doe"));
    const Ze_Variant before(u"Dog");
    const Ze_Variant after(u"Doe");
    (void)list->OnColumnChanged(u"ds", u"other", &before, &after, 3);
    // The change was announced for "other", which the list does not use, so the old text stays.
    // The same call for "name" brings in Doe.
    EXPECT_EQ(Items().back(), "Dog");
    (void)list->OnColumnChanged(u"ds", u"name", &before, &after, 3);
    EXPECT_EQ(Items().back(), "Doe");
}

TEST_F(ListBoxTest, ATapOnTheSelectedItemFiresNothingADoubleTapFiresBoth) {
    ASSERT_EQ(MakeList(kBoth).GetLastCode(), 0);
    Tap(0);
    EXPECT_EQ(Count(ZE_EVENT_ONCHANGED), 0) << "row 0 was already selected";
    Tap(1);
    // The double tap follows an ordinary tap on the same row, as with a real one. The first tap
    // moves the selection and fires OnChanged; the second finds it in place.
    Tap(1, osl::WM_LBUTTONDBLCLK);
    EXPECT_EQ(Count(ZE_EVENT_ONCHANGED), 1);
    EXPECT_EQ(Count(ZE_EVENT_ONDBLCLICK), 1);
    // After code and name come the row selected before and the row selected now: 0 and 1 for the
    // tap that moved the selection, 1 and 1 for the double tap that did not.
    EXPECT_EQ(Last(ZE_EVENT_ONCHANGED)->args, (std::vector<std::string>{"B", "Bee", "0", "1"}));
    EXPECT_EQ(Last(ZE_EVENT_ONDBLCLICK)->args, (std::vector<std::string>{"B", "Bee", "1", "1"}));
    EXPECT_EQ(context.EventTrail().back(), "l1:" + std::to_string(ZE_EVENT_ONDBLCLICK));
}

TEST_F(ListBoxTest, ARefusedPickIsUndoneAndReachesOnError) {
    AttributePairs attrs = kBoth;
    // Binds the value to a column the dataset lacks. Creation still succeeds; the failure comes
    // when a pick has to be written.
    attrs.push_back({u"BindDataset", u"ds"});
    attrs.push_back({u"Column", u"missing"});
    ASSERT_EQ(MakeList(attrs).GetLastCode(), 0);
    // Remembered rather than written as a number, since the point is that the refused pick changes
    // nothing.
    const std::string index = Read(u"INDEX");
    Tap(2);
    EXPECT_EQ(Read(u"INDEX"), index);
    EXPECT_EQ(Count(ZE_EVENT_ONCHANGED), 0);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ListBoxTest, TheWidestItemSetsTheExtentUntilTheListEmpties) {
    ASSERT_EQ(MakeList(kBoth).GetLastCode(), 0);
    // A lambda, so that the window is asked afresh after each reload.
    const auto extent = [this] {
        return osl::SendMessage(Window(), osl::LB_GETHORIZONTALEXTENT, 0, 0);
    };
    const osl::LRESULT narrow = extent();
    EXPECT_GT(narrow, 3);
    // OnRowDeleted is called just to make the list reload; no row leaves the dataset. Row 1 is now
    // 60 letters wide and sets the extent.
    data.SetColumn(1, u"name", Ze_WString(std::u16string(60, u'W').c_str()));
    (void)list->OnRowDeleted(u"ds", 0, 0);
    const osl::LRESULT wide = extent();
    EXPECT_GT(wide, narrow);
    data.SetColumn(1, u"name", Ze_WString(u"Bee"));
    (void)list->OnRowDeleted(u"ds", 0, 0);
    // If the old maximum were carried over, the extent would stay at the wide value although the
    // wide text is gone.
    EXPECT_EQ(extent(), narrow) << "a reload starts the extent again";
}

TEST_F(ListBoxTest, RedrawBackOnReloadsAndRestoresTheSelection) {
    ASSERT_EQ(MakeList(kBoth).GetLastCode(), 0);
    ASSERT_EQ(Write(u"INDEX", Ze_Variant(2)).GetLastCode(), 0);
    (void)Write(u"Redraw", Ze_Variant(u"FALSE"));
    // Changed with no callback to the list, so the new text can reach the window through the
    // Redraw write alone.
    data.SetColumn(2, u"name", Ze_WString(u"Cow"));
    (void)Write(u"Redraw", Ze_Variant(u"TRUE"));
    EXPECT_EQ(Items().back(), "Cow");
    // The items were loaded anew, so the selection had to be set again to be back on row 2.
    EXPECT_EQ(Read(u"INDEX"), "2");
}

TEST_F(ListBoxTest, TheBorderStartsFlat) {
    ASSERT_EQ(MakeList(kBoth).GetLastCode(), 0);
    const auto style = static_cast<osl::DWORD>(osl::GetWindowLong(Window(), osl::GWL_STYLE));
    const auto exStyle = static_cast<osl::DWORD>(osl::GetWindowLong(Window(), osl::GWL_EXSTYLE));
    // Flat means a plain border without the sunken client edge; Sunken below adds that edge.
    EXPECT_NE(style & osl::WS_BORDER, 0u);
    EXPECT_EQ(exStyle & osl::WS_EX_CLIENTEDGE, 0u);
    ASSERT_EQ(MakeList({{u"Border", u"Sunken"}}).GetLastCode(), 0);
    EXPECT_NE(static_cast<osl::DWORD>(osl::GetWindowLong(Window(), osl::GWL_EXSTYLE)) & osl::WS_EX_CLIENTEDGE, 0u);
}

}  // namespace
