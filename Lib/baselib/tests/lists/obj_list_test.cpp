// Copy-on-write lists of pooled elements through a counting test handler:
// editing, sorted order, sharing and growth.
#include "ze_objlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

// A counted text element, so the tests can see every build, copy and free.
struct Item {
    std::string text;
};

// The list hands these hooks untyped memory and pointers, so each one casts to Item. _InitItem and
// _FreeItem move live up and down in step, which makes live the number of elements that exist at
// that moment, however many lists share them.
struct ItemHandler : Ze_ListObjHandler {
    ItemHandler() : Ze_ListObjHandler("Item", sizeof(Item), 4) {}
    int live = 0;
    int assigned = 0;
    void* _InitItem(void* memory) override {
        ++live;
        // Placement new builds the Item in memory that the caller supplies. A bare memory copy
        // would not do, since the std::string inside has to be constructed.
        return new (memory) Item();
    }
    void _FreeItem(void* element) override {
        --live;
        // Ends the Item but does not delete its memory, because _InitItem did not allocate it.
        // Without this call the string's own buffer would leak.
        static_cast<Item*>(element)->~Item();
    }
    void _AssignItem(void* dst, const void* src) override {
        ++assigned;
        // Assigning to text needs a constructed Item at dst; on raw memory this would be
        // undefined.
        static_cast<Item*>(dst)->text = static_cast<const Item*>(src)->text;
    }
    int _CompareItem(const void* element, const void* key) override {
        // The key is read as an Item too, not as a bare string, so callers of SearchItem and
        // FindItem must pass the address of an Item. The sign of the result sets the order of
        // sorted lists, and zero means equal.
        return static_cast<const Item*>(element)->text.compare(static_cast<const Item*>(key)->text);
    }
};

// The typed lists of the system open AppendList; so does this one.
struct List : Ze_ObjList {
    using Ze_ObjList::AppendList;
    using Ze_ObjList::GetAllocLength;
    using Ze_ObjList::Ze_ObjList;
};

class ObjListTest : public testing::Test {
protected:
    // Runs after the test body has destroyed its local lists, so whatever is still counted has
    // leaked. A negative value means that an element was freed twice.
    ~ObjListTest() override { EXPECT_EQ(handler.live, 0) << "an element was not freed exactly once"; }

    static std::string Text(const List& list, int i) {
        const auto* item = static_cast<const Item*>(list.GetItem(i));
        // The marker keeps a null entry apart from an element with empty text, which comes out as
        // "". An index outside the list gives the same marker.
        return item ? item->text : "<null>";
    }
    static std::string Texts(const List& list) {
        std::string out;
        for (int i = 0; i < list.Count(); ++i) {
            if (i > 0)
                out += ',';
            out += Text(list, i);
        }
        return out;
    }
    // Adds the texts one by one, so with sorted set the list may end up in another order than the
    // arguments: "d", "b" gives b,d.
    List Filled(std::initializer_list<const char*> texts, int sorted = 0) {
        List list(&handler, sorted);
        for (const char* t : texts) {
            // This Item dies at the end of each turn, so the list has to keep a copy of its own
            // and not the pointer.
            Item item{t};
            list.Add(&item);
        }
        return list;
    }

    // A member, not a local of the test, so that it outlives the lists in the test body, which are
    // built with its address.
    ItemHandler handler;
};

TEST_F(ObjListTest, CopiesShareUntilEitherSideWrites) {
    struct Edit {
        const char* name;
        // A plain function pointer, so only lambdas without captures fit in the table.
        void (*apply)(List&);
        const char* expected;
    };
    // Static, because a lambda can name it without a capture and so still converts to the function
    // pointer in Edit.
    static Item z{"z"};
    const Edit edits[] = {
        {"Set", [](List& l) { l.Set(1, &z); }, "a,z,c,d"},
        {"Add", [](List& l) { l.Add(&z); }, "a,b,c,d,z"},
        {"Insert", [](List& l) { l.Insert(0, &z); }, "z,a,b,c,d"},
        {"Delete", [](List& l) { l.Delete(1, 2); }, "a,d"},
        {"Move", [](List& l) { l.Move(0, 99); }, "b,c,d,a"},
        {"Exchange", [](List& l) { l.Exchange(0, 3); }, "d,b,c,a"},
        {"Pack",
         [](List& l) {
             // Leaves a,b,<null>,d, and Pack then closes the gap.
             l.Set(2, nullptr);
             l.Pack();
         },
         "a,b,d"},
        {"GetSafeItem", [](List& l) { static_cast<Item*>(l.GetSafeItem(2))->text = std::string(1, 'w'); }, "a,b,w,d"},
    };
    for (const Edit& e : edits) {
        List original = Filled({"a", "b", "c", "d"});
        List copy(original);
        // Equal addresses prove that the copy shares its elements before the edit. Without this
        // check a list that copied everything at once would pass as well.
        EXPECT_EQ(copy.GetItem(0), original.GetItem(0)) << e.name;
        e.apply(copy);
        EXPECT_EQ(Texts(copy), e.expected) << e.name;
        EXPECT_EQ(Texts(original), "a,b,c,d") << e.name;
    }
}

