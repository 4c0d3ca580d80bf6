// Storage, sharing, assignment and conversions of the strings and their
// list element handlers.
#include "string_views.h"
#include "ze_codepage.h"
#include "ze_string.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Exercises the wide and 8-bit strings and watches the address that Block() returns: an equal
// address means shared or reused storage, a different one means the text was copied. The fixture
// sets the process code page to 1252 and puts the earlier one back, since conversions that name no
// code page depend on it. The tests go from the null form of the empty string through sharing,
// growth and conversion to comparison, list handlers and threads. Writing straight into a string
// follows one order: GetSafeBuffer for the room, then the units, then FreeExtra to settle the
// length.
class StringCore : public testing::Test {
protected:
    // The setting is process wide, so the code page in force before is kept for TearDown;
    // otherwise later tests in the same process would run under 1252.
    void SetUp() override { previousCp = ZeSetLocaleCP(1252); }
    void TearDown() override { ZeSetLocaleCP(previousCp); }
    unsigned int previousCp = 0;
};

// The object is one pointer wide and the pointer is null when there is no text, so GetLength,
// IsEmpty and GetAt must answer without reading through it.
TEST_F(StringCore, EmptyStringIsANullPointer) {
    Ze_WString s;
    EXPECT_EQ(sizeof(s), sizeof(void*));
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.GetAllocLength(), 0);
    EXPECT_EQ(s.IsEmpty(), 1);
    EXPECT_EQ(Block(s), nullptr);
    EXPECT_EQ(s.GetAt(0), 0);
    EXPECT_EQ(Ze_WString::_ZeNullString.IsEmpty(), 1);
    EXPECT_EQ(Ze_AString::_ZeNullString.GetLength(), 0);
    // Five ways to build from nothing: empty text, null text, a count of 0, a zero character three
    // times and a text limited to 0 units. Each must end without a block, not with a block of
    // length 0.
    for (const Ze_WString& e : {Ze_WString(u""), Ze_WString(static_cast<const char16_t*>(nullptr)), Ze_WString(u'x', 0),
                                Ze_WString(u'\0', 3), Ze_WString(u"abc", 0)})
        EXPECT_EQ(Block(e), nullptr);
}

// Each edit runs on a copy that shares its block with a const original. A writing member has to
// leave the shared block before it changes a unit, or the original would change with the copy.
TEST_F(StringCore, CopiesShareTheBlockUntilOneIsWritten) {
    struct Edit {
        const char* name;
        void (*apply)(Ze_WString&);
        std::u16string expected;
    };
    const Edit edits[] = {
        {"GetSafeBuffer", [](Ze_WString& s) { s.GetSafeBuffer(-1)[0] = u'X'; }, u"Xbc"},
        {"SetAt", [](Ze_WString& s) { s.SetAt(1, u'Y'); }, u"aYc"},
        {"append", [](Ze_WString& s) { s += u"d"; }, u"abcd"},
        {"append char", [](Ze_WString& s) { s += u'!'; }, u"abc!"},
        {"shrink", [](Ze_WString& s) { s.GetSafeBuffer(1); }, u"a"},
        {"assign", [](Ze_WString& s) { s = u"new"; }, u"new"},
        {"FreeExtra",
         [](Ze_WString& s) {
             // GetSafeBuffer(-1) keeps the length of 3 and makes the block private; FreeExtra(2)
             // then cuts abc to ab.
             s.GetSafeBuffer(-1);
             s.FreeExtra(2);
         },
         u"ab"},
    };
    for (const Edit& e : edits) {
        const Ze_WString a(u"abc");
        Ze_WString b;
        // Assigned rather than constructed, so the sharing done by operator= is covered. The
        // blocks must be equal before the edit, or the check that they differ afterwards would
        // prove nothing.
        b = a;
        EXPECT_EQ(Block(b), Block(a)) << e.name;
        e.apply(b);
        EXPECT_EQ(U(b), e.expected) << e.name;
        EXPECT_EQ(U(a), u"abc") << e.name;
        EXPECT_NE(Block(b), Block(a)) << e.name;
    }
    Ze_WString a(u"same");
    Ze_WString b(a);
    // Source and target hold the same block in both steps: Set from a string that already shares
    // it, then assignment through an alias of the string itself. Neither may end on another block.
    b.Set(a);
    const Ze_WString& alias = b;
    b = alias;
    EXPECT_EQ(Block(b), Block(a));
}

