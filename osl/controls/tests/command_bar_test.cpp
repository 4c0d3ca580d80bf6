// The command bar: buttons inserted at positions, a plain button's command
// and a drop-down button's menu command reach the parent, its menus opened
// and walked from the keyboard, the close button closes the parent.
#include <string>
#include <vector>

#include "control_test_support.h"
#include "osl/ui/device_input.h"
#include "osl/ui/keys.h"
#include "osl/ui/menu.h"

namespace osl {
namespace {

class Bar : public testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        bar_ = CommandBar_Create(nullptr, parent_, 0xE800);
        ASSERT_NE(bar_, nullptr);
        testing::MessageLog::Instance().Take();
    }
    // The label travels as a pointer in iString and the menu handle in dwData. An index beyond the
    // last button, such as 0xFFFF, appends. A failed assertion leaves only this helper, not the
    // test that called it.
    void Insert(WPARAM at, LPCWSTR text, int command, BYTE style = TBSTYLE_BUTTON, HMENU menu = nullptr) {
        TBBUTTON b;
        b.idCommand = command;
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = style;
        b.dwData = reinterpret_cast<std::uintptr_t>(menu);
        b.iString = reinterpret_cast<std::intptr_t>(text);
        ASSERT_TRUE(SendMessage(bar_, TB_INSERTBUTTON, at, reinterpret_cast<LPARAM>(&b)));
    }
    std::u16string TextAt(int index) {
        TBBUTTON b;
        // Answers "?" for an index without a button, which no label in these tests matches.
        if (!SendMessage(bar_, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&b)))
            return u"?";
        return reinterpret_cast<LPCWSTR>(b.iString);
    }
    // In the bar's client coordinates, which is what the mouse messages sent to the bar carry.
    POINT CentreOf(int index) {
        RECT r;
        SendMessage(bar_, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    HWND bar_ = nullptr;
};

TEST_F(Bar, SpansTheParentTopAndInsertsAtPositions) {
    RECT bar;
    GetClientRect(bar_, &bar);
    EXPECT_EQ(bar.right, 240);
    EXPECT_EQ(bar.bottom, CommandBar_Height(bar_));
    // File is appended, Edit goes in before it, and View then takes index 1 between the two: Edit,
    // View, File.
    Insert(0xFFFF, u"File", 1);
    Insert(0, u"Edit", 2);
    Insert(1, u"View", 3);
    EXPECT_EQ(SendMessage(bar_, TB_BUTTONCOUNT, 0, 0), 3);
    EXPECT_EQ(TextAt(0), u"Edit");
    EXPECT_EQ(TextAt(1), u"View");
    EXPECT_EQ(TextAt(2), u"File");
    RECT first, second;
    SendMessage(bar_, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessage(bar_, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    // Neighbouring buttons touch, with no gap between them.
    EXPECT_EQ(first.right, second.left);
    EXPECT_GT(first.right, first.left);
}

TEST_F(Bar, PlainButtonSendsItsCommandWhenReleasedOnIt) {
    Insert(0xFFFF, u"Go", 77);
    POINT c = CentreOf(0);
    SendMessage(bar_, WM_LBUTTONDOWN, MK_LBUTTON, At(c.x, c.y));
    SendMessage(bar_, WM_LBUTTONUP, 0, At(c.x, c.y));
    // The second press is released at y = 200, well below the bar, and so is given up. Of the two
    // presses only the first sends a command.
    SendMessage(bar_, WM_LBUTTONDOWN, MK_LBUTTON, At(c.x, c.y));
    SendMessage(bar_, WM_LBUTTONUP, 0, At(c.x, 200));
    testing::Drain();
    auto commands = ParentMessages(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), 77);
}

TEST_F(Bar, DropDownButtonTracksItsMenuAndThePickedCommandReachesTheParent) {
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 0x8001, u"Open");
    AppendMenu(popup, MF_STRING, 0x8002, u"Save");
    // 0xF000 is the button's own command. The parent must hear 0x8002 from the menu and not this
    // one.
    Insert(0xFFFF, u"File", 0xF000, TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE, popup);
    // The keys wait in the queue for the menu's own loop: second item, pick.
    SetFocus(parent_);
    // The keys must be queued before the press. The menu's loop runs inside the SendMessage of the
    // button press, which returns only when the menu has closed, so keys injected afterwards would
    // come too late. The first Down marks Open, the second Save.
    for (int vk : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        ui::InjectKey(vk, true, 0);
        ui::InjectKey(vk, false, 0);
    }
    POINT c = CentreOf(0);
    SendMessage(bar_, WM_LBUTTONDOWN, MK_LBUTTON, At(c.x, c.y));
    testing::Drain();
    auto commands = ParentMessages(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), 0x8002);
    // The test made the menu and destroys it itself, after the bar has finished with it.
    DestroyMenu(popup);
}

