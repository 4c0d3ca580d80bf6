// Byte buffers: storage, sharing, editing and Base64.
#include "ze_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks the byte buffer through its public calls: contents and length, the 0 kept behind the
// data, sharing of one block between copies, editing in place, and Base64 in both directions.
// Literals become buffers through Make, and results are read back with Text, which goes by the
// stored length. Comparing the data pointers of two buffers tells whether they share a block.
const unsigned char* Bytes(const char* s) {
    return reinterpret_cast<const unsigned char*>(s);
}

std::string Text(const Ze_Buffer& b) {
    return std::string(static_cast<const char*>(b), static_cast<std::size_t>(b.GetLength()));
}

// The length comes from strlen, so a literal with a 0 inside would be cut there.
Ze_Buffer Make(const char* s) {
    return Ze_Buffer(Bytes(s), static_cast<long>(std::strlen(s)));
}

// The byte behind the data, where the buffer promises a 0.
unsigned char Behind(const Ze_Buffer& b) {
    // Index GetLength() is one past the last data byte, so this needs a buffer that has a block.
    return b.GetPtr(b.GetLength())[0];
}

TEST(Buffer, ConstructionAccessAndTheZeroBehind) {
    Ze_Buffer empty;
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.IsEmpty(), 1);
    EXPECT_EQ(static_cast<const void*>(empty), nullptr);
    EXPECT_EQ(Ze_Buffer(Bytes("abc"), 0).GetLength(), 0);

    Ze_Buffer b = Make("hello");
    EXPECT_EQ(b.GetLength(), 5);
    // Capacity is a block size, not the length: 5 bytes get 32 here, and 40 bytes get 64 in a
    // later test.
    EXPECT_EQ(b.GetAllocLength(), 32);
    EXPECT_EQ(Behind(b), 0);
    EXPECT_EQ(b.GetAt(0), 'h');
    EXPECT_EQ(b[4], 'o');
    // Reads outside 0..length-1 give 0. Index 5 equals the length, so it is already outside.
    EXPECT_EQ(b.GetAt(-1), 0);
    EXPECT_EQ(b.GetAt(5), 0);
    b.SetAt(5, 'x');
    b.SetAt(-1, 'x');
    EXPECT_EQ(Text(b), "hello");
    b.SetAt(0, 'j');
    EXPECT_EQ(Text(b), "jello");

    Ze_Buffer reserved(nullptr, 10);  // a null source reserves the bytes
    EXPECT_EQ(reserved.GetLength(), 10);
}

// Every mutator on a copy leaves the original untouched.
TEST(Buffer, CopiesShareUntilWritten) {
    using Edit = void (*)(Ze_Buffer&);
    // The entries that write through a returned pointer need the block to be private before the
    // pointer is handed out; a later check could not save the original.
    const Edit edits[] = {
        [](Ze_Buffer& b) { b.Append(Bytes("xy"), 2); },
        [](Ze_Buffer& b) { b.Insert(1, Bytes("xy"), 2); },
        [](Ze_Buffer& b) { b.Delete(1, 2); },
        [](Ze_Buffer& b) { b.SetAt(0, 'X'); },
        [](Ze_Buffer& b) { b.Set(Bytes("new"), 3); },
        [](Ze_Buffer& b) { b.SetSize(2); },
        [](Ze_Buffer& b) { b.GetSafeBuffer(-1)[0] = 'Z'; },
        [](Ze_Buffer& b) { b.GetSafePtr(1)[0] = 'Z'; },
        [](Ze_Buffer& b) { b.AddSize(3); },
        [](Ze_Buffer& b) { b.DecodeBase64("QUJD", -1); },
        [](Ze_Buffer& b) { b.AppendStr("tail"); },
    };
    for (Edit edit : edits) {
        Ze_Buffer original = Make("abcdef");
        Ze_Buffer copy(original);
        // The pair must start on one block, otherwise the different pointers after the edit would
        // prove nothing.
        EXPECT_EQ(static_cast<const void*>(copy), static_cast<const void*>(original));
        edit(copy);
        EXPECT_EQ(Text(original), "abcdef");
        EXPECT_NE(static_cast<const void*>(copy), static_cast<const void*>(original));
    }
}