// The size passed becomes the length at once and is no mere reserve: asking 5 of a string of two
// units makes GetLength 5. What happens to the old block depends on whether another string still
// holds it.
TEST_F(StringCore, GetSafeBufferSizesAndUnshares) {
    Ze_WString shared(u"abc");
    Ze_WString other(shared);
    EXPECT_EQ(shared.GetSafeBuffer(0), nullptr);  // shared: becomes null
    EXPECT_EQ(Block(shared), nullptr);
    EXPECT_EQ(U(other), u"abc");

    Ze_WString mine(u"abc");
    const void* block = Block(mine);
    EXPECT_EQ(mine.GetSafeBuffer(0), block);  // private: keeps its block, length 0
    EXPECT_EQ(mine.GetLength(), 0);
    EXPECT_EQ(mine.IsEmpty(), 1);

    // Growing a private string within its capacity fills the gain with 0.
    Ze_WString grow(u"ab");
    // From ab to length 5, units 2 to 4 are the gain. Unit 5 is the terminator, which lies past
    // the length and must be 0 as well.
    char16_t* data = grow.GetSafeBuffer(5);
    EXPECT_EQ(grow.GetLength(), 5);
    EXPECT_EQ(data[2], 0);
    EXPECT_EQ(data[4], 0);
    EXPECT_EQ(data[5], 0);

    // The writing protocol of C-style fillers.
    Ze_WString filled;
    // The length is 10 from here on, though only two units and a 0 get written. FreeExtra(-1)
    // finds that 0 and brings the length down to 2; without the call GetLength would go on
    // answering 10.
    char16_t* room = filled.GetSafeBuffer(10);
    room[0] = u'h';
    room[1] = u'i';
    room[2] = 0;
    filled.FreeExtra(-1);
    EXPECT_EQ(U(filled), u"hi");
    filled.FreeExtra(5);  // above the length: nothing
    EXPECT_EQ(filled.GetLength(), 2);
    filled.FreeExtra(1);
    EXPECT_EQ(U(filled), u"h");
}

// A filler's text is cut at its first 0 wherever it lies, in both widths;
// units holding a zero byte are not a 0.
TEST_F(StringCore, FreeExtraCutsAtTheFirstZeroWhereverItLies) {
    // Several of these units have one zero byte, such as 0x0100 and 0x00FF, and would stop a
    // search that looks at bytes. 0x8000, 0x0001 and 0xFFFF are the borderline values for searches
    // that test several units at once by arithmetic.
    const char16_t units[] = {u'a', 0x0100, 0x8000, 0x0001, 0xFFFF, 0x00FF};
    for (int length = 1; length <= 19; ++length) {
        // zeroAt runs up to length itself. In that last round no 0 is written among the units and
        // just the terminator ends the text, so the whole length must survive.
        for (int zeroAt = 0; zeroAt <= length; ++zeroAt) {
            SCOPED_TRACE(testing::Message() << "length " << length << ", zero at " << zeroAt);
            Ze_WString wide;
            Ze_AString narrow;
            char16_t* w = wide.GetSafeBuffer(length);
            char* a = narrow.GetSafeBuffer(length);
            for (int i = 0; i < length; ++i) {
                w[i] = i == zeroAt ? 0 : units[i % 6];
                // The bytes run from 0x80 to 0x92 at most, so none is 0 by itself and each has its
                // top bit set.
                a[i] = i == zeroAt ? '\0' : static_cast<char>(0x80 + i);
            }
            wide.FreeExtra(-1);
            narrow.FreeExtra(-1);
            EXPECT_EQ(wide.GetLength(), zeroAt);
            EXPECT_EQ(narrow.GetLength(), zeroAt);
            // With the zero at 0 no unit is kept. Otherwise the last kept one must be unchanged:
            // for zeroAt 4 that is index 3, 0x0001.
            if (zeroAt > 0) {
                EXPECT_EQ(static_cast<const char16_t*>(wide)[zeroAt - 1], units[(zeroAt - 1) % 6]);
            }
        }
    }
}

