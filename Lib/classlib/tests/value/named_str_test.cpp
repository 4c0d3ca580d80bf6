// Named strings and code strings: comparisons, lookups, replacing, and the
// differences between lists.
#include "ze_namedstr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Checks two kinds of list, one keyed by a string id and one by an integer code, each either
// sorted or unsorted. The flag decides what a repeated key does: a sorted list overwrites the
// entry, while an unsorted one appends a second unless told to replace. ListOf builds id lists
// from plain pairs, and the PairsOf overloads turn a list back into pairs in its own order, so one
// comparison checks content and position together.
std::u16string Wide(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s);
}

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

Pairs PairsOf(const Ze_NamedStrList& list) {
    Pairs out;
    for (int i = 0; i < list.Count(); ++i)
        out.emplace_back(Wide(list.Id(i)), Wide(list.Str(i)));
    return out;
}

// Pairs are added with ZE_NAMEDSTR_KEEP, so repeated ids stay in an unsorted list, while in a
// sorted one the last of them wins.
Ze_NamedStrList ListOf(const Pairs& pairs, int sorted = 0) {
    Ze_NamedStrList list(sorted);
    for (const auto& [id, value] : pairs)
        list.AddStr(Ze_WString(id.c_str()), Ze_WString(value.c_str()), ZE_NAMEDSTR_KEEP);
    return list;
}

TEST(NamedStr, PairComparisons) {
    const Ze_NamedStr a(u"Id", u"v");
    // Between pairs, == answers like Compare, with 0 for equal, so it must not be used as a truth
    // value.
    EXPECT_EQ(a == Ze_NamedStr(u"Id", u"v"), 0);
    EXPECT_NE(a.Compare(Ze_NamedStr(u"id", u"v")), 0);  // ids compare case-sensitively here
    EXPECT_LT(a.Compare(Ze_NamedStr(u"Id", u"w")), 0);
    EXPECT_GT(a.Compare(nullptr), 0);
    EXPECT_EQ(a == u"Id", 0);
    EXPECT_NE(a == u"ID", 0);
    // CompareId ignores case, unlike == with an id just above, which tells Id from ID.
    EXPECT_EQ(a.CompareId(u"iD"), 0);
    EXPECT_EQ(a.CompareStr(u"v"), 0);
    EXPECT_NE(a.CompareStr(u"V"), 0);
}

TEST(NamedStrList, FindIdIgnoresCase) {
    // Both kinds of list must find an id whatever its case; in the sorted one this also requires
    // the order to ignore case.
    for (int sorted : {0, 1}) {
        SCOPED_TRACE(sorted);
        const Ze_NamedStrList list = ListOf({{u"zeta", u"1"}, {u"Name", u"2"}, {u"alpha", u"3"}}, sorted);
        EXPECT_GE(list.FindId(u"NAME"), 0);
        EXPECT_EQ(list.FindId(u"name"), list.FindId(u"Name"));
        EXPECT_EQ(Wide(list.Str(u"ALPHA")), u"3");
        EXPECT_EQ(list.FindId(u"missing"), -1);
        EXPECT_EQ(list.FindId(nullptr), -1);
    }
}

TEST(NamedStrList, SortedListKeepsIdsInOrder) {
    const Ze_NamedStrList list = ListOf({{u"b", u"1"}, {u"C", u"2"}, {u"a", u"3"}}, 1);
    // Ordering by character code would put C before a and b.
    EXPECT_EQ(PairsOf(list), (Pairs{{u"a", u"3"}, {u"b", u"1"}, {u"C", u"2"}}));
}