TEST_F(ObjListTest, SetGrowsOnlyWhenAsked) {
    List list(&handler);
    Item v{"v"};
    // Index 5 lies outside the empty list. Without growth the call fails and leaves the count at
    // 0; with growth the entries 0 to 4 are filled with nulls and the count becomes 6.
    EXPECT_EQ(list.Set(5, &v, ZE_LIST_NO_GROW), -1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Set(5, &v, ZE_LIST_GROW), 0);
    EXPECT_EQ(Texts(list), "<null>,<null>,<null>,<null>,<null>,v");
    EXPECT_EQ(list.Set(-1, &v, ZE_LIST_GROW), -1);
    EXPECT_EQ(list.Set(0, nullptr), 0);
    // Setting null drops the element but keeps the entry. GetItem answers nullptr both for that
    // entry and for index 6, which is past the end, so the caller can't tell the two apart.
    EXPECT_EQ(list.Set(5, nullptr), 0);
    EXPECT_EQ(list.GetItem(5), nullptr);
    EXPECT_EQ(list.GetItem(6), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);

    // Assigning to an element held only here writes in place.
    List single = Filled({"a"});
    // The address is the evidence here: a new element in place of the old one would show the same
    // text at another address.
    void* before = single.GetItem(0);
    single.Set(0, &v);
    EXPECT_EQ(single.GetItem(0), before);
    EXPECT_EQ(Text(single, 0), "v");
}

TEST_F(ObjListTest, SortedListInsertsInOrderAndOverwritesEquals) {
    List list = Filled({"d", "b"}, 1);
    EXPECT_EQ(Texts(list), "b,d");
    Item c{"c"}, d{"d"}, a{"a"}, e{"e"};
    EXPECT_EQ(list.Add(&c), 1);
    void* dElement = list.GetItem(2);
    // An equal element is already at index 2 of b,c,d, so Add returns that index and the count
    // does not rise.
    EXPECT_EQ(list.Add(&d), 2);
    EXPECT_EQ(list.GetItem(2), dElement);  // overwritten, not inserted
    EXPECT_EQ(list.Insert(0, &a), 0);      // the index is ignored
    EXPECT_EQ(list.Count(), 4);
    // SearchItem gives the place where the key belongs, even if that is one past the last element;
    // FindItem gives -1 for a key that isn't there.
    EXPECT_EQ(list.SearchItem(&e), 4);
    EXPECT_EQ(list.FindItem(&c), 2);
    EXPECT_EQ(list.FindItem(&e), -1);
    // Writing by position could break the order, so a sorted list refuses it. It refuses a null
    // entry too.
    EXPECT_EQ(list.Set(0, &e), -1);
    EXPECT_EQ(list.Add(nullptr), -1);
    // Exchange and Move report success yet leave the order as it was, so their result does not
    // tell whether something moved.
    EXPECT_EQ(list.Exchange(0, 1), 0);
    EXPECT_EQ(list.Move(0, 2), 0);
    EXPECT_EQ(Texts(list), "a,b,c,d");
}

