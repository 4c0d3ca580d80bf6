// The list of command item records: copies, searches by Id and by command
// id, and the list operations that share records between lists.
#include <gtest/gtest.h>

#include "menu/fixtures/menu_fixture.h"
#include "ze_menuitem.h"

namespace {

using menu_test::MenuDefinition;
using menu_test::Narrow;

// Three items: Id 'save', no Id, Id 'Print'.
const MenuDefinition& Definition() {
    // Being static, the definition stays alive for the rest of the run. The lists returned below
    // hold pointers to its elements, which would dangle if it were a local of the caller. 'ID' in
    // the third item shows that the attribute name may be in any case.
    static const MenuDefinition definition(
        u"<Menu><Item Text='s' Id='save'/><Item Text='n'/><Item Text='p' ID='Print'/></Menu>");
    return definition;
}

Ze_MenuItemList ListOfDefinition() {
    Ze_MenuItemList list;
    const Ze_DOMElemList* items = Definition().Items();
    // Ids follow the positions: 257, 258 and 259 stand at 0, 1 and 2.
    for (int i = 0; i < items->Count(); ++i)
        list.Add(Ze_MenuItem(257 + i, items->GetItem(i)));
    return list;
}

TEST(MenuItem, SetCopiesIdAndElementAndGetIdReadsTheAttribute) {
    const Ze_DOMElement* save = Definition().Items()->GetItem(0);
    const Ze_MenuItem source(300, save);
    Ze_MenuItem copy;
    // A default record has command id 0 and no element, and GetID copes with the missing element
    // by answering null.
    EXPECT_EQ(copy.GetCommandId(), 0);
    EXPECT_EQ(copy.GetID(), nullptr);
    copy.Set(source);
    EXPECT_EQ(copy.GetCommandId(), 300);
    EXPECT_EQ(copy.GetElement(), save);
    EXPECT_EQ(Narrow(copy.GetID()), "save");
    // Setting from null and setting a record from itself both leave it as it was; null does not
    // reset it.
    copy.Set(nullptr);
    copy.Set(copy);
    EXPECT_EQ(copy.GetCommandId(), 300);

    EXPECT_EQ(Ze_MenuItem(1, Definition().Items()->GetItem(1)).GetID(), nullptr) << "no Id attribute";
}

TEST(MenuItemList, FindsByIdIgnoringCaseAndByCommand) {
    const Ze_MenuItemList list = ListOfDefinition();
    const struct {
        const char16_t* id;
        int commandId;  // 0: none
    } cases[] = {
        {u"save", 257}, {u"SAVE", 257}, {u"print", 259}, {nullptr, 258}, {u"", 258}, {u"sav", 0},
    };
    // A null id finds the first record that has no Id, which is 258, rather than nothing. 'sav'
    // finds nothing because whole ids are compared, not prefixes.
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.id));
        const Ze_MenuItem* found = list.GetItemFromID(c.id);
        // 0 can stand for "not found" here because the records start at 257.
        EXPECT_EQ(found != nullptr ? found->GetCommandId() : 0, c.commandId);
    }
    // FindCommand answers the list position, not the record: 259 is the third entry, so 2.
    EXPECT_EQ(list.FindCommand(259), 2);
    EXPECT_EQ(list.FindCommand(260), -1);
    EXPECT_EQ(Ze_MenuItemList().GetItemFromID(u"save"), nullptr);
}

TEST(MenuItemList, OutOfRangeGivesNullOrTheSharedEmptyItem) {
    const Ze_MenuItemList list = ListOfDefinition();
    EXPECT_EQ(list.GetItem(3), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    // The index operator returns a reference and cannot answer null, so a bad index gives an empty
    // record with id 0. Callers that must tell a missing record from a real one should use
    // GetItem.
    EXPECT_EQ(list[3].GetCommandId(), 0);
    EXPECT_EQ(list[3].GetElement(), nullptr);
    // Both bad indexes give the same object, so nothing may be written through it.
    EXPECT_EQ(&list[3], &list[-1]);
    EXPECT_EQ(list[1].GetCommandId(), 258);
}

TEST(MenuItemList, AssignAndAppendShareRecordsAndIgnoreNull) {
    const Ze_MenuItemList source = ListOfDefinition();
    Ze_MenuItemList list;
    list.Add(Ze_MenuItem(1, nullptr));
    // Append answers the new count: one record of its own plus three appended makes 4.
    EXPECT_EQ(list.Append(&source), 4);
    EXPECT_EQ(list.GetItem(1), source.GetItem(0)) << "appended records are shared";
    EXPECT_EQ(list.Append(nullptr), 4);
    // The operator appends like Append, even records already present, so 4 + 3 = 7.
    list += source;
    EXPECT_EQ(list.Count(), 7);

    // Assigning null leaves the seven records alone, whereas assigning a list replaces them all
    // and leaves 3.
    EXPECT_EQ(list.Assign(nullptr), 7);
    EXPECT_EQ(list.Assign(&source), 3);
    Ze_MenuItemList assigned;
    assigned = source;
    EXPECT_EQ(assigned.GetItem(2), source.GetItem(2));

    // Writing through GetSafeItem unshares the record.
    Ze_MenuItem* own = assigned.GetSafeItem(2);
    ASSERT_NE(own, nullptr);
    // The write lands in a copy that belongs to this list alone, so the source still has 259 at
    // the same position.
    own->Set(Ze_MenuItem(999, nullptr));
    EXPECT_EQ(assigned[2].GetCommandId(), 999);
    EXPECT_EQ(source[2].GetCommandId(), 259);
}

TEST(MenuItemList, SetInsertAndLinkForms) {
    Ze_MenuItemList list;
    list.Add(Ze_MenuItem(1, nullptr));
    list.Add(Ze_MenuItem(3, nullptr));
    // Insert answers the position used, and the list now reads 1, 2, 3.
    EXPECT_EQ(list.Insert(1, Ze_MenuItem(2, nullptr)), 1);
    EXPECT_GE(list.Set(0, Ze_MenuItem(10, nullptr)), 0);
    EXPECT_LT(list.Set(5, Ze_MenuItem(11, nullptr)), 0) << "no growth unless asked";

    Ze_MenuItemList other;
    // The link forms take over the record itself instead of copying it. The steps give [2], then
    // [3, 2] after the insert at 0, then [3, 10] once position 1 is replaced. The pointer
    // comparisons below hold because both lists share the records.
    other.AddLink(list.GetSafeItem(1));
    other.InsertLink(0, list.GetSafeItem(2));
    other.SetLink(1, list.GetSafeItem(0));
    EXPECT_EQ(other.GetItem(0), list.GetItem(2));
    EXPECT_EQ(other.GetItem(1), list.GetItem(0));
    EXPECT_EQ(other[0].GetCommandId(), 3);
    EXPECT_EQ(other[1].GetCommandId(), 10);
}

}  // namespace
