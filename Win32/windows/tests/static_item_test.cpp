// The hot-text line list: copies, the shared empty item, writable items and
// the user's int.
#include <gtest/gtest.h>

#include "ze_staticitem.h"

namespace {

TEST(StaticItemList, AddsCopiesInOrderAndAnswersMissingIndexes) {
    Ze_StaticItemList list;
    Ze_StaticItem first(Ze_WString(u"Home"), Ze_WString(u"http://example.test"), 5, 0);
    EXPECT_EQ(list.Add(first), 0);
    EXPECT_EQ(list.Add(Ze_StaticItem(Ze_WString(u"plain"), Ze_WString())), 1);
    // The list holds its own copy, so renaming the source after Add must leave entry 0 reading
    // "Home".
    first.SetText(Ze_WString(u"changed"));
    ASSERT_NE(list.GetItem(0), nullptr);
    EXPECT_EQ(Ze_WString(u"Home").Compare(list.GetItem(0)->Text()), 0);
    EXPECT_EQ(list.GetItem(0)->Value1(), 5);
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_TRUE(list.GetItemNN(7).Text().IsEmpty());
    // Comparing addresses shows that two different bad indexes, 7 and -3, are answered with one
    // shared empty item rather than a fresh one each.
    EXPECT_EQ(&list.GetItemNN(7), &list.GetItemNN(-3));
    EXPECT_EQ(list.GetSafeItem(2), nullptr);
    list.GetSafeItem(1)->SetValue2(3);
    EXPECT_EQ(list.GetItem(1)->Value2(), 3);
}

TEST(StaticItemList, ItemsWithTheSameTextNeverCompareEqual) {
    Ze_StaticItemList list;
    Ze_StaticItem item(Ze_WString(u"same"), Ze_WString(u"x"));
    list.Add(item);
    // The search fails although the list holds a copy with this very text and link, so the next
    // Add appends at index 1.
    EXPECT_EQ(list.FindItem(&item), -1);
    EXPECT_EQ(list.Add(item), 1);
}

TEST(StaticItemList, CopiesShareUntilWrittenAndClearResetsTheUserValue) {
    Ze_StaticItemList list;
    list.SetUserValue(9);
    list.Add(Ze_StaticItem(Ze_WString(u"a"), Ze_WString()));
    Ze_StaticItemList copy(list);
    // Writing through one list must detach its entry first, or the other list would read "b" as
    // well.
    copy.GetSafeItem(0)->SetText(Ze_WString(u"b"));
    EXPECT_EQ(Ze_WString(u"a").Compare(list.GetItem(0)->Text()), 0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetUserValue(), 0);
    // Clearing the source must not take away the entry that the copy still holds.
    EXPECT_EQ(copy.Count(), 1);
}

TEST(StaticItem, SetIgnoresNullAndItself) {
    Ze_StaticItem item(Ze_WString(u"t"), Ze_WString(u"l"), 1, 2);
    item.Set(nullptr);
    item.Set(&item);
    EXPECT_EQ(Ze_WString(u"t").Compare(item.Text()), 0);
    EXPECT_EQ(item.Value2(), 2);
}

}  // namespace
