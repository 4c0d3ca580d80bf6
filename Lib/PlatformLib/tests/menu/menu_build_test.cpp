// Building menus from definitions: command ids in document order, popups,
// separators, where reading a list stops, the "Tool" popup, and how records
// and popups live across builds and Clear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menu/fixtures/menu_fixture.h"
#include "ze_menuhandler.h"

namespace {

using menu_test::Describe;
using menu_test::MenuDefinition;

// Three commands come out of this definition. File is a popup because it holds items, and
// 'Seperator' is the spelling that makes a separator; neither uses up an id, so Open gets 257,
// Exit 258 and Help 259.
constexpr const char16_t* kFileAndHelp =
    u"<Menu>"
    u"<Item Text='File'>"
    u"<Item Text='Open' url='open.xml'/><Item Text='Seperator'/><Item Text='Exit'/>"
    u"</Item>"
    u"<Item Text='Help'/>"
    u"</Menu>";

// The command ids of the handler's records, in list order.
std::vector<int> CommandIds(const Ze_MenuHandler& handler) {
    std::vector<int> ids;
    const Ze_MenuItemList& items = handler.GetMenuItemList();
    for (int i = 0; i < items.Count(); ++i)
        ids.push_back(items[i].GetCommandId());
    return ids;
}

TEST(MenuBuild, DefinitionsBecomeMenusWithIdsInDocumentOrder) {
    const struct {
        const char* name;
        const char16_t* xml;
        // Expected text in Describe's notation: caption#id for a command, - for a separator,
        // caption{...} for a popup, with commas between entries.
        std::string menu;
    } cases[] = {
        {"popup then item", kFileAndHelp, "File{Open#257,-,Exit#258},Help#259"},
        {"depth first through nested popups",
         u"<Menu><Item Text='A'><Item Text='B'><Item Text='b1'/><Item Text='b2'/></Item><Item Text='a1'/></Item>"
         u"<Item Text='c'/></Menu>",
         "A{B{b1#257,b2#258},a1#259},c#260"},
        {"separator caption in any case; the correct spelling is an item",
         u"<Menu><Item Text='x'/><Item Text='SEPERATOR'/><Item Text='seperator'/><Item Text='Separator'/></Menu>",
         "x#257,-,-,Separator#258"},
        {"attribute names in any case; a missing caption is empty", u"<Menu><Item TEXT='Upper' URL='u'/><Item/></Menu>",
         "Upper#257,#258"},
        {"a non-Item element ends its list, the enclosing list goes on",
         u"<Menu><Item Text='P'><Item Text='p1'/><Other Text='x'/><Item Text='p2'/></Item>"
         u"<item Text='q'/></Menu>",
         "P{p1#257},q#258"},
        {"a non-Item element at the top ends the whole build",
         u"<Menu><Item Text='a'/><Separator/><Item Text='b'/></Menu>", "a#257"},
        {"text beside items is skipped; an item holding only text is a command",
         u"<Menu>lead<Item Text='T'>note<Item Text='a'/>tail<Item Text='b'/></Item><Item Text='x'>just text</Item></Menu>",
         "T{a#257,b#258},x#259"},
        {"a popup whose children stop at once is empty", u"<Menu><Item Text='E'><X/></Item></Menu>", "E{}"},
    };
    // Every case gets its own handler and bar. A handler keeps its records from one build to the
    // next, so sharing one would mix the cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The definition is declared before the handler and so destroyed after it. Records point
        // at elements of the definition rather than holding their own, so it has to outlive them.
        MenuDefinition definition(c.xml);
        ASSERT_TRUE(definition.Loaded());
        Ze_MenuHandler handler;
        // Init remembers the item list, and the one-argument MakeMenu below builds from it.
        handler.Init(definition.Items());
        Ze_Menu bar;
        // The bar needs a real menu before the build, since a Ze_Menu without one answers 0 to
        // every append.
        ASSERT_EQ(bar.CreateMenu(), 1);
        EXPECT_EQ(handler.MakeMenu(&bar), 1);
        EXPECT_EQ(Describe(bar.GetHMenu()), c.menu);
    }
}

