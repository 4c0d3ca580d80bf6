// The tab control: its messages and their answers, the notifications that
// only a user's choice sends, the row's geometry and the arrows that scroll
// a row too long for the control.
#include <string>

#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/scroll.h"
#include "tab_support.h"

namespace osl {
namespace {

using testing::TheTabParentLog;

class Tabs : public testing::TabTest {};

std::u16string Label(HWND tab, int index, int room) {
    char16_t buffer[32] = u"untouched";
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = room;
    if (!SendMessage(tab, TCM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        return u"<failed>";
    return buffer;
}

TEST_F(Tabs, MessagesAndTheirAnswers) {
    HWND tab = MakeTab(0, 300);
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(Insert(tab, -1, u"First", 11), 0);
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 0);  // the first tab becomes the selection
    EXPECT_EQ(Insert(tab, 5, u"Third", 33), 1);           // past the end: appended
    EXPECT_EQ(Insert(tab, 1, u"Second", 22), 1);
    EXPECT_EQ(Insert(tab, 0, nullptr, 0), 0);             // a null label is an empty one
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 1);  // the selected tab moved along
    EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(tab, TCM_DELETEITEM, 0, 0), TRUE);
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 0);

    struct Case {
        int index;
        int room;
        std::u16string label;
    };
    for (const Case& c : {Case{0, 32, u"First"}, Case{1, 4, u"Sec"}, Case{2, 1, u""}, Case{3, 32, u"<failed>"},
                          Case{-1, 32, u"<failed>"}}) {
        EXPECT_EQ(Label(tab, c.index, c.room), c.label) << c.index;
    }
    TCITEM data;
    data.mask = TCIF_PARAM | TCIF_IMAGE;
    ASSERT_TRUE(SendMessage(tab, TCM_GETITEM, 2, reinterpret_cast<LPARAM>(&data)));
    EXPECT_EQ(data.lParam, 33);
    EXPECT_EQ(data.iImage, -1);
    TCITEM rename;
    rename.mask = TCIF_TEXT;
    rename.pszText = const_cast<char16_t*>(u"Renamed");
    EXPECT_EQ(SendMessage(tab, TCM_SETITEM, 1, reinterpret_cast<LPARAM>(&rename)), TRUE);
    EXPECT_EQ(Label(tab, 1, 32), u"Renamed");
    EXPECT_EQ(SendMessage(tab, TCM_SETITEM, 9, reinterpret_cast<LPARAM>(&rename)), FALSE);
    EXPECT_EQ(SendMessage(tab, TCM_GETITEM, 1, 0), FALSE);

    // TCM_SETCURSEL answers the previous selection; out of range keeps it.
    EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 2, 0), 0);
    EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 3, 0), -1);
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, static_cast<WPARAM>(-1), 0), 2);
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), -1);
    SendMessage(tab, TCM_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessage(tab, TCM_DELETEITEM, 1, 0), TRUE);  // the selected tab gone: none selected
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(SendMessage(tab, TCM_DELETEITEM, 7, 0), FALSE);

    EXPECT_EQ(SendMessage(tab, TCM_SETMINTABWIDTH, 0, 50), 24);
    EXPECT_EQ(SendMessage(tab, TCM_SETMINTABWIDTH, 0, -1), 50);
    EXPECT_EQ(SendMessage(tab, TCM_SETEXTENDEDSTYLE, 1, 0), 0);
    EXPECT_EQ(SendMessage(tab, TCM_SETEXTENDEDSTYLE, 0, 5), 0);
    EXPECT_EQ(SendMessage(tab, TCM_GETEXTENDEDSTYLE, 0, 0), 5);

    EXPECT_EQ(SendMessage(tab, TCM_DELETEALLITEMS, 0, 0), TRUE);
    EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), -1);
    EXPECT_TRUE(TheTabParentLog().codes.empty());  // nothing a program does notifies
}

