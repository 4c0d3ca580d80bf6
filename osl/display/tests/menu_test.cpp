// Menus: items, popups, states and item information, and menu tracking
// driven by replayed input.
#include <gtest/gtest.h>

#include <thread>

#include "osl/display/display.h"
#include "osl/ui/thread_task.h"
#include "test_support.h"

namespace osl {
namespace {

using testing::MakeWindow;
using testing::MessageLog;

// A popup with two commands, a separator, a disabled command and a submenu.
struct SampleMenu {
    HMENU popup = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    SampleMenu() {
        AppendMenu(popup, MF_STRING, 10, u"Open");
        AppendMenu(popup, MF_STRING, 11, u"Save");
        AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
        AppendMenu(popup, MF_STRING | MF_GRAYED, 12, u"Print");
        AppendMenu(sub, MF_STRING, 20, u"Small");
        AppendMenu(sub, MF_STRING, 21, u"Large");
        AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Size");
    }
    ~SampleMenu() { DestroyMenu(popup); }
};

TEST(Menus, ItemsCanBeInsertedQueriedAndRemoved) {
    SampleMenu m;
    EXPECT_EQ(GetMenuItemCount(m.popup), 5);
    EXPECT_EQ(GetMenuItemID(m.popup, 1), 11u);
    EXPECT_EQ(GetMenuItemID(m.popup, 4), static_cast<UINT>(-1));  // a popup has no id
    EXPECT_EQ(GetSubMenu(m.popup, 4), m.sub);
    EXPECT_TRUE(InsertMenu(m.popup, 11, MF_BYCOMMAND | MF_STRING, 15, u"Save as"));
    EXPECT_EQ(GetMenuItemID(m.popup, 1), 15u);
    EXPECT_TRUE(InsertMenu(m.popup, 0, MF_BYPOSITION | MF_STRING, 9, u"New"));
    EXPECT_EQ(GetMenuItemID(m.popup, 0), 9u);
    char16_t text[16];
    EXPECT_EQ(GetMenuString(m.popup, 21, text, 16, MF_BYCOMMAND), 5);  // found inside the submenu
    EXPECT_EQ(std::u16string(text), u"Large");
    EXPECT_TRUE(DeleteMenu(m.popup, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemID(m.popup, 0), 10u);
    EXPECT_TRUE(RemoveMenu(m.popup, 20, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(m.sub), 1);
    EXPECT_FALSE(DeleteMenu(m.popup, 99, MF_BYCOMMAND));
}

TEST(Menus, DeleteDestroysThePopupAndRemoveKeepsIt) {
    HMENU bar = CreateMenu();
    HMENU kept = CreatePopupMenu();
    HMENU gone = CreatePopupMenu();
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(kept), u"A");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(gone), u"B");
    EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(kept));
    EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(gone));
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(AppendMenu(bar, MF_STRING, 1, u"x"));  // stale handle
    EXPECT_EQ(GetMenuItemCount(bar), -1);
    EXPECT_TRUE(DestroyMenu(kept));
    HMENU self = CreatePopupMenu();
    EXPECT_FALSE(AppendMenu(self, MF_POPUP, reinterpret_cast<UINT_PTR>(self), u"loop"));
    DestroyMenu(self);
}