TEST(NamedStrList, AddStrWithAndWithoutReplace) {
    Ze_NamedStrList unsorted;
    EXPECT_EQ(unsorted.AddStr(u"a", u"1", ZE_NAMEDSTR_KEEP), 0);
    EXPECT_EQ(unsorted.AddStr(u"A", u"2", ZE_NAMEDSTR_KEEP), 1);
    EXPECT_EQ(PairsOf(unsorted), (Pairs{{u"a", u"1"}, {u"A", u"2"}}));

    Ze_NamedStrList sorted(1);
    EXPECT_EQ(sorted.AddStr(u"a", u"1", ZE_NAMEDSTR_KEEP), 0);
    // In a sorted list even KEEP overwrites an id that differs only in case, and the new spelling
    // comes with it: the entry becomes A. The answer is the index of the entry, here 0 again.
    EXPECT_EQ(sorted.AddStr(u"A", u"2", ZE_NAMEDSTR_KEEP), 0);
    EXPECT_EQ(PairsOf(sorted), (Pairs{{u"A", u"2"}}));

    for (int flag : {0, 1}) {
        Ze_NamedStrList list(flag);
        EXPECT_EQ(list.AddStr(u"a", u"1", ZE_NAMEDSTR_REPLACE), 0);
        // REPLACE changes the value but keeps the spelling of the id already there, so a remains,
        // in both kinds of list.
        EXPECT_EQ(list.AddStr(u"A", u"2", ZE_NAMEDSTR_REPLACE), 0);
        EXPECT_EQ(PairsOf(list), (Pairs{{u"a", u"2"}}));
        // An entry needs an id; an empty one is refused with -1 and the count stays as it was.
        EXPECT_EQ(list.AddStr(Ze_WString(), u"x", ZE_NAMEDSTR_REPLACE), -1);
        EXPECT_EQ(list.AddStr(u"n", 42, ZE_NAMEDSTR_KEEP), 1);
        EXPECT_EQ(Wide(list.Str(u"n")), u"42");
        EXPECT_EQ(list.Count(), 2);
    }
}

TEST(NamedStrList, ReplaceLeavesSharedCopiesAlone) {
    Ze_NamedStrList list = ListOf({{u"a", u"1"}});
    const Ze_NamedStrList copy(list);
    // The copy was taken before this call and must keep its old value, so replacing may not write
    // through to a pair that both lists hold.
    list.AddStr(u"a", u"2", ZE_NAMEDSTR_REPLACE);
    EXPECT_EQ(Wide(list.Str(0)), u"2");
    EXPECT_EQ(Wide(copy.Str(0)), u"1");
}

TEST(NamedStrList, AddPairWithExistingId) {
    for (int sorted : {0, 1}) {
        SCOPED_TRACE(sorted);
        Ze_NamedStrList list = ListOf({{u"k", u"old"}, {u"m", u"x"}}, sorted);
        const int at = list.FindId(u"k");
        // With 0 as the second argument an existing id wins: nothing changes, and the answer is
        // the index of the entry already there.
        EXPECT_EQ(list.Add(Ze_NamedStr(u"K", u"new"), 0), at);
        EXPECT_EQ(Wide(list.Id(at)), u"k");
        EXPECT_EQ(Wide(list.Str(at)), u"old");
        // With 1 the whole pair is taken, so the id becomes K. AddStr with ZE_NAMEDSTR_REPLACE
        // would have kept k.
        EXPECT_EQ(list.Add(Ze_NamedStr(u"K", u"new"), 1), at);
        EXPECT_EQ(Wide(list.Id(at)), u"K");
        EXPECT_EQ(Wide(list.Str(at)), u"new");
        EXPECT_EQ(list.Add(Ze_NamedStr(), 1), -1);
        EXPECT_EQ(list.Count(), 2);
    }
}