TEST_F(StringCore, CapacityFollowsTheSizeClasses) {
    Ze_WString s(u"0123456789");
    EXPECT_EQ(s.GetAllocLength(), 16);  // 20 bytes ask, a 32-byte block answers
    const void* block = Block(s);
    // 10 and 6 units fill the capacity of 16 exactly, so the text stays where it is. The 17th
    // unit, appended next, forces a move to a block of 32 units.
    s += u"abcdef";
    EXPECT_EQ(Block(s), block);
    s += u'g';
    EXPECT_NE(Block(s), block);
    EXPECT_EQ(s.GetAllocLength(), 32);
    EXPECT_EQ(U(s), u"0123456789abcdefg");

    Ze_WString big;
    big.GetSafeBuffer(5000);
    EXPECT_EQ(big.GetAllocLength(), 8192);  // 10000 bytes: a large block of 16384
}

// A private large block grows and gives back its unused tail where it lies,
// keeping its text; a shared one is copied and the other holder keeps the
// old block.
TEST_F(StringCore, LargeBlocksGrowAndShrinkKeepingTheirText) {
    Ze_WString big;
    char16_t* data = big.GetSafeBuffer(20000);
    for (int i = 0; i < 20000; ++i)
        data[i] = static_cast<char16_t>(u'a' + i % 26);
    // Built from pointer and length, so it gets a block of its own. A plain copy would share the
    // block of big, and the growth below would then have to copy instead of growing a private
    // block.
    const Ze_WString snapshot(static_cast<const char16_t*>(big), 20000);
    big.GetSafeBuffer(3000000);
    EXPECT_EQ(big.GetLength(), 3000000);
    // Compared inside EXPECT_TRUE, so a mismatch does not print two texts of 20000 units.
    EXPECT_TRUE(std::u16string_view(big, 20000) == std::u16string_view(snapshot, 20000));
    big.FreeExtra(20000);
    EXPECT_EQ(big.GetLength(), 20000);
    // A bound of 1500000 units instead of an exact capacity, so the check does not hang on how
    // block sizes round.
    EXPECT_LT(big.GetAllocLength(), 3000000 / 2);  // the tail went back
    EXPECT_EQ(U(big), U(snapshot));
    EXPECT_EQ(big.GetAt(19999), snapshot.GetAt(19999));

    const Ze_WString holder = big;
    big.GetSafeBuffer(1000000);
    EXPECT_NE(Block(big), Block(holder));
    EXPECT_EQ(U(holder), U(snapshot));
    EXPECT_TRUE(std::u16string_view(big, 20000) == std::u16string_view(snapshot, 20000));
}

// The source of each edit lies in the string being changed, so its text has to stay readable until
// it is copied, even when the string moves to another block.
TEST_F(StringCore, AppendingTheStringToItself) {
    // The counts double to 6, 32 and 40. Going from 16 to 32 outgrows a block of 16 units, the
    // case in which the source could vanish together with the old block.
    for (int n : {3, 16, 20}) {
        Ze_WString s(u'x', n);
        s += s;
        EXPECT_EQ(U(s), std::u16string(2 * n, u'x')) << n;
        Ze_WString t(u"abcdef");
        // The source starts at unit 3 of t, so def is appended to abcdef.
        t += static_cast<const char16_t*>(t) + 3;
        EXPECT_EQ(U(t), u"abcdefdef");
    }
    Ze_WString inner(u"abcdef");
    // Units 2 to 4 of the string become its whole text; source and target overlap.
    inner.Set(static_cast<const char16_t*>(inner) + 2, 3);
    EXPECT_EQ(U(inner), u"cde");
}

