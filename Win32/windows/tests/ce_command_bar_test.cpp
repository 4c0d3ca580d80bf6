// The frame's command bar: menu popups become drop-down buttons without
// their '&' marks, at the end or at a position, with command ids counted
// from 0xF000 and the popup as data; the menu becomes the frame's menu once.
#include "ze_cecommandbar.h"

#include <string>

#include "windows_test_support.h"

namespace {

using namespace osl;

// Inserts real menus into a command bar and reads the resulting toolbar buttons back by message.
// The fake frame holds one menu handle and counts layout requests, which shows that both change
// for the first menu and not for a later one. The buttons carry handles of popups that belong to
// those menus, so the fixture keeps the menus it builds alive until the test is over.
class FakeFrame : public Ze_CommandBarFrame {
public:
    HMENU GetAssociatedMenu() const override { return menu; }
    void AssociateMenu(HMENU m) override { menu = m; }
    void DelayRecalcLayout() override { ++layouts; }
    HMENU menu = nullptr;
    int layouts = 0;
};

class CommandBarMenus : public ze_windows_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(bar_.Create(parent_.GetSafeHwnd(), WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, 0xE800));
        bar_.SetFrame(&frame_);
    }
    void TearDown() override {
        // Destroying a menu also destroys the popups attached to it, so only the top-level handles
        // are recorded.
        for (HMENU m : menus_)
            DestroyMenu(m);
        WindowTest::TearDown();
    }
    HMENU Menu(std::initializer_list<const char16_t*> popups) {
        HMENU menu = CreateMenu();
        for (const char16_t* name : popups) {
            HMENU popup = CreatePopupMenu();
            AppendMenu(popup, MF_STRING, 100, u"item");
            AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), name);
        }
        menus_.push_back(menu);
        return menu;
    }
    // The index is the button's position on the bar, not its command id.
    TBBUTTON Button(int index) {
        TBBUTTON b;
        EXPECT_TRUE(bar_.SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b)));
        return b;
    }
    // iString is read as a pointer to the text, so the bar has to add its buttons with a string
    // pointer and not a string pool index.
    std::u16string Text(int index) { return reinterpret_cast<const char16_t*>(Button(index).iString); }

    ZeCeCommandBar bar_;
    FakeFrame frame_;
    std::vector<HMENU> menus_;
};

TEST_F(CommandBarMenus, PopupsBecomeDropDownButtonsNamedWithoutAmpersands) {
    // The doubled mark in "&&Help&" is not kept as a literal ampersand: all three marks go.
    HMENU menu = Menu({u"&File", u"E&dit", u"&&Help&"});
    EXPECT_EQ(bar_.InsertMenuBar(menu, 0xFFFF), 1);
    ASSERT_EQ(bar_.ButtonCount(), 3);
    EXPECT_EQ(Text(0), u"File");
    EXPECT_EQ(Text(1), u"Edit");
    EXPECT_EQ(Text(2), u"Help");
    for (int i = 0; i < 3; ++i) {
        TBBUTTON b = Button(i);
        EXPECT_EQ(b.idCommand, 0xF000 + i);
        EXPECT_EQ(b.iBitmap, I_IMAGENONE);
        EXPECT_EQ(b.fsState, TBSTATE_ENABLED);
        EXPECT_EQ(b.fsStyle, 0x98);
        EXPECT_EQ(reinterpret_cast<HMENU>(b.dwData), GetSubMenu(menu, i));
    }
    EXPECT_EQ(bar_.NextCommandId(), 0xF003);
    EXPECT_EQ(frame_.menu, menu);
    EXPECT_EQ(frame_.layouts, 1);
}

// A and B come first, X and Y go in before position 1 to give AXYB, and position 4 equals the
// count, so Z lands at the end. Ids follow the order of insertion, not the position: Z is the
// fifth button made and gets 0xF004.
TEST_F(CommandBarMenus, InsertsAtAPositionAndTheCountMeansTheEnd) {
    bar_.InsertMenuBar(Menu({u"A", u"B"}), 0xFFFF);
    bar_.InsertMenuBar(Menu({u"X", u"Y"}), 1);
    bar_.InsertMenuBar(Menu({u"Z"}), 4);
    ASSERT_EQ(bar_.ButtonCount(), 5);
    std::u16string order;
    for (int i = 0; i < 5; ++i)
        order += Text(i);
    EXPECT_EQ(order, u"AXYBZ");
    EXPECT_EQ(Button(4).idCommand, 0xF004);
}

TEST_F(CommandBarMenus, TheFrameKeepsTheMenuItAlreadyHas) {
    HMENU first = Menu({u"A"});
    bar_.InsertMenuBar(first);
    bar_.InsertMenuBar(Menu({u"B"}));
    EXPECT_EQ(frame_.menu, first);
    EXPECT_EQ(frame_.layouts, 1);
}

// The popup after the plain command gets no button, so the scan ends there instead of skipping the
// command.
TEST_F(CommandBarMenus, StopsAtTheFirstItemThatIsNoPopup) {
    HMENU menu = Menu({u"A"});
    AppendMenu(menu, MF_STRING, 5, u"command");
    HMENU late = CreatePopupMenu();
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(late), u"late");
    bar_.InsertMenuBar(menu);
    EXPECT_EQ(bar_.ButtonCount(), 1);
}

TEST_F(CommandBarMenus, BarSpansTheFrameTopWithItsStyles) {
    RECT r;
    bar_.GetClientRect(&r);
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(r.bottom, COMMANDBAR_HEIGHT);
    EXPECT_TRUE(bar_.AddAdornments());
    bar_.SetBarStyle(CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED);
    DWORD style = bar_.GetBarStyle();
    // CBRS_ALIGN_TOP was given to Create and not to SetBarStyle, so finding it here shows that
    // setting the style keeps the alignment.
    EXPECT_EQ(style & (CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED | CBRS_ALIGN_TOP),
              CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED | CBRS_ALIGN_TOP);
}

}  // namespace