TEST(NamedStrList, DeleteAndAccessorsOutsideTheList) {
    Ze_NamedStrList list = ListOf({{u"a", u"1"}, {u"b", u"2"}});
    EXPECT_EQ(Wide(list.Str(5)), u"");
    EXPECT_EQ(Wide(list.Id(-1)), u"");
    // GetItemNN answers an empty pair where GetItem answers null, so its result can be used
    // without a check.
    EXPECT_TRUE(list.GetItemNN(5).Id().IsEmpty());
    EXPECT_TRUE(list.GetItemNN(u"zz").Str().IsEmpty());
    EXPECT_EQ(list.GetItem(5), nullptr);
    EXPECT_EQ(list.GetItem(u"zz"), nullptr);
    EXPECT_EQ(list.GetSafeItem(2), nullptr);
    EXPECT_EQ(list.DelStr(u""), -1);
    EXPECT_EQ(list.DelStr(nullptr), -1);
    EXPECT_EQ(list.DelStr(u"zz"), -1);
    EXPECT_EQ(list.DelStr(u"A"), 0);
    EXPECT_EQ(PairsOf(list), (Pairs{{u"b", u"2"}}));
}

TEST(NamedStrList, AssignAndAppend) {
    Ze_NamedStrList sorted = ListOf({{u"b", u"1"}}, 1);
    Ze_NamedStrList target;
    EXPECT_EQ(target.Assign(&sorted), 1);
    target.AddStr(u"a", u"2", ZE_NAMEDSTR_KEEP);  // the sorted flag came along
    EXPECT_EQ(PairsOf(target), (Pairs{{u"a", u"2"}, {u"b", u"1"}}));
    // A null source leaves the list as it is and answers its count; it does not empty the list.
    EXPECT_EQ(target.Assign(nullptr), 2);

    Ze_NamedStrList unsorted = ListOf({{u"z", u"1"}});
    EXPECT_EQ(unsorted.Append(&target), 3);
    // An unsorted target takes the second z as a new entry, whereas the sorted target further down
    // has its b overwritten by B.
    unsorted += ListOf({{u"z", u"again"}});
    EXPECT_EQ(PairsOf(unsorted), (Pairs{{u"z", u"1"}, {u"a", u"2"}, {u"b", u"1"}, {u"z", u"again"}}));

    target += ListOf({{u"B", u"over"}});
    EXPECT_EQ(PairsOf(target), (Pairs{{u"a", u"2"}, {u"B", u"over"}}));
}

TEST(NamedStrList, CompareIgnoresOrder) {
    struct Case {
        Pairs a;
        Pairs b;
        int expected;  // sign
    };
    const Case cases[] = {
        {{{u"a", u"1"}, {u"b", u"2"}}, {{u"b", u"2"}, {u"a", u"1"}}, 0},
        {{{u"a", u"1"}}, {{u"A", u"1"}}, 0},
        {{{u"a", u"1"}}, {{u"a", u"x"}}, 1},  // "x" against "1"
        {{{u"a", u"1"}}, {{u"b", u"1"}}, -1},
        {{{u"a", u"1"}}, {{u"a", u"1"}, {u"b", u"2"}}, -1},
        {{{u"a", u"1"}, {u"b", u"2"}}, {{u"a", u"1"}}, 1},
        {{}, {}, 0},
    };
    for (const auto& c : cases) {
        const int order = ListOf(c.a).Compare(ListOf(c.b));
        // Only the sign is compared, since the size of the answer is not fixed. A list that lacks
        // a pair of the other sorts below it, and for equal ids the value of the right list is
        // held against that of the left.
        EXPECT_EQ((order > 0) - (order < 0), c.expected);
    }
    const Ze_NamedStrList list = ListOf({{u"a", u"1"}});
    const Ze_NamedStrList shared(list);
    EXPECT_EQ(list == shared, 0);
}

TEST(NamedStrList, AppendDiffListTakesWhatChanged) {
    const Ze_NamedStrList base = ListOf({{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}});
    const Ze_NamedStrList changed = ListOf({{u"a", u"1"}, {u"B", u"two"}, {u"d", u"4"}, {u"C", u"3"}});
    Ze_NamedStrList diff;
    // Only what is new or has another value is taken. C against c counts as unchanged, since ids
    // match without regard to case and both values are 3.
    EXPECT_EQ(diff.AppendDiffList(base, changed), 2);
    EXPECT_EQ(PairsOf(diff), (Pairs{{u"B", u"two"}, {u"d", u"4"}}));

    // Writing into the list that is being read.
    Ze_NamedStrList self = ListOf({{u"x", u"1"}});
    // The list grows while it is being read, so the entry just added must not be read again. The
    // answer 1 is the number of entries taken, not the new count of 2.
    EXPECT_EQ(self.AppendDiffList(Ze_NamedStrList(), self), 1);
    EXPECT_EQ(self.Count(), 2);
}