TEST_F(StringCore, CharactersAppendedAndAssigned) {
    Ze_WString s;
    // A single byte is sign extended and does not pass through the code page: E9 becomes FFE9. The
    // same byte appended as part of a text is converted and gives 00E9.
    s += '\xE9';
    ASSERT_EQ(s.GetLength(), 1);
    EXPECT_EQ(s.GetAt(0), 0xFFE9);
    // Appending a zero character of either width adds nothing.
    s += u'\0';
    s += '\0';
    EXPECT_EQ(s.GetLength(), 1);
    // Assigning a zero character differs from appending one: the string then has length 1, yet
    // IsEmpty answers 1. IsEmpty and a length of 0 are therefore not the same test.
    s = u'\0';
    EXPECT_EQ(s.GetLength(), 1);
    EXPECT_EQ(s.IsEmpty(), 1);
    EXPECT_EQ(U(Ze_WString(u'z', 3)), u"zzz");
    EXPECT_EQ(A(Ze_AString('z', 2)), "zz");
    s = u'q';
    EXPECT_EQ(U(s), u"q");
    // Index 1 is the place of the terminator and -1 lies before the text; both read as 0.
    EXPECT_EQ(s.GetAt(1), 0);
    EXPECT_EQ(s.GetAt(-1), 0);
    s.SetAt(5, u'x');  // outside: nothing
    EXPECT_EQ(U(s), u"q");
}

TEST_F(StringCore, ConversionsBetweenTheWidths) {
    EXPECT_EQ(U(Ze_WString("caf\xE9", -1, 1252)), u"caf\u00e9");
    // Code page 65001 is UTF-8, where C3 A9 is one character, so five bytes give four units.
    EXPECT_EQ(U(Ze_WString("caf\xC3\xA9", -1, 65001)), u"caf\u00e9");
    // A count of -1 takes the text up to its terminator; a count of 3 stops after abc.
    EXPECT_EQ(U(Ze_WString("abcdef", 3, 0)), u"abc");
    EXPECT_EQ(A(Ze_AString(u"caf\u00e9", -1, 1252)), "caf\xE9");
    EXPECT_EQ(A(Ze_AString(u"caf\u00e9", -1, 65001)), "caf\xC3\xA9");
    Ze_AString wideToNarrow;
    // Relies on the 1252 set by the fixture, in which each of these three units is a single byte.
    wideToNarrow = u"\u00e9t\u00e9";  // the process code page
    EXPECT_EQ(A(wideToNarrow), "\xE9t\xE9");
    EXPECT_EQ(Block(Ze_WString(static_cast<const char*>(nullptr))), nullptr);

    Ze_WString w(u"x");
    w += "\xE9y";
    EXPECT_EQ(U(w), u"x\u00e9y");
    w += static_cast<const char*>(nullptr);
    EXPECT_EQ(U(w), u"x\u00e9y");
    Ze_AString a("x");
    a += u"\u00e9";
    a += u'\u00e9';
    a += u'\0';
    EXPECT_EQ(A(a), "x\xE9\xE9");
}

// 8-bit text set into a string gives what the converter gives, cut at the
// first 0, whatever the text's length, its bytes and the code page: plain
// ASCII of every length around the word and short-text bounds, a 0 inside,
// bytes above 0x7F, and code pages in which ASCII bytes are not themselves.
TEST_F(StringCore, EightBitTextSetAsTheConverterGivesIt) {
    // The two entries with an explicit size, 5 and 9, hold a 0 that std::string would otherwise
    // stop at. In the second it comes right after eight plain bytes.
    const std::string texts[] = {
        "a",
        "item-12345",
        "1234567",
        "12345678",
        "123456789",
        std::string(63, 'x'),
        std::string(64, 'y'),
        std::string(65, 'z'),
        std::string(200, 'w'),
        "tab\tand\x7f",
        std::string("ab\0cd", 5),
        std::string("12345678\0", 9),
        "caf\xE9",
        "caf\xC3\xA9",
        std::string(40, 'q') + "\xE9",
        "~{<:Q~}~~",
        "\x82\xA0\x82\xA2",
    };
    const unsigned int codePages[] = {0, 1252, 65001, 1251, 932, 936, 949, 950, 52936, 20127};
    for (const unsigned int cp : codePages) {
        for (const std::string& text : texts) {
            const int len = static_cast<int>(text.size());
            // The expected text comes from ZeToUnicode, so the test asserts agreement with the
            // converter, not a particular mapping. The buffer has one unit per byte and is then
            // cut to the count returned.
            std::u16string expected(static_cast<std::size_t>(len), u'\0');
            expected.resize(static_cast<std::size_t>(ZeToUnicode(expected.data(), len, text.data(), len, cp)));
            // c_str() ends at the first 0, so ab, 0, cd shrinks from five units to ab. Set is held
            // to the same cut.
            expected.resize(std::u16string(expected.c_str()).size());
            SCOPED_TRACE(testing::Message() << "code page " << cp << ", text of " << len << " bytes");

            Ze_WString fresh;
            fresh.Set(text.data(), len, cp);
            EXPECT_EQ(U(fresh), expected);
            EXPECT_EQ(fresh.GetLength(), static_cast<int>(expected.size()));

            // Into a private block with room, and into a shared one.
            Ze_WString reused(std::u16string(80, u'r').c_str());
            // For the texts shorter than 80 units, leftovers of the old run of r would show if the
            // length or the terminator were not set anew. The text of 200 bytes is longer than the
            // old one.
            reused.Set(text.data(), len, cp);
            EXPECT_EQ(U(reused), expected);
            EXPECT_EQ(reused.GetLength(), static_cast<int>(expected.size()));
            Ze_WString shared(u"shared text");
            const Ze_WString other(shared);
            shared.Set(text.data(), len, cp);
            EXPECT_EQ(U(shared), expected);
            EXPECT_EQ(U(other), u"shared text");
        }
    }
}