TEST_F(Tabs, OnlyAUsersChoiceNotifiesAndMayBeRefused) {
    HWND tab = MakeTab(0, 300);
    for (const char16_t* label : {u"One", u"Two", u"Three"})
        Insert(tab, -1, label);
    SendMessage(tab, TCM_SETCURSEL, 2, 0);
    SendMessage(tab, TCM_SETCURSEL, 0, 0);
    EXPECT_TRUE(TheTabParentLog().codes.empty());

    const RECT second = ItemRect(tab, 1);
    const LPARAM onSecond = At((second.left + second.right) / 2, (second.top + second.bottom) / 2);
    SendMessage(tab, WM_LBUTTONDOWN, MK_LBUTTON, onSecond);
    EXPECT_EQ(TheTabParentLog().codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    // The parent hears of the change before it happens, then after.
    EXPECT_EQ(TheTabParentLog().selectionsSeen, (std::vector<int>{0, 1}));
    EXPECT_EQ(GetFocus(), tab);

    TheTabParentLog() = testing::TabParentLog{};
    SendMessage(tab, WM_LBUTTONDOWN, MK_LBUTTON, onSecond);      // the selected tab again: nothing
    SendMessage(tab, WM_LBUTTONDOWN, MK_LBUTTON, At(150, 100));  // below the row: nothing
    EXPECT_TRUE(TheTabParentLog().codes.empty());

    TheTabParentLog().refuse = 1;
    SendMessage(tab, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(TheTabParentLog().codes, (std::vector<UINT>{TCN_SELCHANGING}));
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 1);
    TheTabParentLog().refuse = 0;
    SendMessage(tab, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(tab, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(Tabs, ItemSizePaddingAndTheDisplayArea) {
    HWND tab = MakeTab(TCS_OWNERDRAWFIXED, 300);
    Insert(tab, -1, u"A");
    Insert(tab, -1, u"Longer label");
    const RECT plain = ItemRect(tab, 1);
    EXPECT_EQ(ItemRect(tab, 0).left, 2);
    EXPECT_EQ(ItemRect(tab, 0).right, plain.left);
    EXPECT_EQ(ItemRect(tab, 0).right - ItemRect(tab, 0).left, 24);  // the narrowest a tab gets

    SendMessage(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(40, 22));
    for (int i : {0, 1}) {
        const RECT r = ItemRect(tab, i);
        EXPECT_EQ(r.right - r.left, 40) << i;
        EXPECT_EQ(r.bottom - r.top, 22) << i;
    }
    EXPECT_EQ(SendMessage(tab, TCM_SETITEMSIZE, 0, 0), MAKELONG(40, 22));

    // The display area starts below the row's frame; TRUE turns it back.
    RECT area{0, 0, 300, 120};
    SendMessage(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    const RECT item0 = ItemRect(tab, 0);
    EXPECT_EQ(area.top, item0.bottom + 2);
    EXPECT_EQ(area.left, 2);
    EXPECT_EQ(area.right, 298);
    EXPECT_EQ(area.bottom, 118);
    SendMessage(tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, 300);

    // More padding makes taller and wider tabs.
    const int before = item0.bottom - item0.top;
    SendMessage(tab, TCM_SETPADDING, 0, MAKELPARAM(20, 10));
    const RECT padded = ItemRect(tab, 1);
    EXPECT_EQ(padded.bottom - padded.top, before + 14);
    EXPECT_EQ(padded.right - padded.left, plain.right - plain.left + 28);

    TCHITTESTINFO hit;
    hit.pt = POINT{padded.left + 1, padded.top + 1};
    EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, TCHT_ONITEMLABEL);
    hit.pt = POINT{padded.right + 5, padded.top + 1};
    EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, TCHT_NOWHERE);
}

TEST_F(Tabs, ArrowsScrollARowTooLongForTheControl) {
    HWND tab = MakeTab(TCS_OWNERDRAWFIXED, 150);
    SendMessage(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(40, 20));
    Insert(tab, -1, u"1");
    Insert(tab, -1, u"2");
    EXPECT_EQ(GetWindow(tab, GW_CHILD), nullptr);
    for (const char16_t* label : {u"3", u"4", u"5"})
        Insert(tab, -1, label);
    HWND arrows = GetWindow(tab, GW_CHILD);
    ASSERT_NE(arrows, nullptr);
    EXPECT_TRUE(IsWindowVisible(arrows));
    RECT place;
    GetWindowRect(arrows, &place);
    EXPECT_EQ(place.right - place.left, 32);

    // The right arrow shows the row from the second tab on.
    SendMessage(arrows, WM_LBUTTONDOWN, MK_LBUTTON, At(24, 5));
    SendMessage(arrows, WM_LBUTTONUP, 0, At(24, 5));
    EXPECT_EQ(ItemRect(tab, 0).left, -38);
    EXPECT_EQ(ItemRect(tab, 1).left, 2);
    // It stops once the last tab is shown whole beside the arrows.
    for (int i = 0; i < 5; ++i) {
        SendMessage(arrows, WM_LBUTTONDOWN, MK_LBUTTON, At(24, 5));
        SendMessage(arrows, WM_LBUTTONUP, 0, At(24, 5));
    }
    EXPECT_LE(ItemRect(tab, 4).right, 150 - 32);
    EXPECT_EQ(ItemRect(tab, 3).left, 2);
    // A tab hidden under the arrows cannot be hit.
    TCHITTESTINFO hit;
    hit.pt = POINT{140, 10};
    EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);

    // Selecting a tab left of the row brings it back into view.
    SendMessage(tab, TCM_SETCURSEL, 0, 0);
    EXPECT_EQ(ItemRect(tab, 0).left, 2);
    SendMessage(tab, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
    EXPECT_EQ(ItemRect(tab, 1).left, 2);

    // A wider control fits every tab again: the arrows go.
    MoveWindow(tab, 0, 0, 300, 120, TRUE);
    EXPECT_FALSE(IsWindowVisible(arrows));
    EXPECT_EQ(ItemRect(tab, 0).left, 2);
}

}  // namespace
}  // namespace osl