TEST(Menus, CheckRadioEnableAndItemInfo) {
    SampleMenu m;
    EXPECT_EQ(CheckMenuItem(m.popup, 10, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(m.popup, 10, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(m.popup, 99, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_TRUE(CheckMenuRadioItem(m.sub, 20, 21, 21, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(m.sub, 21, MF_BYCOMMAND) & (MF_CHECKED | MFT_RADIOCHECK), MF_CHECKED | MFT_RADIOCHECK);
    EXPECT_TRUE(CheckMenuRadioItem(m.sub, 0, 1, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuState(m.sub, 21, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(m.sub, 20, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(m.popup, 12, MF_ENABLED), static_cast<DWORD>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(m.popup, 12, MF_BYCOMMAND) & MF_GRAYED, 0u);

    MENUITEMINFO info;
    info.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID;
    info.fType = MFT_STRING;
    info.fState = MFS_CHECKED;
    info.wID = 30;
    char16_t label[] = u"Extra";
    info.dwTypeData = label;
    EXPECT_TRUE(InsertMenuItem(m.popup, 0, TRUE, &info));
    MENUITEMINFO read;
    char16_t buffer[4];
    read.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID;
    read.dwTypeData = buffer;
    read.cch = 4;
    ASSERT_TRUE(GetMenuItemInfo(m.popup, 30, FALSE, &read));
    EXPECT_EQ(read.wID, 30u);
    EXPECT_EQ(read.fState & MFS_CHECKED, MFS_CHECKED);
    EXPECT_EQ(std::u16string(buffer), u"Ext");  // cut to the buffer
    EXPECT_EQ(read.cch, 5u);
    info.fMask = MIIM_STATE;
    info.fState = MFS_GRAYED;
    EXPECT_TRUE(SetMenuItemInfo(m.popup, 0, TRUE, &info));
    EXPECT_EQ(GetMenuState(m.popup, 30, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}

class MenuTracking : public ::testing::Test {
protected:
    void SetUp() override {
        display::Install();
        owner_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 240, 320);
        testing::Drain();
        MessageLog::Instance().Take();
    }
    void TearDown() override {
        // A click the menu did not take lands on the owner here, not in
        // the next test's menu.
        EXPECT_TRUE(testing::RunLoopUntil([] { return display::IsReplayDone(); }));
        DestroyWindow(owner_);
        testing::Drain();
    }
    // Tracks the menu while the replay acts on it.
    BOOL TrackWith(HMENU menu, UINT flags, const std::string& replay) {
        std::string error;
        EXPECT_TRUE(display::StartReplay(replay, &error)) << error;
        return TrackPopupMenuEx(menu, flags, 20, 30, owner_, nullptr);
    }
    HWND owner_ = nullptr;
};

TEST_F(MenuTracking, AClickOnAnItemAnswersItsCommand) {
    SampleMenu m;
    // The popup opens at (20, 30); its second row lies 1 + 20 pixels down.
    EXPECT_EQ(TrackWith(m.popup, TPM_RETURNCMD, "click 40 55\n"), 11);
    auto init = MessageLog::Instance().Only({WM_INITMENUPOPUP});
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(init[0].wParam), m.popup);
}

TEST_F(MenuTracking, DisabledItemsAndSeparatorsPickNothingAndAPressOutsideDismisses) {
    SampleMenu m;
    // Separator row, then the grayed row, then a press far outside.
    EXPECT_EQ(TrackWith(m.popup, TPM_RETURNCMD, "click 40 73\nclick 40 82\nclick 200 300\n"), 0);
}

TEST_F(MenuTracking, KeysWalkTheMenuAndOpenSubmenus) {
    SampleMenu m;
    // Down to Open, Save, (skip separator and grayed Print) Size; right opens
    // it with its first item, Small, marked; down to Large and pick it.
    EXPECT_EQ(TrackWith(m.popup, TPM_RETURNCMD, "key down down down right down return\n"), 21);
    EXPECT_EQ(TrackWith(m.popup, TPM_RETURNCMD, "key escape\n"), 0);
    // Right opens submenus only: on a command it picks nothing.
    EXPECT_EQ(TrackWith(m.popup, TPM_RETURNCMD, "key down right escape\n"), 0);
}

// A letter picks the item it names; items sharing it are marked in turn
// ("Save", then "Size", whose submenu opens with its first item marked).
// The menu key leaves the menu.
TEST_F(MenuTracking, LettersPickItemsAndTheMenuKeyLeaves) {
    SampleMenu m;
    const std::pair<const char*, BOOL> cases[] = {
        {"key o\n", 10},           {"key s return\n", 11}, {"key s s return return\n", 20},
        {"key s s right l\n", 21}, {"key p escape\n", 0},  // "Print" is grayed
        {"key f10\n", 0},          {"key alt\n", 0},
    };
    for (const auto& [keys, command] : cases)
        EXPECT_EQ(TrackWith(m.popup, TPM_RETURNCMD, keys), command) << keys;
}

// The menu key (Alt alone, F10) and Alt with a character reach the focused
// window's top-level window as SC_KEYMENU; Alt held for another key asks
// for no menu, nor does a key without Alt.
TEST_F(MenuTracking, TheMenuKeyAsksTheTopLevelWindowForItsMenu) {
    HWND control = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, owner_, 1);
    SetFocus(control);
    const std::pair<const char*, std::vector<LPARAM>> cases[] = {
        {"key alt\n", {0}},     {"key f10\n", {0}}, {"key alt+d\n", {'d'}}, {"key alt+f4 alt+back\n", {}},
        {"key d return\n", {}},
    };
    for (const auto& [keys, asked] : cases) {
        std::string error;
        ASSERT_TRUE(display::StartReplay(keys, &error)) << error;
        ASSERT_TRUE(testing::RunLoopUntil([] { return display::IsReplayDone(); }));
        testing::Drain();
        std::vector<LPARAM> got;
        for (const auto& r : MessageLog::Instance().Only({WM_SYSCOMMAND})) {
            EXPECT_EQ(r.hwnd, owner_);
            EXPECT_EQ(r.wParam, SC_KEYMENU);
            got.push_back(r.lParam);
        }
        EXPECT_EQ(got, asked) << keys;
    }
    DestroyWindow(control);
}

// What the loop runs (a timer's handler) hides the control the menu was
// shown for: the menu goes and picks nothing, also when a click follows.
TEST_F(MenuTracking, AMenuWhoseOwnerHidesUnderItPicksNothing) {
    SampleMenu m;
    HWND control = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, owner_, 1);
    ASSERT_TRUE(PostThreadTask(std::this_thread::get_id(), [control] { ShowWindow(control, SW_HIDE); }));
    std::string error;
    ASSERT_TRUE(display::StartReplay("click 40 55\n", &error)) << error;
    EXPECT_EQ(TrackPopupMenuEx(m.popup, TPM_RETURNCMD, 20, 30, control, nullptr), 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

// The capture the menu took goes back to its holder only while that still
// shows: a hidden window holds none.
TEST_F(MenuTracking, TheCaptureReturnsOnlyToAWindowStillShown) {
    SampleMenu m;
    HWND dragged = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, owner_, 1);
    SetCapture(dragged);
    ASSERT_TRUE(PostThreadTask(std::this_thread::get_id(), [dragged] { ShowWindow(dragged, SW_HIDE); }));
    EXPECT_EQ(TrackWith(m.popup, TPM_RETURNCMD, "click 40 55\n"), 11);
    EXPECT_EQ(GetCapture(), nullptr);
    ShowWindow(dragged, SW_SHOW);
    SetCapture(dragged);
    EXPECT_EQ(TrackWith(m.popup, TPM_RETURNCMD, "click 40 55\n"), 11);
    EXPECT_EQ(GetCapture(), dragged);
    ReleaseCapture();
}

TEST_F(MenuTracking, WithoutReturnCmdThePickIsPostedAsCommand) {
    SampleMenu m;
    EXPECT_TRUE(TrackWith(m.popup, 0, "click 40 35\n"));
    testing::Drain();
    auto log = MessageLog::Instance().Only({WM_COMMAND});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(LOWORD(log[0].wParam), 10);
    EXPECT_EQ(log[0].lParam, 0);
}

TEST_F(MenuTracking, AMenuBarClickOpensThePopupAndPostsTheCommand) {
    HMENU bar = CreateMenu();
    SampleMenu m;
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m.popup), u"File");
    HWND framed = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 240, 200);
    ASSERT_TRUE(SetMenu(framed, bar));
    RECT client;
    GetClientRect(framed, &client);
    EXPECT_EQ(client.bottom, 200 - 6 - GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYMENU));
    POINT barPoint{10, 3 + GetSystemMetrics(SM_CYCAPTION) + 5};
    POINT firstItem{20, 3 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 8};
    std::string replay = "click " + std::to_string(barPoint.x) + " " + std::to_string(barPoint.y) + "\nclick " +
                         std::to_string(firstItem.x) + " " + std::to_string(firstItem.y) + "\n";
    std::string error;
    ASSERT_TRUE(display::StartReplay(replay, &error)) << error;
    MessageLog::Instance().Take();
    bool got = false;
    ASSERT_TRUE(testing::RunLoopUntil([&] {
        for (const auto& r : MessageLog::Instance().Only({WM_COMMAND}))
            got = got || (r.hwnd == framed && LOWORD(r.wParam) == 10);
        return got;
    }));
    SetMenu(framed, nullptr);
    RemoveMenu(bar, 0, MF_BYPOSITION);
    DestroyMenu(bar);
    DestroyWindow(framed);
}

}  // namespace
}  // namespace osl