TEST_F(ObjListTest, SortedSearchAcrossSizes) {
    // Every key between and around the elements lands at the right place.
    for (int n = 1; n < 12; ++n) {
        // The elements take every second letter from b on, which leaves a gap on both sides of
        // each one. For n = 3 they are b, d and f.
        List list(&handler, 1);
        for (int i = 0; i < n; ++i) {
            Item item{std::string(1, static_cast<char>('b' + 2 * i))};
            list.Add(&item);
        }
        // Odd k hits element k / 2, and even k falls in the gap before it. With b, d and f, key e
        // (k = 4) belongs at 2, key f (k = 5) is found at 2, and key h (k = 7) belongs at 3, past
        // the end.
        for (int k = 0; k <= 2 * n + 1; ++k) {
            Item key{std::string(1, static_cast<char>('a' + k))};
            EXPECT_EQ(list.SearchItem(&key), k / 2) << n << " " << key.text;
            // The test k / 2 < n is needed for the last key, k = 2n + 1, which is odd but lies
            // beyond the last element.
            EXPECT_EQ(list.FindItem(&key), k % 2 && k / 2 < n ? k / 2 : -1) << n << " " << key.text;
        }
    }
    List unsorted = Filled({"x"});
    Item x{"x"};
    EXPECT_EQ(List(&handler, 1).SearchItem(&x), -1);  // no array yet
    // SearchItem works on sorted lists only, whereas FindItem also finds elements in an unsorted
    // one.
    EXPECT_EQ(unsorted.SearchItem(&x), -1);
    EXPECT_EQ(unsorted.FindItem(&x), 0);
    EXPECT_EQ(unsorted.FindItem(nullptr), -1);
}

TEST_F(ObjListTest, NullValuesDeleteAndMove) {
    List list(&handler);
    // An unsorted list takes null as an ordinary entry, and it counts.
    EXPECT_EQ(list.Add(nullptr), 0);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();

    list = Filled({"a", "b", "c", "d", "e"});
    // With five elements index 5 is already outside and fails. A count of 0 succeeds and changes
    // nothing, and a count of 100 is cut at the end of the list, so deleting from 2 leaves a,b.
    EXPECT_EQ(list.Delete(5, 1), -1);
    EXPECT_EQ(list.Delete(1, 0), 0);
    EXPECT_EQ(list.Delete(2, 100), 0);
    EXPECT_EQ(Texts(list), "a,b");

    list = Filled({"a", "b", "c", "d"});
    // The target is clamped into the list, 99 to 3 and -5 to 0, but the source index is not:
    // moving from 4 fails.
    EXPECT_EQ(list.Move(0, 99), 0);
    EXPECT_EQ(Texts(list), "b,c,d,a");
    EXPECT_EQ(list.Move(3, -5), 0);
    EXPECT_EQ(Texts(list), "a,b,c,d");
    EXPECT_EQ(list.Move(4, 0), -1);
    EXPECT_EQ(list.Exchange(0, 4), -1);
    // An index past the end is clamped to the count, and the result is the place really used. A
    // negative index is refused.
    EXPECT_EQ(list.Insert(10, nullptr), 4);
    EXPECT_EQ(list.Insert(-1, nullptr), -1);

    list = Filled({"a", "b", "c", "d", "e"});
    list.Set(1, nullptr);
    list.Set(3, nullptr);
    list.Pack();
    EXPECT_EQ(Texts(list), "a,c,e");
}

TEST_F(ObjListTest, SubListsAndAppending) {
    List list = Filled({"a", "b", "c"});
    List dst(&handler);
    EXPECT_EQ(list.GetSubList(dst, 0, list.Count()), 3);
    EXPECT_EQ(dst.GetItem(0), list.GetItem(0));
    // The result replaces what dst held before: three entries become two, and a start past the end
    // leaves dst empty.
    EXPECT_EQ(list.GetSubList(dst, 1, 2), 2);
    EXPECT_EQ(dst.GetItem(0), list.GetItem(1));  // shared element
    EXPECT_EQ(list.GetSubList(dst, 5, 2), 0);
    EXPECT_EQ(dst.Count(), 0);
    // Source and target are the same list here, so the wanted entry must survive the clearing of
    // the target.
    EXPECT_EQ(list.GetSubList(list, 1, 1), 1);  // into itself
    EXPECT_EQ(Texts(list), "b");

    List left = Filled({"x", "y"});
    left.Set(1, nullptr);
    List right = Filled({"p", "q"});
    right.AppendList(left);
    // Null entries are appended along with the elements, and the elements are shared, not copied.
    EXPECT_EQ(Texts(right), "p,q,x,<null>");
    EXPECT_EQ(right.GetItem(2), left.GetItem(0));

    List self = Filled({"s"});
    // Appending a list to itself changes nothing; it does not double the entries.
    self.AppendList(self);
    EXPECT_EQ(Texts(self), "s");

    List sorted(&handler, 1);
    // The entries can't be taken over as they stand: they must be put in order and the second c
    // must fall away.
    sorted.AppendList(Filled({"m", "c", "c"}));  // unsorted into an empty sorted list
    EXPECT_EQ(Texts(sorted), "c,m");
    sorted.AppendList(Filled({"a", "m"}));
    EXPECT_EQ(Texts(sorted), "a,c,m");
    List empty(&handler);
    empty.AppendList(right);
    EXPECT_EQ(Texts(empty), "p,q,x,<null>");
}