TEST(MenuBuild, RecordsKeepTheirElementsInIdOrder) {
    MenuDefinition definition(kFileAndHelp);
    Ze_MenuHandler handler;
    Ze_Menu bar;
    bar.CreateMenu();
    // This overload takes the item list directly, so no Init comes first.
    handler.MakeMenu(&bar, definition.Items());

    EXPECT_EQ(CommandIds(handler), (std::vector<int>{257, 258, 259}));
    const Ze_MenuItemList& items = handler.GetMenuItemList();
    // The File popup and the separator leave no record, so list position 0 is Open, not File.
    const char16_t* captions[] = {u"Open", u"Exit", u"Help"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(items[i].GetElement(), nullptr);
        EXPECT_EQ(menu_test::Narrow(items[i].GetElement()->attrs.Str(u"Text")), menu_test::Narrow(captions[i]));
    }
    // The answer is an index into the records, not a place in the menu: Exit is the third entry of
    // File but the second record. 256 is just below the first id given out, so it has no position.
    EXPECT_EQ(handler.GetItemPosition(258), 1);
    EXPECT_EQ(handler.GetItemPosition(256), -1);
}

TEST(MenuBuild, WithoutMenuOnlyRecordsAndNumbers) {
    MenuDefinition definition(kFileAndHelp);
    Ze_MenuHandler handler;
    // The counter holds how many ids have been handed out, and an id is 256 plus the count
    // including that item. Starting from 0, the first item gets 257, and after three items the
    // counter stands at 3.
    int counter = 0;
    EXPECT_EQ(handler.AppendMenuW(nullptr, definition.Items(), counter), 1);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(CommandIds(handler), (std::vector<int>{257, 258, 259}));

    // A further step goes on counting where the caller's counter stands.
    EXPECT_EQ(handler.AppendMenuW(nullptr, definition.Items(), counter), 1);
    // The counter came in as 3, so this step numbers from 256 + 4 = 260 up to 262. The same
    // elements now have two records each, under different ids.
    EXPECT_EQ(CommandIds(handler), (std::vector<int>{257, 258, 259, 260, 261, 262}));
    // A null list counts as an empty one: the call still answers 1 and the counter stays at 6.
    EXPECT_EQ(handler.AppendMenuW(nullptr, nullptr, counter), 1);
    EXPECT_EQ(counter, 6);
}

TEST(MenuBuild, BuildingAgainCountsFromTheStartAndAddsRecords) {
    MenuDefinition definition(kFileAndHelp);
    Ze_MenuHandler handler;
    handler.Init(definition.Items());
    Ze_Menu first;
    Ze_Menu second;
    first.CreateMenu();
    second.CreateMenu();
    handler.MakeMenu(&first);
    handler.MakeMenu(&second);
    // Each MakeMenu restarts its count at 257 but leaves the earlier records in place, so every id
    // now occurs twice in the list. A caller that wants one set of records has to call Clear
    // between builds.
    EXPECT_EQ(CommandIds(handler), (std::vector<int>{257, 258, 259, 257, 258, 259}));
    EXPECT_EQ(Describe(second.GetHMenu()), "File{Open#257,-,Exit#258},Help#259");

    // Without a remembered definition a build adds nothing.
    Ze_MenuHandler empty;
    // Having nothing to build still answers 1, so the result does not tell whether items were
    // added.
    EXPECT_EQ(empty.MakeMenu(&first), 1);
    EXPECT_EQ(empty.GetMenuItemList().Count(), 0);
}

