// The string lists and their tokenizer Parse, driven by a table of texts
// and flag sets.
#include "ze_strlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ze_codepage.h"

namespace {

// A null text becomes an empty string, because a std::u16string can't be built from a null
// pointer. Null and empty entries therefore compare as equal here.
std::vector<std::u16string> Items(const Ze_WStrList& list) {
    std::vector<std::u16string> out;
    for (int i = 0; i < list.Count(); ++i) {
        const char16_t* text = list[i];
        out.emplace_back(text != nullptr ? text : u"");
    }
    return out;
}

std::vector<std::string> Items(const Ze_AStrList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) {
        const char* text = list[i];
        out.emplace_back(text != nullptr ? text : "");
    }
    return out;
}

// The fields stand in the order in which Parse takes its arguments, so the bare numbers in the
// table read like a call.
struct Flags {
    char escape;
    int merge, quotes, stripQuotes, dropDelim, brackets;
};

// One text with its delimiters and the items it must give. With "a,b,,c" split at commas, the
// plain flags give an empty third item, merge drops it, and without dropDelim each delimiter stays
// at the front of the next item.
struct ParseCase {
    const char* text;
    const char* delims;
    Flags flags;
    std::vector<std::string> items;
};

std::u16string Widen(const char* s) {
    std::u16string out;
    for (; *s != '\0'; ++s)
        out += static_cast<char16_t>(static_cast<unsigned char>(*s));
    return out;
}

// Flags: escape, merge, quotes, stripQuotes, dropDelim, brackets.
const ParseCase kCases[] = {
    {"a,b,,c", ",", {0, 0, 0, 0, 1, 0}, {"a", "b", "", "c"}},
    {"a,b,,c", ",", {0, 1, 0, 0, 1, 0}, {"a", "b", "c"}},
    {"a,b,,c", ",", {0, 0, 0, 0, 0, 0}, {"a", ",b", ",", ",c"}},
    {"a,b,", ",", {0, 0, 0, 0, 1, 0}, {"a", "b"}},
    {",a", ",", {0, 0, 0, 0, 1, 0}, {"", "a"}},
    {"x=\"1,2\",y", ",", {0, 0, 1, 1, 1, 0}, {"x=1,2", "y"}},
    {"x=\"1,2\",y", ",", {0, 0, 1, 0, 1, 0}, {"x=\"1,2\"", "y"}},
    {"'a\\nb',c", ",", {'\\', 0, 1, 1, 1, 0}, {"a\nb", "c"}},
    {"'a\\nb',c", ",", {'\\', 0, 1, 0, 1, 0}, {"'a\\\nb'", "c"}},
    {"'it\\'s',x", ",", {'\\', 0, 1, 1, 1, 0}, {"it's", "x"}},
    {"a\\,b,c", ",", {'\\', 0, 0, 0, 1, 0}, {"a", "b", "c"}},  // an escaped delimiter still splits
    {"f(a,b),c", ",", {0, 0, 0, 0, 1, 1}, {"f(a,b)", "c"}},
    {"(a(b)c,d)", ",", {0, 0, 0, 0, 1, 1}, {"(a(b)c", "d)"}},
    {"[a,\"b],c", ",", {0, 0, 1, 0, 1, 1}, {"[a,\"b]", "c"}},  // quotes mean nothing in brackets
    {"l1\r\nl2", "\r\n", {0, 1, 0, 0, 1, 0}, {"l1", "l2"}},
    {"l1\r\nl2", "\r\n", {0, 0, 0, 0, 1, 0}, {"l1", "", "l2"}},
    {"l1\r\nl2", "\n", {0, 0, 0, 0, 1, 0}, {"l1", "l2"}},  // CR dropped before LF
    {"a \"b c", " ", {0, 0, 1, 1, 1, 0}, {"a", "b c"}},    // an unclosed quote runs to the end
    {"f(a,b", ",", {0, 0, 0, 0, 1, 1}, {"f(a,b"}},
    {"", ",", {0, 0, 0, 0, 1, 0}, {}},
    {"'a\\", ",", {'\\', 0, 1, 1, 1, 0}, {"a"}},  // escape at the very end
};