TEST_F(ObjListTest, GetSafeItemCreatesAndUnshares) {
    List list(&handler);
    EXPECT_EQ(list.GetSafeItem(2, ZE_LIST_NO_GROW), nullptr);
    // Growth makes three entries, but GetSafeItem must also build an element at index 2, since it
    // returns something the caller can write to.
    auto* item = static_cast<Item*>(list.GetSafeItem(2, ZE_LIST_GROW));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, "");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetSafeItem(-1, ZE_LIST_GROW), nullptr);

    List other(&handler);
    other.SetLink(0, list.GetItem(2), 1);  // the element is now shared
    // The caller may write through the returned pointer, so a shared element has to be replaced by
    // a private copy first. The empty text in other shows that it kept the old one.
    auto* mine = static_cast<Item*>(list.GetSafeItem(2));
    EXPECT_NE(mine, other.GetItem(0));
    mine->text = "mine";
    EXPECT_EQ(Text(other, 0), "");
    EXPECT_EQ(list.AllocItems(6), 6);
    // A smaller request does not shrink the list; the answer is still 6.
    EXPECT_EQ(list.AllocItems(2), 6);
}

TEST_F(ObjListTest, LinksShareElementsAndFreeThemOnce) {
    List a = Filled({"one"});
    {
        // The inner scope destroys b before live is checked again below.
        List b(&handler);
        EXPECT_EQ(b.AddLink(a.GetItem(0)), 0);
        EXPECT_EQ(b.InsertLink(0, a.GetItem(0)), 0);
        EXPECT_EQ(b.SetLink(1, a.GetItem(0)), 0);  // already held: unchanged
        EXPECT_EQ(b.GetItem(0), a.GetItem(0));
        a.Clear();
        // Both entries of b hold the one element of a, so it outlives a.Clear() and is still
        // counted once.
        EXPECT_EQ(handler.live, 1);
    }
    EXPECT_EQ(handler.live, 0);

    List sorted(&handler, 1);
    List source = Filled({"k"});
    EXPECT_EQ(sorted.AddLink(source.GetItem(0)), 0);
    // The sorted list already holds an equal element, so the second link gives index 0 again and
    // adds no entry.
    EXPECT_EQ(sorted.AddLink(source.GetItem(0)), 0);
    EXPECT_EQ(sorted.Count(), 1);
}

// Releasing a long list gives the slots of its elements back in batches:
// every element that no other list holds is freed once and its slot can be
// taken again, while the linked ones stay where they are.
TEST_F(ObjListTest, ReleasingALongListReturnsTheSlotsOfItsOwnElements) {
    constexpr int kItems = 150;  // more than one batch
    std::vector<void*> kept;
    List keptList(&handler);
    {
        List list(&handler);
        for (int i = 0; i < kItems; ++i) {
            Item item{std::to_string(i)};
            list.Add(&item);
        }
        // Index 7 is not a multiple of 3, so this entry is not among the linked ones. Its element
        // is freed here, before the rest of the list.
        list.Set(7, nullptr);  // a null entry among them
        for (int i = 0; i < kItems; i += 3) {
            keptList.AddLink(list.GetItem(i));
            // FromObject turns the element pointer into the address of its slot, so that it can be
            // compared with what TakeSlots returns.
            kept.push_back(Ze_ObjBufData::FromObject(list.GetItem(i)));
        }
    }
    // The linked elements are 0, 3, 6 up to 147, that is 50 of 150; entry 49 is therefore "147".
    EXPECT_EQ(handler.live, kItems / 3);
    EXPECT_EQ(Text(keptList, 49), "147");

    Ze_ObjBufPool* pool = handler.GetPool();
    const int freed = kItems - kItems / 3;
    std::vector<void*> taken(freed);
    // Asks for as many slots as were freed, 100. None of them may be one that keptList still uses,
    // or two elements would share memory.
    ASSERT_EQ(pool->TakeSlots(taken.data(), freed), freed);
    for (void* slot : taken)
        EXPECT_EQ(std::count(kept.begin(), kept.end(), slot), 0);
    pool->GiveSlots(taken.data(), freed);
}