// Opened from the keyboard, a menu marks its first item; Left and Right
// move between the bar's menus (around the ends, past a plain button),
// Escape leaves, and a character names the menu to open first.
TEST_F(Bar, MenusOpenFromTheKeyboardAndTheArrowsMoveBetweenThem) {
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 0x8001, u"Open");
    AppendMenu(file, MF_STRING, 0x8002, u"Save");
    HMENU tools = CreatePopupMenu();
    AppendMenu(tools, MF_STRING, 0x8101, u"Options");
    AppendMenu(tools, MF_STRING, 0x8102, u"&Reset");
    Insert(0xFFFF, u"File", 0xF000, TBSTYLE_DROPDOWN, file);
    Insert(0xFFFF, u"Go", 77);
    Insert(0xFFFF, u"Tools", 0xF001, TBSTYLE_DROPDOWN, tools);
    struct Case {
        char16_t mnemonic;
        std::vector<int> keys;
        int command;  // 0: none
    };
    // The bar's menus are File and Tools, with the plain Go between them. Left from File goes
    // round the end to Tools, and Down then marks Reset, 0x8102. Right twice goes to Tools and
    // back round to File. "t" finds Tools in either case, and "R", the letter marked in "&Reset",
    // picks at once without Enter.
    const Case cases[] = {
        {0, {VK_RETURN}, 0x8001},
        {0, {VK_DOWN, VK_RETURN}, 0x8002},
        {0, {VK_RIGHT, VK_RETURN}, 0x8101},
        {0, {VK_LEFT, VK_DOWN, VK_RETURN}, 0x8102},
        {0, {VK_RIGHT, VK_RIGHT, VK_RETURN}, 0x8001},
        {u'T', {VK_RETURN}, 0x8101},
        {u't', {'R'}, 0x8102},
        {0, {VK_ESCAPE}, 0},
    };
    SetFocus(parent_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Commands of the earlier cases must be gone, as each case expects exactly one or none.
        seen_.clear();
        for (int vk : c.keys) {
            ui::InjectKey(vk, true, 0);
            ui::InjectKey(vk, false, 0);
        }
        // This call returns only after the menu has closed, which is why the case's keys are
        // already waiting in the queue.
        EXPECT_TRUE(CommandBar_OpenMenu(bar_, c.mnemonic));
        testing::Drain();
        auto commands = ParentMessages(WM_COMMAND);
        ASSERT_EQ(commands.size(), c.command != 0 ? 1u : 0u);
        if (c.command != 0) {
            EXPECT_EQ(LOWORD(commands[0].wParam), c.command);
        }
    }
    EXPECT_FALSE(CommandBar_OpenMenu(bar_, u'g'));  // a plain button drops nothing
    // No label starts with this letter. The next call fails for another reason: the window given
    // is not a command bar. Neither opens a menu, so no keys are needed to get out of one.
    EXPECT_FALSE(CommandBar_OpenMenu(bar_, u'x'));
    EXPECT_FALSE(CommandBar_OpenMenu(parent_, 0));
    DestroyMenu(file);
    DestroyMenu(tools);
}

TEST_F(Bar, CloseAdornmentClosesTheParent) {
    RECT close;
    // Before the adornments are added there is no close button and so no rectangle to give.
    EXPECT_FALSE(CommandBar_GetCloseRect(bar_, &close));
    ASSERT_TRUE(CommandBar_AddAdornments(bar_, 0, 0));
    ASSERT_TRUE(CommandBar_GetCloseRect(bar_, &close));
    // The close button ends 3 pixels short of the right edge of the bar, which is 240 wide like
    // its parent.
    EXPECT_EQ(close.right, 240 - 3);
    int x = (close.left + close.right) / 2;
    int y = (close.top + close.bottom) / 2;
    SendMessage(bar_, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    SendMessage(bar_, WM_LBUTTONUP, 0, At(x, y));
    EXPECT_EQ(ParentMessages(WM_CLOSE).size(), 0u);  // posted, not sent
    // Draining delivers the WM_CLOSE, and the parent is destroyed by it. The bar's handling of the
    // mouse release has long ended by then, which a sent message would not have allowed.
    testing::Drain();
    EXPECT_FALSE(IsWindow(parent_));
    // By now parent_ is the handle of a destroyed window, and the call has to report failure for
    // it.
    EXPECT_FALSE(CommandBar_AddAdornments(parent_, 0, 0));
}

}  // namespace
}  // namespace osl