TEST(Buffer, SetAndAssignment) {
    Ze_Buffer a = Make("abc");
    Ze_Buffer b;
    b = a;
    EXPECT_EQ(static_cast<const void*>(b), static_cast<const void*>(a));
    const Ze_Buffer& alias = b;
    b = alias;  // assigning the buffer to itself
    EXPECT_EQ(Text(b), "abc");
    // A negative length empties the buffer here, whereas DecodeBase64 takes -1 as "up to the
    // terminator".
    b.Set(Bytes("xyz"), -1);
    EXPECT_EQ(b.GetLength(), 0);
    // A source inside the buffer itself.
    Ze_Buffer c = Make("abcdef");
    // Bytes 2 to 4 move to 0 to 2, so source and destination overlap at index 2.
    c.Set(c.GetPtr(2), 3);
    EXPECT_EQ(Text(c), "cde");
    EXPECT_EQ(Behind(c), 0);
}

TEST(Buffer, AppendGrowsAndKeepsItsOwnBytesValid) {
    Ze_Buffer b;
    b.Append(Bytes("ab"), 2);
    // Length 0 and a null string both append nothing, so "cd" appears once.
    b.Append(Bytes("cd"), 0);
    b.AppendStr("cd");
    b.AppendStr(static_cast<const char*>(nullptr));
    EXPECT_EQ(Text(b), "abcd");
    EXPECT_EQ(Behind(b), 0);
    // Appending the buffer to itself across a block boundary.
    for (int i = 0; i < 6; ++i)
        b.Append(b, b.GetLength());
    // 4 bytes doubled six times are 4 * 64 = 256. The source lies in the block that growth
    // replaces, so the old bytes must stay readable until they are copied.
    EXPECT_EQ(b.GetLength(), 256);
    EXPECT_EQ(Text(b).substr(0, 8), "abcdabcd");
    EXPECT_EQ(Text(b).substr(248), "abcdabcd");

    Ze_Buffer wide;
    // Code page 949 gives two bytes for each of the two syllables; the UTF-8 call below takes one
    // character, leaving out the "!", and adds two more.
    wide.AppendStr(u"한글", -1, 949);
    wide.AppendStr(u"é!", 1, 65001);
    EXPECT_EQ(Text(wide), "\xC7\xD1\xB1\xDB\xC3\xA9");
}

TEST(Buffer, InsertClampsThePosition) {
    // A position below 0 counts as 0 and one past the end as the end, so 99 acts like 5.
    const struct {
        long pos;
        const char* expected;
    } cases[] = {{-4, "XYabcde"}, {0, "XYabcde"}, {2, "abXYcde"}, {5, "abcdeXY"}, {99, "abcdeXY"}};
    for (const auto& c : cases) {
        Ze_Buffer b = Make("abcde");
        b.Insert(c.pos, Bytes("XY"), 2);
        EXPECT_EQ(Text(b), c.expected) << c.pos;
        EXPECT_EQ(Behind(b), 0);
    }
    Ze_Buffer b = Make("abcde");
    b.Insert(1, Bytes("XY"), 0);
    EXPECT_EQ(Text(b), "abcde");
    // The source "de" sits behind the insertion point and would shift by 2 when the gap opens; the
    // inserted bytes must be those from before the shift.
    b.Insert(1, b.GetPtr(3), 2);  // source inside the buffer
    EXPECT_EQ(Text(b), "adebcde");
}

TEST(Buffer, DeleteCutsToTheEnd) {
    // The result is the number of bytes removed: 10 asked at position 3 of 5 gives 2. A negative
    // position counts as 0, while a count of 0 or less removes nothing and is returned as given,
    // so -2 gives -2.
    const struct {
        long pos, n, result;
        const char* expected;
    } cases[] = {{3, 10, 2, "abc"},  {5, 1, 0, "abcde"}, {0, 2, 2, "cde"},
                 {-3, 1, 1, "bcde"}, {1, 0, 0, "abcde"}, {1, -2, -2, "abcde"}};
    for (const auto& c : cases) {
        Ze_Buffer b = Make("abcde");
        long removed = b.Delete(c.pos, c.n);
        EXPECT_EQ(removed, c.result) << c.pos << "," << c.n;
        EXPECT_EQ(Text(b), c.expected) << c.pos << "," << c.n;
        EXPECT_EQ(Behind(b), 0);
    }
    Ze_Buffer empty;
    EXPECT_EQ(empty.Delete(0, 3), 0);
}