TEST(Parse, WideListFollowsTheRules) {
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(c.text);
        Ze_WStrList list;
        // Parse must replace the content of the list; if it appended, this entry would show up in
        // front of the expected items.
        list.Add(u"stale");
        const Flags& f = c.flags;
        int n = list.Parse(Widen(c.text).c_str(), Widen(c.delims).c_str(), f.escape, f.merge, f.quotes, f.stripQuotes,
                           f.dropDelim, f.brackets);
        std::vector<std::u16string> expected;
        for (const std::string& s : c.items)
            expected.push_back(Widen(s.c_str()));
        // The result of Parse is the number of items, checked apart from the items themselves.
        EXPECT_EQ(n, static_cast<int>(expected.size()));
        EXPECT_EQ(Items(list), expected);
    }
}

TEST(Parse, EightBitListFollowsTheSameRules) {
    // Uses the same table without widening, so a rule that holds for only one of the two lists
    // fails here or in the wide test.
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(c.text);
        Ze_AStrList list;
        const Flags& f = c.flags;
        int n = list.Parse(c.text, c.delims, f.escape, f.merge, f.quotes, f.stripQuotes, f.dropDelim, f.brackets);
        EXPECT_EQ(n, static_cast<int>(c.items.size()));
        EXPECT_EQ(Items(list), c.items);
    }
}

TEST(Parse, EightBitDifferences) {
    Ze_AStrList list;
    // An empty quoted string at the end still gives an item; the wide list gives none.
    EXPECT_EQ(list.Parse("a,\"\"", ",", ZE_PARSE_NO_ESCAPE, ZE_PARSE_EACH_DELIM, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES,
                         ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS),
              2);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", ""}));
    Ze_WStrList wide;
    EXPECT_EQ(wide.Parse(u"a,\"\"", u",", ZE_PARSE_NO_ESCAPE, ZE_PARSE_EACH_DELIM, ZE_PARSE_QUOTES,
                         ZE_PARSE_STRIP_QUOTES, ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS),
              1);

    // A null text gives no items, whereas null delimiters give the whole text as a single item.
    EXPECT_EQ(list.Parse(nullptr, ",", ZE_PARSE_NO_ESCAPE, ZE_PARSE_EACH_DELIM, ZE_PARSE_NO_QUOTES,
                         ZE_PARSE_KEEP_QUOTES, ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS),
              0);
    EXPECT_EQ(list.Parse("a,b", nullptr, ZE_PARSE_NO_ESCAPE, ZE_PARSE_EACH_DELIM, ZE_PARSE_NO_QUOTES,
                         ZE_PARSE_KEEP_QUOTES, ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS),
              1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a,b"}));

    // In quotes a double-byte character is taken whole: its trail byte 0x5C
    // (a backslash) does not escape the closing quote.
    unsigned int old = ZeSetLocaleCP(932);
    // The bytes are a quote, the pair 95 5C, a quote, a comma and x. Under 932 the pair is one
    // character, the second quote closes the string, and the comma splits the text into two items.
    const char sjis[] = "\"\x95\x5C\",x";
    EXPECT_EQ(list.Parse(sjis, ",", '\\', ZE_PARSE_EACH_DELIM, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES,
                         ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS),
              2);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"\x95\x5C", "x"}));
    // A lead byte at the very end ends the text without reading past it.
    EXPECT_EQ(list.Parse("\"ab\x95", ",", '\\', ZE_PARSE_EACH_DELIM, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES,
                         ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS),
              1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"ab\x95"}));
    ZeSetLocaleCP(1252);
    // Under 1252 the byte 5C is a backslash of its own and escapes the quote after it. The string
    // stays open, the comma belongs to it, and one item results.
    EXPECT_EQ(list.Parse(sjis, ",", '\\', ZE_PARSE_EACH_DELIM, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES,
                         ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS),
              1);  // no lead bytes in 1252
    ZeSetLocaleCP(old);
}

