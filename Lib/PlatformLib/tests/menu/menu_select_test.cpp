// What a menu command asks of the handler: the url an item opens, and
// whether it is enabled on its own or as the shown form's items decide.
#include <gtest/gtest.h>

#include <string>

#include "menu/fixtures/menu_fixture.h"
#include "ze_menuhandler.h"

namespace {

using menu_test::MenuDefinition;
using menu_test::Narrow;

// Records the definition's command items as a form's handler does.
void Record(Ze_MenuHandler& handler, const MenuDefinition& definition) {
    int counter = 0;
    // With a null menu, AppendMenuW only records the items, which is all that DoUpdateSelect needs
    // from a form.
    handler.AppendMenuW(nullptr, definition.Items(), counter);
}

TEST(MenuSelect, DoSelectAnswersTheItemsUrl) {
    MenuDefinition definition(
        u"<Menu><Item Text='File'><Item Text='Open' url='open.xml'/><Item Text='Seperator'/>"
        u"<Item Text='Exit'/></Item><Item Text='Help' URL='help.xml'/><Item Text='Empty' url=''/></Menu>");
    Ze_MenuHandler handler;
    Ze_Menu bar;
    bar.CreateMenu();
    handler.MakeMenu(&bar, definition.Items());

    // Positions count the recorded commands across all popups: Open is 0, Exit 1, Help 2 and Empty
    // 3. File and the separator take none.
    EXPECT_EQ(Narrow(handler.DoSelect(0)), "open.xml");
    EXPECT_EQ(handler.DoSelect(1), nullptr) << "no url attribute";
    EXPECT_EQ(Narrow(handler.DoSelect(2)), "help.xml");
    EXPECT_EQ(Narrow(handler.DoSelect(3)), "");
    EXPECT_EQ(handler.DoSelect(4), nullptr);
    EXPECT_EQ(handler.DoSelect(-1), nullptr);

    // The way the program routes a command: its id gives the position.
    EXPECT_EQ(Narrow(handler.DoSelect(handler.GetItemPosition(259))), "help.xml");
    // 0xE140 is 57664, the About command that AddAbout puts in the Tool popup. It has no record,
    // so its position is -1 and DoSelect answers null.
    EXPECT_EQ(handler.DoSelect(handler.GetItemPosition(0xE140)), nullptr);
}

TEST(MenuSelect, EnableFalseInAnyCaseDisables) {
    // Just the word false, in any case, disables an item. Other values such as 'no' and '0' leave
    // it enabled, as does a missing attribute.
    const struct {
        const char16_t* item;
        int enabled;
    } cases[] = {
        {u"<Item Text='a'/>", 1},
        {u"<Item Text='a' Enable='false'/>", 0},
        {u"<Item Text='a' Enable='FALSE'/>", 0},
        {u"<Item Text='a' enable='False'/>", 0},
        {u"<Item Text='a' Enable='no'/>", 1},
        {u"<Item Text='a' Enable='0'/>", 1},
        {u"<Item Text='a' Enable=''/>", 1},
        {u"<Item Text='a' Enable='true'/>", 1},
    };
    for (const auto& c : cases) {
        const std::u16string xml = std::u16string(u"<Menu>") + c.item + u"</Menu>";
        SCOPED_TRACE(Narrow(xml.c_str()));
        MenuDefinition definition(xml.c_str());
        Ze_MenuHandler handler;
        Record(handler, definition);
        EXPECT_EQ(handler.DoUpdateSelect(0), c.enabled);
        // A null form handler must give the same answer as the overload without one.
        EXPECT_EQ(handler.DoUpdateSelect(0, nullptr), c.enabled) << "without a form, the item decides";
    }
    Ze_MenuHandler empty;
    // A position without a record counts as disabled, although a record without an Enable
    // attribute counts as enabled.
    EXPECT_EQ(empty.DoUpdateSelect(0), 0);
    EXPECT_EQ(empty.DoUpdateSelect(-1), 0);
}

TEST(MenuSelect, TheFormsItemWithTheSameIdDecides) {
    // Application items by position: save, print (disabled), help (no Id),
    // quit (no Id, disabled), close.
    MenuDefinition application(
        u"<Menu><Item Text='File'><Item Text='Save' Id='save'/><Item Text='Print' Id='print' Enable='false'/>"
        u"</Item><Item Text='Help'/><Item Text='Quit' Enable='false'/><Item Text='Close' Id='close'/></Menu>");
    Ze_MenuHandler appHandler;
    Ze_Menu bar;
    bar.CreateMenu();
    // The File popup gets no record, so Save is at position 0 and Print at 1, followed by Help,
    // Quit and Close.
    appHandler.MakeMenu(&bar, application.Items());
    // The expected arrays below have one column per record, so the test stops here if the count is
    // not 5.
    ASSERT_EQ(appHandler.GetMenuItemList().Count(), 5);

    // A matching form item replaces the application's own setting; the two are not combined. That
    // is how Print, disabled by the application, becomes enabled through a form item with no
    // Enable. In the case with 'anon', Save, Print and Close match nothing and keep 1, 0 and 1,
    // while Help and Quit have no Id, match 'anon' and both get 0.
    const struct {
        const char* name;
        const char16_t* form;
        int expected[5];
    } cases[] = {
        {"no form items: each item decides", u"<Menu/>", {1, 0, 1, 0, 1}},
        {"Id compared ignoring case; the form disables and enables",
         u"<Menu><Item Id='SAVE' Enable='false'/><Item Id='Print'/></Menu>",
         {0, 1, 1, 0, 1}},
        {"the form's first matching item decides",
         u"<Menu><Item Id='save' Enable='false'/><Item Id='save'/></Menu>",
         {0, 0, 1, 0, 1}},
        {"items without Id follow the form's first item without Id",
         u"<Menu><Item Id='x'/><Item Text='anon' Enable='false'/></Menu>",
         {1, 0, 0, 0, 1}},
        {"an empty Id equals a missing one", u"<Menu><Item Id='' /></Menu>", {1, 0, 1, 1, 1}},
        {"form items inside popups count too",
         u"<Menu><Item Text='P'><Item Id='close' Enable='FALSE'/></Item></Menu>",
         {1, 0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuDefinition form(c.form);
        Ze_MenuHandler formHandler;
        // Recording flattens the form's popups into one list, which is why an item nested in a
        // popup can decide as well.
        Record(formHandler, form);
        for (int position = 0; position < 5; ++position)
            EXPECT_EQ(appHandler.DoUpdateSelect(position, &formHandler), c.expected[position])
                << "position " << position;
        // The form cannot enable a position that the application handler has no record for.
        EXPECT_EQ(appHandler.DoUpdateSelect(5, &formHandler), 0) << "no item at that position";
    }
}

}  // namespace