// Either operand may be plain text as long as the other is a string. The operands keep their text,
// which the check of left after three joins confirms.
TEST_F(StringCore, JoiningMakesNewStrings) {
    const Ze_WString left(u"ab");
    const Ze_WString joined = left + Ze_WString(u"cd");
    EXPECT_EQ(U(joined), u"abcd");
    EXPECT_EQ(U(left + u"x"), u"abx");
    EXPECT_EQ(U(u"x" + left), u"xab");
    EXPECT_EQ(U(left), u"ab");
    EXPECT_EQ(U(Ze_WString() + Ze_WString()), u"");
    EXPECT_EQ(A(Ze_AString("a") + "b" + Ze_AString("c")), "abc");
    EXPECT_EQ(A("x" + Ze_AString("y")), "xy");
}

TEST_F(StringCore, ComparisonsLookAtTheContentsNotTheAddress) {
    // Separate blocks of the same text: an address comparison would differ.
    Ze_WString abc(u"abc");
    Ze_WString otherAbc(u"ab");
    otherAbc += u'c';
    // A precondition: with equal addresses, an operator that compared pointers would pass as well.
    ASSERT_NE(static_cast<const char16_t*>(abc), static_cast<const char16_t*>(otherAbc));
    Ze_WString withZero;
    char16_t* units = withZero.GetSafeBuffer(4);
    ASSERT_NE(units, nullptr);
    // The 0 lies inside the length of 4 and no FreeExtra(-1) follows, which would cut the text to
    // ab.
    units[0] = u'a', units[1] = u'b', units[2] = 0, units[3] = u'c';
    ASSERT_EQ(withZero.GetLength(), 4);
    // Gives the second form of an empty string, a block without text, to be compared with the null
    // pointer form.
    const Ze_WString grown = [] {
        Ze_WString s;
        s.GetSafeBuffer(4);
        s.FreeExtra(0);  // a block of length 0
        return s;
    }();
    const struct {
        const char* what;
        Ze_WString left;
        Ze_WString right;
        int order;  // sign of left <=> right
    } cases[] = {
        {"same text, two blocks", abc, otherAbc, 0},
        {"shared block", abc, abc, 0},
        {"letter case counts", abc, Ze_WString(u"ABC"), 1},
        {"a prefix sorts first", Ze_WString(u"ab"), abc, -1},
        {"by unit value", Ze_WString(u"ab\u00e9"), Ze_WString(u"abz"), 1},
        {"above the sign bit of a unit", Ze_WString(u"\uff01"), Ze_WString(u"a"), 1},
        {"an embedded zero counts", withZero, Ze_WString(u"ab"), 1},
        {"null and empty", Ze_WString(), grown, 0},
        {"empty before any text", Ze_WString(), Ze_WString(u"a"), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.order == 0) << c.what;
        EXPECT_EQ(c.left != c.right, c.order != 0) << c.what;
        EXPECT_EQ(c.left < c.right, c.order < 0) << c.what;
        EXPECT_EQ(c.left > c.right, c.order > 0) << c.what;
        // Written with the sides swapped: right <= left holds just when the order is 0 or 1.
        EXPECT_EQ(c.right <= c.left, c.order >= 0) << c.what;
    }
    // Against plain text, on either side; a null text is empty.
    const char16_t* text = u"abc";
    EXPECT_TRUE(abc == text);
    EXPECT_TRUE(text == otherAbc);
    EXPECT_TRUE(abc == u"abc");
    EXPECT_FALSE(abc != u"abc");
    EXPECT_TRUE(u"abd" > abc);
    EXPECT_TRUE(abc < u"abd");
    EXPECT_TRUE(Ze_WString() == static_cast<const char16_t*>(nullptr));
    EXPECT_TRUE(Ze_WString() == u"");
    EXPECT_FALSE(abc == static_cast<const char16_t*>(nullptr));
    // A bare nullptr must compile here and count as empty text, equal to a string that does own a
    // block.
    EXPECT_TRUE(grown == nullptr);
}