// ---- code strings

using CodePairs = std::vector<std::pair<int, std::u16string>>;

CodePairs PairsOf(const Ze_CodeStrList& list) {
    CodePairs out;
    for (int i = 0; i < list.Count(); ++i)
        out.emplace_back(list.Code(i), Wide(list.Str(i)));
    return out;
}

TEST(CodeStr, Comparisons) {
    const Ze_CodeStr a(7, u"x");
    // The answer is the difference of the codes, 7 - 3; the text counts only when the codes are
    // equal.
    EXPECT_EQ(a.Compare(Ze_CodeStr(3, u"x")), 4);
    EXPECT_EQ(a == Ze_CodeStr(7, u"x"), 0);
    EXPECT_LT(a.Compare(Ze_CodeStr(7, u"y")), 0);
    // Distant codes keep their order.
    EXPECT_GT(Ze_CodeStr(0x7FFFFFFF, u"").Compare(Ze_CodeStr(-2, u"")), 0);
    EXPECT_LT(Ze_CodeStr(-2, u"").Compare(Ze_CodeStr(0x7FFFFFFF, u"")), 0);
    // With a bare code == is a truth value, 1 for a match, while with another Ze_CodeStr 0 means
    // equal. CompareCode likewise answers 0 for the differing code 8.
    EXPECT_EQ(a == 7, 1);
    EXPECT_EQ(a.CompareCode(8), 0);
    EXPECT_EQ(a.CompareStr(u"x"), 0);
}

TEST(CodeStrList, SortedByCodeWithOverwrite) {
    Ze_CodeStrList list;
    list.AddStr(7, u"x");
    list.AddStr(3, u"y");
    // Lists of codes are sorted by default, so the second 7 overwrites the first instead of adding
    // an entry.
    list.AddStr(7, u"z");
    list.AddStr(-0x7FFFFFFF, Ze_WString(u"min"));
    EXPECT_EQ(PairsOf(list), (CodePairs{{-0x7FFFFFFF, u"min"}, {3, u"y"}, {7, u"z"}}));
    EXPECT_EQ(list.FindCode(7), 2);
    EXPECT_EQ(Wide(list.StrByCode(4)), u"");
    // An index outside the list answers 0, which could also be a real code, so check it against
    // Count first.
    EXPECT_EQ(list.Code(9), 0);
    // The answer is the index the entry had: 3 stood second, after the lowest code. Once it is
    // gone the same call gives -1.
    EXPECT_EQ(list.DelStr(3), 1);
    EXPECT_EQ(list.DelStr(3), -1);

    Ze_CodeStrList unsorted(0);
    unsorted.AddStr(7, u"x");
    unsorted.AddStr(7, u"z");
    EXPECT_EQ(PairsOf(unsorted), (CodePairs{{7, u"x"}, {7, u"z"}}));
}

TEST(CodeStrList, CompareAndDiff) {
    Ze_CodeStrList a;
    a.AddStr(1, u"one");
    a.AddStr(2, u"two");
    Ze_CodeStrList b(0);
    b.AddStr(2, u"two");
    b.AddStr(1, u"one");
    // One list is sorted and the other is not, yet they are equal, because entries are matched by
    // code and not by position.
    EXPECT_EQ(a.Compare(b), 0);
    b.AddStr(3, u"three");
    EXPECT_EQ(a.Compare(b), -1);

    Ze_CodeStrList diff;
    EXPECT_EQ(diff.AppendDiffList(a, b), 1);
    EXPECT_EQ(PairsOf(diff), (CodePairs{{3, u"three"}}));
}

}  // namespace
