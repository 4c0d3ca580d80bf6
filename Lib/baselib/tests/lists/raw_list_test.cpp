// Copy-on-write arrays of plain values: editing, sharing and sub-lists.
#include "ze_rawlist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the list into a vector, so that a whole list can be compared at once and a failure prints
// its values.
std::vector<int> Values(const Ze_IntList& list) {
    std::vector<int> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.GetItem(i));
    return out;
}

Ze_IntList Ints(std::initializer_list<int> values) {
    Ze_IntList list;
    for (int v : values)
        list.Add(v);
    return list;
}

// Classes of the other libraries derive from Ze_PtrList for its protected part.
struct Registry : Ze_PtrList {
    using Ze_PtrList::AppendList;
    using Ze_PtrList::AssignList;
    using Ze_PtrList::GetItem;
};

TEST(RawList, ReadsOutsideTheList) {
    const Ze_IntList three = Ints({1, 2, 3});
    // An int list answers -1 outside its range, so a stored -1 looks the same as a bad index. A
    // pointer list answers nullptr.
    EXPECT_EQ(three.GetItem(5), -1);
    EXPECT_EQ(three.Items(-1), -1);
    Ze_PtrList ptrs;
    int x = 0;
    ptrs.Add(&x);
    EXPECT_EQ(ptrs.Items(5), nullptr);
    EXPECT_EQ(ptrs.IndexOf(&x), 0);
    ptrs.Add(nullptr);
    // A null was just stored at index 1, yet IndexOf does not look for nulls and gives -1.
    EXPECT_EQ(ptrs.IndexOf(nullptr), -1);
    EXPECT_EQ(Ze_IntList().IndexOf(0), -1);
    EXPECT_EQ(Ze_IntList().Count(), 0);
}

TEST(RawList, WritesToASharedArrayLeaveTheOtherList) {
    struct Edit {
        const char* name;
        void (*apply)(Ze_IntList&);
        std::vector<int> expected;
    };
    // Each edit starts from 1, 2, 3. Reset(2) writes their own index into the first two entries
    // and keeps the third, hence 0, 1, 3.
    const Edit edits[] = {
        {"Set", [](Ze_IntList& l) { l.Set(0, 9); }, {9, 2, 3}},
        {"Delete", [](Ze_IntList& l) { l.Delete(0, 1); }, {2, 3}},
        {"Add", [](Ze_IntList& l) { l.Add(4); }, {1, 2, 3, 4}},
        {"Insert", [](Ze_IntList& l) { l.Insert(1, 7); }, {1, 7, 2, 3}},
        {"Exchange", [](Ze_IntList& l) { l.Exchange(0, 2); }, {3, 2, 1}},
        {"Move", [](Ze_IntList& l) { l.Move(0, 2); }, {2, 3, 1}},
        {"Reset", [](Ze_IntList& l) { l.Reset(2); }, {0, 1, 3}},
        {"Append", [](Ze_IntList& l) { l.AppendList(Ints({5})); }, {1, 2, 3, 5}},
    };
    for (const Edit& e : edits) {
        const Ze_IntList original = Ints({1, 2, 3});
        Ze_IntList copy;
        // Makes both lists use one array, so the edit that follows has to separate them before it
        // writes.
        copy.AssignList(original);
        e.apply(copy);
        EXPECT_EQ(Values(copy), e.expected) << e.name;
        EXPECT_EQ(Values(original), (std::vector<int>{1, 2, 3})) << e.name;
    }
}