TEST(Buffer, SafeBufferSetSizeAndAddSize) {
    Ze_Buffer b;
    EXPECT_EQ(b.GetSafeBuffer(0), nullptr);
    unsigned char* p = b.GetSafeBuffer(40);
    ASSERT_NE(p, nullptr);
    // Only 10 of the 40 bytes are filled; SetSize then cuts the length to them and leaves the
    // capacity at 64.
    std::memcpy(p, "0123456789", 10);
    EXPECT_EQ(b.SetSize(10), 10);
    EXPECT_EQ(Text(b), "0123456789");
    EXPECT_EQ(b.GetAllocLength(), 64);
    EXPECT_EQ(b.SetSize(65), 10);  // beyond the capacity: unchanged
    // SetSize returns the length in force afterwards, so a refused size shows up as the old 10.
    EXPECT_EQ(b.SetSize(-1), 10);
    EXPECT_EQ(b.AddSize(6), 16);
    EXPECT_EQ(b.GetSafeBuffer(-1), p);        // private and within capacity: same block
    // 100 bytes do not fit the 64-byte block, so p must not be used from here on.
    EXPECT_EQ(b.GetSafeBuffer(100)[5], '5');  // grows, keeping the bytes
    EXPECT_EQ(b.GetLength(), 100);

    Ze_Buffer shared(b);
    EXPECT_EQ(shared.SetSize(4), 4);
    EXPECT_EQ(Text(shared), "0123");
    EXPECT_EQ(b.GetLength(), 100);
    Ze_Buffer zero(b);
    EXPECT_EQ(zero.GetSafeBuffer(0), nullptr);  // shared and cut to 0: empty
    EXPECT_EQ(zero.GetLength(), 0);
}

TEST(Base64, EncodesEveryLengthStandardly) {
    // The first row is the bits 000000 111111 111111 111111, that is 0, 63, 63, 63, or "A///". The
    // lengths are given apart because strlen would see no bytes in the last row.
    const struct {
        const char* bytes;
        long n;
        const char* text;
    } cases[] = {{"\x03\xFF\xFF", 3, "A///"}, {"f", 1, "Zg=="},          {"fo", 2, "Zm8="},
                 {"foo", 3, "Zm9v"},          {"foobar", 6, "Zm9vYmFy"}, {"\0\0", 2, "AAA="}};
    for (const auto& c : cases) {
        // The zero fill ends the text for the string comparison, whether or not the encoder writes
        // a terminator; the longest text has 8 characters.
        char out[16] = {};
        EXPECT_EQ(ze_base64_encodedlength(c.n), static_cast<long>(std::strlen(c.text)));
        EXPECT_EQ(ze_base64_encode(Bytes(c.bytes), c.n, out), static_cast<long>(std::strlen(c.text)));
        EXPECT_STREQ(out, c.text);
    }
    EXPECT_EQ(ze_base64_encodedlength(0), 0);
}

TEST(Base64, DecodesLenientlyAndStaysInsideTheText) {
    // A lone "Z" still yields a byte: its value 25 shifted left by 2 is 100, or 0x64. A character
    // outside the alphabet ends the run, so one at the very start gives an empty result.
    const struct {
        const char* text;
        long n;
        std::string bytes;
    } cases[] = {
        {"A///", -1, "\x03\xFF\xFF"},
        {" \t Zm9v", -1, "foo"},  // leading blanks skipped
        {"Zg==", -1, "f"},
        {"Zm8", -1, "fo"},   // unpadded
        {"Zm 9v", -1, "f"},  // a space ends the run
        {"Zm9vYmFy\r\nZm9v", -1, "foobar"},
        {"Zm9vYmFy", 4, "foo"},  // only n characters are read
        {"Z", -1, std::string(1, '\x64')},
        {"*Zm9v", -1, ""},
        {"", -1, ""},
    };
    for (const auto& c : cases) {
        // The old contents show that decoding replaces the buffer and also clears it when nothing
        // can be decoded.
        Ze_Buffer b = Make("old contents");
        b.DecodeBase64(c.text, c.n);
        EXPECT_EQ(Text(b), c.bytes) << c.text;
        // An empty result may have no block, and then there is no byte behind the data to read.
        if (b.GetLength() > 0) {
            EXPECT_EQ(Behind(b), 0);
        }
    }
    Ze_Buffer b = Make("x");
    b.DecodeBase64(nullptr, 5);
    EXPECT_EQ(b.GetLength(), 0);
    b = Make("x");
    b.DecodeBase64("QUJD", 0);
    EXPECT_EQ(b.GetLength(), 0);
    // The text may be the buffer's own contents.
    Ze_Buffer self = Make("QUJD");
    // The four characters are read from the very block that receives the three decoded bytes.
    self.DecodeBase64(self, self.GetLength());
    EXPECT_EQ(Text(self), "ABC");
}

}  // namespace