TEST(MenuBuild, AddAboutAppendsTheToolPopup) {
    MenuDefinition definition(kFileAndHelp);
    Ze_MenuHandler handler;
    handler.Init(definition.Items());
    Ze_Menu bar;
    bar.CreateMenu();
    handler.MakeMenu(&bar);
    handler.AddAbout(&bar);

    // The Tool commands have fixed ids far above the counted ones, and the popup goes behind
    // whatever the bar already holds.
    EXPECT_EQ(Describe(bar.GetHMenu()),
              "File{Open#257,-,Exit#258},Help#259,Tool{About#57664,-,Disconnect#32779,-,Update#32788}");
    // Without records, GetItemPosition answers -1 for these ids, so their commands cannot be
    // routed through DoSelect.
    EXPECT_EQ(CommandIds(handler), (std::vector<int>{257, 258, 259})) << "the Tool commands have no records";

    Ze_MenuHandler other;
    // A null menu is accepted and leaves the record list empty.
    other.AddAbout(nullptr);
    EXPECT_EQ(other.GetMenuItemList().Count(), 0);
}

TEST(MenuBuild, ClearDestroysThePopupsAndDropsTheRecords) {
    MenuDefinition definition(
        u"<Menu><Item Text='A'><Item Text='B'><Item Text='b'/></Item></Item><Item Text='c'/></Menu>");
    Ze_MenuHandler handler;
    Ze_Menu bar;
    bar.CreateMenu();
    handler.MakeMenu(&bar, definition.Items());
    handler.AddAbout(&bar);
    // The handles are fetched before Clear so that they can be tested once the popups are gone.
    // Tool is at position 2 because A and the command c take 0 and 1.
    const osl::HMENU outer = osl::GetSubMenu(bar.GetHMenu(), 0);
    const osl::HMENU inner = osl::GetSubMenu(outer, 0);
    const osl::HMENU tool = osl::GetSubMenu(bar.GetHMenu(), 2);
    ASSERT_TRUE(osl::IsMenu(outer) && osl::IsMenu(inner) && osl::IsMenu(tool));

    // Clear has to reach popups at every depth and the one from AddAbout, not just those placed
    // directly on the bar.
    handler.Clear();
    EXPECT_FALSE(osl::IsMenu(outer));
    EXPECT_FALSE(osl::IsMenu(inner));
    EXPECT_FALSE(osl::IsMenu(tool));
    EXPECT_TRUE(osl::IsMenu(bar.GetHMenu())) << "the menu bar belongs to its caller";
    EXPECT_EQ(handler.GetMenuItemList().Count(), 0);
    // With the records dropped, even position 0 is out of range and has no url.
    EXPECT_EQ(handler.DoSelect(0), nullptr);
}

TEST(MenuBuild, TheProgramsOrderOfTeardownIsSafe) {
    // The program destroys its menu bar (and with it every popup on it)
    // before it clears the handler.
    MenuDefinition definition(kFileAndHelp);
    auto handler = std::make_unique<Ze_MenuHandler>();
    auto bar = std::make_unique<Ze_Menu>();
    bar->CreateMenu();
    handler->MakeMenu(bar.get(), definition.Items());
    handler->AddAbout(bar.get());
    const osl::HMENU file = osl::GetSubMenu(bar->GetHMenu(), 0);
    // Destroying a menu also destroys the popups attached to it, so File and Tool are gone before
    // the handler hears of it.
    EXPECT_EQ(bar->DestroyMenu(), 1);
    bar.reset();
    EXPECT_FALSE(osl::IsMenu(file));
    // The handler's popup handles are stale by now. Clear, and the destructor after it, must cope
    // with handles whose menus no longer exist.
    handler->Clear();
    handler.reset();

    // Handles made afterwards are not disturbed by the stale ones.
    Ze_Menu fresh;
    fresh.CreatePopupMenu();
    fresh.AppendMenuW(osl::MF_STRING, 1, u"still here");
    EXPECT_EQ(Describe(fresh.GetHMenu()), "still here#1");
}

}  // namespace