TEST(RawList, IndexRules) {
    Ze_IntList list = Ints({1, 2, 3});
    EXPECT_EQ(list.Set(3, 9), -1);
    EXPECT_EQ(list.Count(), 3);
    // Insert clamps an index past the end and returns the real place, 3, while Set and Move refuse
    // one.
    EXPECT_EQ(list.Insert(10, 4), 3);
    EXPECT_EQ(list.Insert(-1, 0), -1);
    EXPECT_EQ(list.Move(0, 5), -1);  // no clamping
    EXPECT_EQ(list.Move(1, 1), 0);
    EXPECT_EQ(list.Exchange(2, 2), 0);
    EXPECT_EQ(list.Exchange(0, 9), -1);
    // The list is 1, 2, 3, 4 by now, and the count of 10 is cut at its end, so only the first
    // value remains.
    EXPECT_EQ(list.Delete(1, 10), 0);
    EXPECT_EQ(Values(list), std::vector<int>{1});
    list = Ints({1, 2, 3, 4});
    EXPECT_EQ(list.Delete(1, 0), 0);
    // A count of zero or less succeeds without a change if the index is valid. Index 4 equals the
    // count and fails.
    EXPECT_EQ(list.Delete(1, -2), 0);
    EXPECT_EQ(list.Delete(4, 1), -1);
    EXPECT_EQ(Ze_IntList().Delete(0, 1), -1);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));
}

TEST(RawList, Reset) {
    Ze_IntList empty;
    // Reset lengthens a list that is too short but does not cut a longer one: 7, 8, 9 becomes 0,
    // 1, 9 for a count of 2.
    empty.Reset(3);
    EXPECT_EQ(Values(empty), (std::vector<int>{0, 1, 2}));
    Ze_IntList list = Ints({7, 8, 9});
    list.Reset(2);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 9}));
    list.Reset(0);
    EXPECT_EQ(list.Count(), 3);
}

TEST(RawList, SubListsAndAppending) {
    Ze_PtrList ptrs;
    int p = 0, q = 0;
    ptrs.Add(nullptr);
    ptrs.Add(&p);
    ptrs.Add(&q);
    // The sub-list of a pointer list leaves nulls out, so three entries give two.
    Ze_PtrList sub = ptrs.GetSubList(0, 3);
    ASSERT_EQ(sub.Count(), 2);
    EXPECT_EQ(sub.Items(0), &p);
    EXPECT_EQ(sub.Items(1), &q);
    ptrs.Clear();
    EXPECT_EQ(sub.Items(1), &q);  // independent of its source

    const Ze_IntList ints = Ints({1, 2, 3, 4});
    EXPECT_EQ(Values(ints.GetSubList(1, 2)), (std::vector<int>{2, 3}));
    // The count is cut at the end of the list, and a start equal to the count gives an empty list.
    EXPECT_EQ(Values(ints.GetSubList(2, 99)), (std::vector<int>{3, 4}));
    EXPECT_EQ(ints.GetSubList(4, 1).Count(), 0);
    EXPECT_EQ(ints.GetSubList(0, 0).Count(), 0);

    Ze_IntList target;
    target.AppendList(ints);  // shares
    // Appending to itself leaves the list as it is. The next append must give target an array of
    // its own, because ints still uses the shared one.
    target.AppendList(target);
    EXPECT_EQ(Values(target), (std::vector<int>{1, 2, 3, 4}));
    target.AppendList(Ints({5, 6}));
    EXPECT_EQ(Values(target), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Values(ints), (std::vector<int>{1, 2, 3, 4}));

    Registry registry;
    Registry other;
    other.Add(&p);
    registry.AppendList(other);
    // Replaces the content instead of adding to it, so &p is there once. With the null and &q that
    // makes three entries, and Pack removes the null.
    registry.AssignList(other);
    EXPECT_EQ(registry.GetItem(0), &p);
    registry.Add(nullptr);
    registry.Add(&q);
    registry.Pack();
    EXPECT_EQ(registry.Count(), 2);
    EXPECT_EQ(registry.Items(1), &q);
}

TEST(RawList, GrowsPastManySizeClasses) {
    Ze_IntList list;
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(list.Add(i), i);
    EXPECT_EQ(list.GetItem(4999), 4999);
    EXPECT_EQ(list.IndexOf(4321), 4321);
}

}  // namespace