// A move hands over the block itself and leaves the source null, so the address follows the text
// in both directions.
TEST_F(StringCore, MovesAndHeapObjects) {
    Ze_WString a(u"moved");
    const void* block = Block(a);
    Ze_WString b(std::move(a));
    EXPECT_EQ(Block(b), block);
    EXPECT_EQ(Block(a), nullptr);  // NOLINT(bugprone-use-after-move)
    // A moved-from string stays usable as a target; the block returns to it.
    a = std::move(b);
    EXPECT_EQ(Block(a), block);

    Ze_WString* heap = new Ze_WString(u"pooled");
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(U(*heap), u"pooled");
    delete heap;
    Ze_AString* narrow = new Ze_AString("n");
    delete narrow;
    // Deleting a null pointer of the class type has to do nothing.
    delete static_cast<Ze_WString*>(nullptr);
}

// The list hands out untyped items and gets from the handler what it needs to know of its
// elements. Added as b, c, a, they must come back ordered by text.
TEST_F(StringCore, HandlersMakeSortedListsOfStrings) {
    struct Strings : Ze_ObjList {
        Strings() : Ze_ObjList(&Ze_WString::_ZeWStringHandler, ZE_LIST_SORTED) {}
    };
    Strings list;
    const Ze_WString b(u"b"), a(u"a"), c(u"c");
    list.Add(&b);
    list.Add(&c);
    list.Add(&a);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(U(*static_cast<Ze_WString*>(list.GetItem(0))), u"a");
    EXPECT_EQ(U(*static_cast<Ze_WString*>(list.GetItem(2))), u"c");
    EXPECT_EQ(Block(*static_cast<Ze_WString*>(list.GetItem(1))), Block(b));  // elements share
    // The index is the sorted place, not the order of adding: c was added second and is found at
    // 2.
    EXPECT_EQ(list.FindItem(&c), 2);

    struct Narrow : Ze_ObjList {
        Narrow() : Ze_ObjList(&Ze_AString::_ZeAStringHandler, ZE_LIST_SORTED) {}
    };
    Narrow narrow;
    const Ze_AString y("y"), x("x");
    narrow.Add(&y);
    narrow.Add(&x);
    EXPECT_EQ(A(*static_cast<Ze_AString*>(narrow.GetItem(0))), "x");
}

// Four threads copy and release the same block at once, 2000 rounds each, so changes to its holder
// count must not get lost. A lost one could free the block too early or leave it marked as shared
// for good.
TEST_F(StringCore, CopiesMayBeReleasedOnOtherThreads) {
    Ze_WString original(u"shared across threads");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&original] {
            for (int i = 0; i < 2000; ++i) {
                Ze_WString copy(original);
                Ze_WString other;
                other = copy;
                // Each seventh round also writes, which must take other off the shared block while
                // the remaining threads still use it.
                if (i % 7 == 0)
                    other += u"!";
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(U(original), u"shared across threads");
    // Back to a single holder: writing needs no copy.
    Ze_WString solo(std::move(original));
    const void* block = Block(solo);
    solo.SetAt(0, u'S');
    // Holds only if each copy made by the threads was released in the count; one left over would
    // make SetAt copy the text to a new block.
    EXPECT_EQ(Block(solo), block);
}

}  // namespace