TEST(WStrList, AddFindAndItems) {
    Ze_WStrList list;
    EXPECT_EQ(list.Add(u"alpha"), 0);
    // The cast picks the overload, since a bare nullptr would not say which kind of text is meant.
    // The entry counts, and Find(u"") below finds it as empty text.
    EXPECT_EQ(list.Add(static_cast<const char16_t*>(nullptr)), 1);
    EXPECT_EQ(list.Add("\xC7\xD1", 949), 2);
    // Moves the earlier entries up by one: alpha is then at 1, the null text at 2 and the
    // converted one at 3.
    EXPECT_EQ(list.Insert(0, u"first"), 0);
    Ze_WString shared(u"shared");
    EXPECT_EQ(list.Add(shared), 4);
    // Compares the pointers, not the texts: the list shares the buffer of the string it was given.
    EXPECT_EQ(static_cast<const char16_t*>(list[4]), static_cast<const char16_t*>(shared));

    EXPECT_EQ(list.Find(u"alpha"), 1);
    EXPECT_EQ(list.Find(u"ALPHA"), -1);
    EXPECT_EQ(list.Find(u"한"), 3);
    EXPECT_EQ(list.Find(u""), 2);
    // Three answers to a bad index: GetItemNN gives an empty string that can be used at once,
    // while GetItem and GetSafeItem give nullptr.
    EXPECT_EQ(list.GetItemNN(99).GetLength(), 0);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetSafeItem(99), nullptr);

    // The copy shares its strings until GetSafeItem hands out one for writing, so "alpha" must
    // still be found in the first list.
    Ze_WStrList copy(list);
    *copy.GetSafeItem(1) = u"changed";
    EXPECT_EQ(list.Find(u"alpha"), 1);
    EXPECT_EQ(copy.Find(u"changed"), 1);
    // Returns the new count, 5 + 5. Appending a null list adds nothing and returns the count as it
    // stands.
    EXPECT_EQ(list.Append(&copy), 10);
    EXPECT_EQ(list.Append(nullptr), 10);
}

TEST(WStrList, SortedListAddsInOrder) {
    Ze_WStrList sorted(ZE_LIST_SORTED);
    sorted.Add(u"d");
    sorted.Add(u"b");
    // The index 0 is ignored, as the list is sorted: c goes between b and d.
    sorted.Insert(0, u"c");
    EXPECT_EQ(Items(sorted), (std::vector<std::u16string>{u"b", u"c", u"d"}));
}

TEST(StrLists, MergeAllAndRemoveDupList) {
    Ze_WStrList w;
    w.Add(u"x");
    w.Add(u"");
    w.Add(u"y");
    // Joins the texts from last to first with nothing between them, so the empty entry leaves no
    // trace.
    EXPECT_EQ(std::u16string(w.MergeAll(ZE_MERGE_REVERSED)), u"yx");
    EXPECT_EQ(std::u16string(w.MergeAll(ZE_MERGE_IN_ORDER)), u"xy");

    Ze_WStrList dup;
    for (const char16_t* s : {u"A", u"b", u"a", u"B", u"c"})
        dup.Add(s);
    // Case is ignored and the first of each group stays: "a" falls to "A" and "B" to "b". The
    // result is the number of entries left.
    EXPECT_EQ(dup.RemoveDupList(), 3);
    EXPECT_EQ(Items(dup), (std::vector<std::u16string>{u"A", u"b", u"c"}));

    Ze_AStrList a;
    for (const char* s : {"A", "", "b", "a", "", "B"})
        a.Add(s);
    // Reversed means the order of the entries; the characters inside each one are not turned
    // round. The merge leaves the list unchanged, as the six entries are still there for the next
    // call.
    EXPECT_EQ(std::string(a.MergeAll(ZE_MERGE_REVERSED)), "BabA");
    // Empty texts count as duplicates of each other, so only the first one stays, in its place
    // between A and b.
    EXPECT_EQ(a.RemoveDupList(), 3);
    EXPECT_EQ(Items(a), (std::vector<std::string>{"A", "", "b"}));
}

TEST(AStrList, ConvertsWideTextAndFinds) {
    Ze_AStrList list;
    EXPECT_EQ(list.Add(u"한글", 949), 0);
    EXPECT_EQ(list.Add("plain"), 1);
    // The code page applies to each call, so one list can hold text in several encodings: é
    // becomes the two UTF-8 bytes C3 A9, while the two Hangul syllables above take two bytes each
    // in 949.
    EXPECT_EQ(list.Insert(0, u"é", 65001), 0);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"\xC3\xA9", "\xC7\xD1\xB1\xDB", "plain"}));
    EXPECT_EQ(list.Find("plain"), 2);
    EXPECT_EQ(list.Find("PLAIN"), -1);
    // A null key finds nothing and must not be read as a string.
    EXPECT_EQ(list.Find(nullptr), -1);
    EXPECT_EQ(list.GetItemNN(7).GetLength(), 0);
}

}  // namespace
