// Ze_Menu over its wrapper: lifetime of the HMENU, forwarding without a
// wrapper, and what the wrapper reads and changes through GetMenuItemInfo,
// DeleteMenu and InsertMenu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "menu/fixtures/menu_fixture.h"
#include "ze_menu.h"

namespace {

using menu_test::Describe;
using menu_test::Narrow;

// Open#10, Save#11 (checked), a separator, Print#12 (disabled), Size{Small#20}.
struct SampleMenu {
    Ze_Menu menu;
    SampleMenu() {
        menu.CreatePopupMenu();
        menu.AppendMenuW(osl::MF_STRING, 10, u"Open");
        menu.AppendMenuW(osl::MF_STRING | osl::MF_CHECKED, 11, u"Save");
        menu.AppendMenuW(osl::MF_SEPARATOR, 0, nullptr);
        menu.AppendMenuW(osl::MF_STRING | osl::MF_GRAYED, 12, u"Print");
        // The popup is made through the platform directly, with no Ze_Menu around it that would
        // destroy it. Once attached it is destroyed together with the menu that holds it.
        const osl::HMENU size = osl::CreatePopupMenu();
        osl::AppendMenuW(size, osl::MF_STRING, 20, u"Small");
        // With MF_POPUP the id argument carries the popup's handle, hence the cast.
        menu.AppendMenuW(osl::MF_POPUP, reinterpret_cast<osl::UINT_PTR>(size), u"Size");
    }
};

TEST(MenuWrapper, OwnsItsMenuUntilDestroyed) {
    osl::HMENU handle = nullptr;
    {
        Ze_Menu menu;
        // Constructing a Ze_Menu makes no menu. One exists only after CreateMenu or
        // CreatePopupMenu, and until then DestroyMenu has nothing to do and answers 0.
        EXPECT_EQ(menu.GetHMenu(), nullptr);
        EXPECT_EQ(menu.DestroyMenu(), 0);
        ASSERT_EQ(menu.CreateMenu(), 1);
        // The handle is copied out of the scope so that it can still be tested after the wrapper
        // is gone.
        handle = menu.GetHMenu();
        EXPECT_TRUE(osl::IsMenu(handle));
    }
    EXPECT_FALSE(osl::IsMenu(handle)) << "the destructor destroys the menu";

    Ze_Menu menu;
    menu.CreatePopupMenu();
    const osl::HMENU first = menu.GetHMenu();
    // A second create puts a new handle in place of the old one without destroying it. Unless the
    // old menu is attached somewhere, whoever creates again must keep its handle and destroy it,
    // as the last line here does.
    ASSERT_EQ(menu.CreatePopupMenu(), 1);
    EXPECT_NE(menu.GetHMenu(), first);
    EXPECT_TRUE(osl::IsMenu(first)) << "creating again leaves the previous menu to whoever holds it";
    EXPECT_EQ(menu.DestroyMenu(), 1);
    EXPECT_EQ(menu.GetHMenu(), nullptr);
    EXPECT_EQ(menu.DestroyMenu(), 0);
    osl::DestroyMenu(first);
}

TEST(MenuWrapper, EveryOperationAnswersZeroWithoutAMenu) {
    Ze_Menu menu;
    // The 'x' and the text "kept" are marks that show whether a failing call writes to its output.
    char16_t buffer[8] = {u'x'};
    Ze_WString text(u"kept");
    EXPECT_EQ(menu.AppendMenuW(osl::MF_STRING, 1, u"a"), 0);
    EXPECT_EQ(menu.InsertMenuW(0, osl::MF_BYPOSITION, 1, u"a"), 0);
    EXPECT_EQ(menu.DeleteMenu(0, osl::MF_BYPOSITION), 0);
    EXPECT_EQ(menu.RemoveMenu(0, osl::MF_BYPOSITION), 0);
    // The check, enable and count calls also answer 0 here, where Win32 reports failure as -1. A 0
    // can therefore mean an unchecked or enabled item just as well as no menu.
    EXPECT_EQ(menu.CheckMenuItem(1, osl::MF_CHECKED), 0u);
    EXPECT_EQ(menu.EnableMenuItem(1, osl::MF_GRAYED), 0u);
    EXPECT_EQ(menu.CheckMenuRadioItem(1, 2, 1, 0), 0);
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(menu.SetDefaultItem(1, 0), 0);
    EXPECT_EQ(menu.GetDefaultItem(0, 0), 0u);
    EXPECT_EQ(menu.GetMenuItemCount(), 0);
    EXPECT_EQ(menu.GetMenuItemID(0), 0u);
    EXPECT_EQ(menu.GetMenuState(0, osl::MF_BYPOSITION), 0u);
    EXPECT_EQ(menu.GetMenuString(0, buffer, 8, osl::MF_BYPOSITION), 0);
    EXPECT_EQ(buffer[0], u'x') << "nothing written without a wrapper";
    EXPECT_EQ(menu.GetMenuString(0, text, osl::MF_BYPOSITION), 0);
    EXPECT_EQ(Narrow(text), "kept");
    EXPECT_EQ(menu.ModifyMenu(0, osl::MF_BYPOSITION, 1, u"a"), 0);

    // A wrapper whose menu is gone fails in the system calls.
    menu.CreatePopupMenu();
    // The menu is destroyed behind the wrapper's back, so the wrapper still holds a handle and
    // passes its calls on; it is the platform that refuses them.
    osl::DestroyMenu(menu.GetHMenu());
    EXPECT_EQ(menu.AppendMenuW(osl::MF_STRING, 1, u"a"), 0);
    EXPECT_EQ(menu.GetMenuItemCount(), 0);
}

TEST(MenuWrapper, ReadsCountIdsStatesAndTexts) {
    SampleMenu sample;
    Ze_Menu& menu = sample.menu;
    EXPECT_EQ(Describe(menu.GetHMenu()), "Open#10,Save#11*,-,Print#12!,Size{Small#20}");
    EXPECT_EQ(menu.GetMenuItemCount(), 5);

    // Separators and popups report id 0 and state 0, and so does position 5, which is past the
    // end. These answers cannot tell a separator from a missing item, so check the position
    // against the count first.
    const struct {
        int position;
        osl::UINT id;
        osl::UINT state;
        const char* text;
    } positions[] = {
        {0, 10, osl::MFS_ENABLED, "Open"},
        {1, 11, osl::MFS_CHECKED, "Save"},
        {2, 0, 0, ""},
        {3, 12, osl::MF_GRAYED, "Print"},
        {4, 0, 0, "Size"},
        {5, 0, 0, ""},
    };
    for (const auto& p : positions) {
        SCOPED_TRACE(p.position);
        const auto position = static_cast<osl::UINT>(p.position);
        EXPECT_EQ(menu.GetMenuItemID(p.position), p.id);
        EXPECT_EQ(menu.GetMenuState(position, osl::MF_BYPOSITION), p.state);
        // The buffer is left unset on purpose of the check: the call must terminate it even for
        // the separator and the position past the end.
        char16_t buffer[16];
        // The result is the number of characters without the terminator, 4 for "Open".
        EXPECT_EQ(menu.GetMenuString(position, buffer, 16, osl::MF_BYPOSITION), static_cast<int>(strlen(p.text)));
        EXPECT_EQ(Narrow(buffer), p.text);
        Ze_WString text;
        EXPECT_EQ(menu.GetMenuString(position, text, osl::MF_BYPOSITION), static_cast<int>(strlen(p.text)));
        EXPECT_EQ(Narrow(text), p.text);
        EXPECT_EQ(text.GetLength(), static_cast<int>(strlen(p.text)));
    }

    // By command (no MF_BYPOSITION), also inside the popup.
    EXPECT_EQ(menu.GetMenuState(12, osl::MF_BYCOMMAND), osl::MF_GRAYED);
    // Small lies inside the Size popup. Its state of 0 would also be the answer for an unknown
    // command, so the text read below is what shows that the popup is searched.
    EXPECT_EQ(menu.GetMenuState(20, osl::MF_BYCOMMAND), 0u);
    Ze_WString small;
    EXPECT_EQ(menu.GetMenuString(20, small, osl::MF_BYCOMMAND), 5);
    EXPECT_EQ(Narrow(small), "Small");
    // The text is cut to the buffer.
    char16_t shortBuffer[3];
    // The size given includes the terminator, so a buffer of 3 holds two characters and the result
    // is 2.
    EXPECT_EQ(menu.GetMenuString(0, shortBuffer, 3, osl::MF_BYPOSITION), 2);
    EXPECT_EQ(Narrow(shortBuffer), "Op");
    EXPECT_EQ(menu.GetSubMenu(4), osl::GetSubMenu(menu.GetHMenu(), 4));
}

TEST(MenuWrapper, GetMenuStringOfAnEmptyMenuIsZero) {
    Ze_Menu menu;
    menu.CreatePopupMenu();
    char16_t buffer[4] = {u'x', 0};
    EXPECT_EQ(menu.GetMenuString(0, buffer, 4, osl::MF_BYPOSITION), 0);
    // The buffer is emptied here, whereas a Ze_Menu without any menu leaves it untouched.
    EXPECT_EQ(buffer[0], 0);
}

TEST(MenuWrapper, CountStopsAt256) {
    // The cases sit on both sides of the limit: 255 and 256 are counted in full, while 300 entries
    // are still reported as 256.
    const struct {
        int entries;
        int counted;
    } cases[] = {{0, 0}, {1, 1}, {255, 255}, {256, 256}, {300, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        Ze_Menu menu;
        menu.CreatePopupMenu();
        for (int i = 0; i < c.entries; ++i)
            menu.AppendMenuW(osl::MF_STRING, static_cast<osl::UINT_PTR>(100 + i), u"x");
        EXPECT_EQ(menu.GetMenuItemCount(), c.counted);
        // The menu really holds all its entries; just the wrapper's count is capped. A loop
        // bounded by that count misses whatever lies beyond the first 256.
        EXPECT_EQ(osl::GetMenuItemCount(menu.GetHMenu()), c.entries);
    }
}

TEST(MenuWrapper, ChangesItemsThroughThePlatform) {
    SampleMenu sample;
    Ze_Menu& menu = sample.menu;
    // These calls answer the state the item had before the change, not the new one: Open was
    // unchecked, Print was grayed and Save was checked.
    EXPECT_EQ(menu.CheckMenuItem(10, osl::MF_CHECKED), osl::MF_UNCHECKED);
    EXPECT_EQ(menu.EnableMenuItem(12, osl::MF_ENABLED), osl::MF_GRAYED);
    EXPECT_EQ(menu.CheckMenuItem(11, osl::MF_UNCHECKED), osl::MF_CHECKED);
    EXPECT_EQ(Describe(menu.GetHMenu()), "Open#10*,Save#11,-,Print#12,Size{Small#20}");
    // The range 0 to 1 includes both ends. Checking position 1 also clears the check on Open at
    // position 0, so one item of the group stays checked.
    EXPECT_EQ(menu.CheckMenuRadioItem(0, 1, 1, osl::MF_BYPOSITION), 1);
    EXPECT_EQ(Describe(menu.GetHMenu()), "Open#10,Save#11*,-,Print#12,Size{Small#20}");

    EXPECT_EQ(menu.InsertMenuW(1, osl::MF_BYPOSITION, 13, u"New"), 1);
    EXPECT_EQ(menu.DeleteMenu(0, osl::MF_BYPOSITION), 1);
    // Inserting New at 1 and deleting Open at 0 cancel out, so Size is at position 4 again. Its
    // handle is fetched before the removal because the menu cannot supply it afterwards.
    const osl::HMENU size = menu.GetSubMenu(4);
    EXPECT_EQ(menu.RemoveMenu(4, osl::MF_BYPOSITION), 1);
    EXPECT_TRUE(osl::IsMenu(size)) << "RemoveMenu leaves the popup alive";
    EXPECT_EQ(Describe(menu.GetHMenu()), "New#13,Save#11*,-,Print#12");
    // Once removed, the popup has no parent menu to destroy it, so the test has to.
    osl::DestroyMenu(size);
}

TEST(MenuWrapper, ModifyMenuReplacesAnItemInItsPlace) {
    const struct {
        const char* name;
        osl::UINT item;
        // The flags serve twice: MF_BYPOSITION decides how the item is looked up, and the rest
        // describe the new item. State is not carried over, so Save loses its check mark in the
        // first case.
        osl::UINT flags;
        int result;
        std::string menu;
    } cases[] = {
        {"by command", 11, osl::MF_STRING, 1, "Open#10,Renamed#40,-,Print#12!,Size{Small#20}"},
        {"by position", 0, osl::MF_BYPOSITION | osl::MF_GRAYED, 1, "Renamed#40!,Save#11*,-,Print#12!,Size{Small#20}"},
        {"by position, last", 4, osl::MF_BYPOSITION, 1, "Open#10,Save#11*,-,Print#12!,Renamed#40"},
        {"an unknown command", 99, osl::MF_STRING, 0, "Open#10,Save#11*,-,Print#12!,Size{Small#20}"},
        {"a position past the end", 5, osl::MF_BYPOSITION, 0, "Open#10,Save#11*,-,Print#12!,Size{Small#20}"},
        {"a command inside a popup is not searched", 20, osl::MF_STRING, 0,
         "Open#10,Save#11*,-,Print#12!,Size{Small#20}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sample for each case, because a successful ModifyMenu changes the menu.
        SampleMenu sample;
        EXPECT_EQ(sample.menu.ModifyMenu(c.item, c.flags, 40, u"Renamed"), c.result);
        EXPECT_EQ(Describe(sample.menu.GetHMenu()), c.menu);
    }

    // A modified item may become a popup.
    SampleMenu sample;
    const osl::HMENU popup = osl::CreatePopupMenu();
    osl::AppendMenuW(popup, osl::MF_STRING, 50, u"Inner");
    // Without MF_BYPOSITION, 10 is looked up as a command. The popup's handle takes the place of
    // the new id, so no entry has id 10 any more, and the popup now goes with the sample's menu
    // when that is destroyed.
    EXPECT_EQ(sample.menu.ModifyMenu(10, osl::MF_POPUP, reinterpret_cast<osl::UINT_PTR>(popup), u"Pop"), 1);
    EXPECT_EQ(Describe(sample.menu.GetHMenu()), "Pop{Inner#50},Save#11*,-,Print#12!,Size{Small#20}");
}

}  // namespace
