// Argument lists, the exchange list and the proxy handler.
#include <gtest/gtest.h>

#include "http_text.h"
#include "ze_httpargs.h"
#include "ze_httpsetlist.h"

namespace {

// Checks the argument list, the exchange list, the exchange hash and the proxy handler through
// their public calls. The tests build their own objects and share no state. Within a test the
// order of calls matters, because later counts and indexes depend on the entries added before.
TEST(HttpArgsList, LookUpsIgnoreCaseAndUnknownIdsAppend) {
    Ze_HttpArgsList list;
    EXPECT_EQ(list.AddArg(u"Key", u"first"), 0);
    EXPECT_EQ(list.AddArg(u"KEY", u"second"), 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(Text(list.GetRef(u"key")), "second");

    // Setting one field of an unknown id appends an entry whose other fields keep their defaults:
    // send use 1 and an empty ref.
    list.SetPreUse(u"flagged", 0);
    EXPECT_EQ(list.GetPreUse(u"flagged"), 0);
    EXPECT_EQ(list.GetSendUse(u"flagged"), 1);
    EXPECT_TRUE(list.GetRef(u"flagged").IsEmpty());

    list.SetSendExpr(u"expr", u"a+b");
    EXPECT_EQ(Text(list.GetSendExpr(u"expr")), "a+b");
    EXPECT_TRUE(list.GetPreExpr(u"expr").IsEmpty());

    // These are the two indexes just outside the list. operator[] answers them with an item of
    // default values, use flags 1, while GetPreUse by index gives 0, so the two ways of reading
    // differ for a missing entry.
    for (int index : {-1, list.Count()}) {
        EXPECT_TRUE(list[index].GetId().IsEmpty());
        EXPECT_EQ(list[index].GetPreUse(), 1);
        EXPECT_EQ(list[index].GetSendUse(), 1);
        EXPECT_EQ(list.GetPreUse(index), 0);
        EXPECT_EQ(list.Delete(index), -1);
    }
    EXPECT_EQ(list.Delete(u"EXPR"), 2);
    EXPECT_EQ(list.Count(), 2);
}

TEST(HttpArgsList, CopiesDoNotSeeWritesAndAppendMerges) {
    Ze_HttpArgsList list;
    list.AddArg(u"a", u"pre", u"send", u"ref", 0, 0);
    const Ze_HttpArgsList copy = list;
    // The write comes after the copy was made, so it must reach the list's own item and leave the
    // copy at "ref".
    list.GetSafeItems(0)->SetRef(u"changed");
    EXPECT_EQ(Text(copy.GetRef(0)), "ref");
    EXPECT_EQ(Text(list.GetRef(0)), "changed");

    Ze_HttpArgsList other;
    other.AddArg(u"A", u"p2", u"s2", u"r2", 1, 0);
    other.AddArg(u"b", u"x");
    // "A" matches "a" and overwrites its fields, "b" is new, so two entries remain. Appending the
    // list to itself finds each id already there and stays at two.
    EXPECT_EQ(list.Append(other), 2);
    EXPECT_EQ(Text(list.GetPreExpr(u"a")), "p2");
    EXPECT_EQ(list.GetPreUse(0), 1);
    EXPECT_EQ(list.Append(list), 2);
}

TEST(HttpSetList, FindsByIdAndFullUrl) {
    Ze_HttpSetList list;
    Ze_HttpSet first;
    first.SetID(u"one");
    first.Request().ParseUrl(u"http://h/p?a=1&b=2");
    Ze_HttpSet second;
    second.SetID(u"two");
    second.Request().ParseUrl(u"http://h/p?b=2&a=1");
    list.Add(&first);
    list.Add(&second);
    EXPECT_EQ(list.FindID(u"TWO"), 1);
    // Scheme and host match in any case, but the arguments must be present and in the same order:
    // a=1&b=2 at index 0 is not a match for b=2&a=1.
    EXPECT_EQ(list.FindUrl(u"HTTP://H/p?b=2&a=1"), 1);
    EXPECT_EQ(list.FindUrl(u"http://h/p"), -1);
    // Exchanges of this library never change their connection identity.
    EXPECT_EQ(list.FindItem(0xFFFFFFFFu, 80, 0, ~0u), -1);
    EXPECT_EQ(Text(list.GetItem(0)->GetID()), "one");
    EXPECT_EQ(list.GetItem(2), nullptr);
}

TEST(ProxyHandler, NeverAsksForAProxyAndIsNotKept) {
    Ze_ProxyHandler handler;
    Ze_WString out;
    EXPECT_EQ(handler.GetProxyInfo(u"http://h/", out), 0);
    EXPECT_EQ(handler.IsUseProxy(), 0);
    Ze_HttpSet set;
    set.SetProxyHandler(&handler);
    EXPECT_EQ(set.GetProxyHandler(), nullptr);
}

TEST(HttpSet, HashFollowsHostPathAndNames) {
    Ze_HttpSet set;
    set.Request().SetDefault();
    set.Request().ParseUrl(u"http://h/p?a=1");
    const std::string hash = Text(set.GetHash(1));
    EXPECT_EQ(hash.size(), 20u);
    // Replacing the value of "a" keeps the hash, since only argument names enter it; the added
    // name "b" changes it even with an empty value.
    set.Request().ClearArg();
    set.Request().AddArg(u"a", u"other value");
    EXPECT_EQ(Text(set.GetHash(1)), hash);
    set.Request().AddArg(u"b", u"");
    EXPECT_NE(Text(set.GetHash(1)), hash);
    EXPECT_EQ(set.SetHash(nullptr), 0);
}

}  // namespace