TEST_F(ObjListTest, GrowsThroughTheSizeClasses) {
    List list(&handler);
    for (int i = 0; i < 2000; ++i) {
        Item item{std::to_string(i)};
        ASSERT_EQ(list.Add(&item), i);
    }
    EXPECT_EQ(Text(list, 1999), "1999");
    List copy(list);
    // Dropping the first 1000 entries of the copy brings "1000" to its front, while the list it
    // was taken from keeps all 2000.
    copy.Delete(0, 1000);
    EXPECT_EQ(Text(copy, 0), "1000");
    EXPECT_EQ(list.Count(), 2000);
}

// Up to the largest size class an array holds exactly its class; beyond it
// the array grows ahead of the count, and every entry, every copy taken on
// the way and the null entries of a grown tail stay right.
TEST_F(ObjListTest, LargeArraysGrowAheadAndKeepEveryEntry) {
    // The array holds pointers, and the pool counts in bytes, so sizes are converted by this
    // factor in both directions.
    const int entry = static_cast<int>(sizeof(void*));
    const int largestClassEntries = Ze_BufferPool::kLargestClassSize / entry;
    List list(&handler);
    std::vector<List> copies;
    for (int i = 0; i < 5000; ++i) {
        Item item{std::to_string(i)};
        ASSERT_EQ(list.Add(&item), i);
        const int count = i + 1;
        if (count <= largestClassEntries) {
            ASSERT_EQ(list.GetAllocLength(), Ze_BufferPool::GetBufferGroup(count * entry) / entry) << count;
        } else {
            ASSERT_GE(list.GetAllocLength(), count);
        }
        // Takes copies right at the limit, one past it and well beyond. Each copy shares the array
        // at that moment, so the next Add must not write into what the copy sees.
        if (count == largestClassEntries || count == largestClassEntries + 1 || count == 3000)
            copies.push_back(list);
    }
    Item middle{"middle"};
    ASSERT_EQ(list.Insert(2500, &middle), 2500);
    Item far{"far"};
    ASSERT_EQ(list.Set(6000, &far, ZE_LIST_GROW), 0);
    ASSERT_EQ(list.Count(), 6001);
    for (int i = 0; i < 6001; ++i) {
        // The insertion moves everything from 2500 on up by one: index 2501 holds "2500" and index
        // 5000 holds "4999". The entries 5001 to 5999 come from the growth to 6001 and are null.
        const std::string expected = i < 2500    ? std::to_string(i)
                                     : i == 2500 ? "middle"
                                     : i <= 5000 ? std::to_string(i - 1)
                                     : i == 6000 ? "far"
                                                 : "<null>";
        ASSERT_EQ(Text(list, i), expected) << i;
    }
    // In the order in which the copies were taken, which needs largestClassEntries + 1 to be below
    // 3000.
    const int copyCounts[] = {largestClassEntries, largestClassEntries + 1, 3000};
    for (std::size_t c = 0; c < copies.size(); ++c) {
        ASSERT_EQ(copies[c].Count(), copyCounts[c]);
        EXPECT_EQ(Text(copies[c], copyCounts[c] - 1), std::to_string(copyCounts[c] - 1));
    }
}

TEST(ObjListNoHandler, HoldsNothing) {
    List list;
    int value = 1;
    EXPECT_EQ(list.FindItem(&value), -1);
    // Without a handler no element can be built, so even a call that may grow fails, and it must
    // not leave an empty entry behind.
    EXPECT_EQ(list.GetSafeItem(0, ZE_LIST_GROW), nullptr);
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
