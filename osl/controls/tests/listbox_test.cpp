// The list box: sorting only what is added, inserting where told, the
// selection by tap, double tap and keys with its notifications, the
// horizontal extent and the scroll bars following the first shown item.
#include <string>

#include "control_test_support.h"
#include "osl/ui/device_input.h"
#include "osl/ui/keys.h"
#include "osl/ui/scroll.h"

namespace osl {
namespace {

// Builds a list box under a test parent, drives it with window messages or injected mouse input,
// and reads back its item order, selection, scroll state and the notifications the parent
// received. Filled empties the shared message log once the items are in, so later notifications
// come from the test's own steps. The lists share one control id, by which those notifications are
// picked out.
constexpr int kId = 1020;

class ListBox : public testing::ControlTest {
protected:
    HWND MakeList(DWORD style, int height = 80) {
        return Make(WC_LISTBOX, u"", style | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, 10, 10, 120, height, kId);
    }
    // The control's answer is dropped, so a test that expects a refusal sends the message itself.
    // LB_INSERTSTRING takes the index in where, and -1 appends.
    static void Add(HWND list, UINT message, WPARAM where, LPCWSTR text) {
        SendMessage(list, message, where, reinterpret_cast<LPARAM>(text));
    }
    static std::vector<std::u16string> Items(HWND list) {
        std::vector<std::u16string> items;
        for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
            // Sized to the text alone: the terminator LB_GETTEXT writes falls on the string's own
            // closing null.
            std::u16string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)), u'\0');
            SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            items.push_back(text);
        }
        return items;
    }
    HWND Filled(DWORD style, int count, int height = 80) {
        HWND list = MakeList(style, height);
        // Appending by index keeps the order even in a sorted list. Letters repeat after 26 items,
        // so item 26 is "item a" again.
        for (int i = 0; i < count; ++i)
            Add(list, LB_INSERTSTRING, WPARAM(-1), (u"item " + std::u16string(1, char16_t(u'a' + i % 26))).c_str());
        MessageLog::Instance().Take();
        return list;
    }
    using MessageLog = testing::MessageLog;
};

TEST_F(ListBox, SortSortsOnlyWhatIsAdded) {
    HWND list = MakeList(LBS_SORT | LBS_NOTIFY);
    for (LPCWSTR text : {u"pear", u"Apple", u"fig"})
        Add(list, LB_ADDSTRING, 0, text);
    EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"Apple", u"fig", u"pear"}));
    Add(list, LB_INSERTSTRING, 0, u"zucchini");
    Add(list, LB_INSERTSTRING, WPARAM(-1), u"banana");
    // zucchini stays first and banana last, although sorting would place both elsewhere.
    EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"zucchini", u"Apple", u"fig", u"pear", u"banana"}));
    // Five items are present, so index 9 lies past the end and nothing is inserted.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(u"x")), LB_ERR);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBox, TapsAndKeysSelectAndNotifyOnlyChanges) {
    struct Case {
        DWORD style;
        std::vector<WORD> told;
    };
    for (const Case& c : {Case{LBS_NOTIFY, {LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE, LBN_SELCHANGE}}, Case{0, {}}}) {
        HWND list = Filled(c.style, 5);
        // Rows are 16 pixels high, so y = 20 falls in the second one, index 1.
        SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 16 + 4));
        SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 16 + 4));  // the same item: nothing
        SendMessage(list, WM_LBUTTONDBLCLK, MK_LBUTTON, At(5, 16 + 4));
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
        SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
        SendMessage(list, WM_KEYDOWN, VK_END, 0);
        SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);  // already the last
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4);
        EXPECT_EQ(Notifications(kId), c.told) << c.style;
        DestroyWindow(list);
        // Together with destroying the list, this keeps the first case's notifications out of the
        // second, which expects none.
        seen_.clear();
    }
}

TEST_F(ListBox, ADoubleTapThroughTheInputSelectsThenNotifiesTheDoubleTap) {
    HWND list = Filled(LBS_NOTIFY, 3);
    RECT r;
    GetWindowRect(list, &r);
    // Injected input takes screen coordinates, hence the window rectangle; 16 + 8 is the middle of
    // the second row.
    POINT second{r.left + 10, r.top + 16 + 8};
    for (int i = 0; i < 2; ++i) {
        ui::InjectMouseButton(ui::MouseButton::Left, true, second);
        ui::InjectMouseButton(ui::MouseButton::Left, false, second);
    }
    // The injected events reach the list only when the queue is pumped. The first press selects
    // and the second arrives as a double click on the same item, so there is one change.
    testing::Drain();
    EXPECT_EQ(Notifications(kId), (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListBox, ScrollBarsFollowTheItemsAndTheExtent) {
    HWND list = Filled(LBS_NOTIFY, 40, 80);
    SCROLLINFO v;
    v.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &v));
    EXPECT_EQ(v.nMax, 39);
    EXPECT_GT(v.nPage, 0u);
    SendMessage(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    // Page down moves the top item by one full page, from 0 to nPage.
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), static_cast<LRESULT>(v.nPage));
    SendMessage(list, WM_KEYDOWN, VK_END, 0);
    // Item 39 becomes the last row shown: with a page of 4, the top would be 36.
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 40 - static_cast<LRESULT>(v.nPage))
        << "the selection is scrolled into view";
    SendMessage(list, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
    SendMessage(list, LB_SETHORIZONTALEXTENT, 500, 0);
    EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0), 500);
    SCROLLINFO h;
    h.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &h));
    EXPECT_EQ(h.nMax, 499);
    SendMessage(list, WM_HSCROLL, SB_BOTTOM, 0);
    ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &h));
    // The range 0 to 499 is inclusive, so the furthest position is nMax - nPage + 1, which leaves
    // the last page filled.
    EXPECT_EQ(h.nPos, 500 - static_cast<int>(h.nPage));
}

}  // namespace
}  // namespace osl
