// Lists of byte buffers and the buffer element handler.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ze_buffer.h"
#include "ze_string.h"

namespace {

const unsigned char* Bytes(const char* s) {
    return reinterpret_cast<const unsigned char*>(s);
}

// Builds the string from the stored length, so zero bytes inside the buffer are kept and no
// terminator is needed.
std::string Text(const Ze_Buffer& b) {
    return std::string(static_cast<const char*>(b), static_cast<std::size_t>(b.GetLength()));
}

TEST(BufferBase64, EncodeGivesAnEightBitString) {
    const struct {
        const char* bytes;
        long n;
        // The first case covers bytes above 0x7F: 03 FF FF splits into the six-bit groups 0, 63,
        // 63, 63, hence A///. The next two leave one and two bytes over, which take two and one
        // padding signs.
        const char* text;
    } cases[] = {{"\x03\xFF\xFF", 3, "A///"}, {"f", 1, "Zg=="}, {"fo", 2, "Zm8="}, {"foobar", 6, "Zm9vYmFy"}};
    for (const auto& c : cases) {
        Ze_AString text = Ze_Buffer(Bytes(c.bytes), c.n).EncodeBase64();
        EXPECT_STREQ(static_cast<const char*>(text), c.text);
        EXPECT_EQ(text.GetLength(), static_cast<int>(std::strlen(c.text)));
        Ze_Buffer back;
        back.DecodeBase64(text, text.GetLength());
        EXPECT_EQ(Text(back), std::string(c.bytes, static_cast<std::size_t>(c.n)));
    }
    EXPECT_EQ(Ze_Buffer().EncodeBase64().GetLength(), 0);
}

TEST(BuffList, AddInsertAndAccess) {
    Ze_BuffList list;
    Ze_Buffer shared(Bytes("abc"), 3);
    EXPECT_EQ(list.Add(shared), 0);
    EXPECT_EQ(static_cast<const void*>(*list.GetItem(0)), static_cast<const void*>(shared));  // shares the bytes
    EXPECT_EQ(list.Add(Bytes("de"), 2), 1);
    EXPECT_EQ(list.Insert(0, Bytes("z"), 1), 0);
    // An index past the end appends: three elements are present, so the new one lands at 3.
    EXPECT_EQ(list.Insert(99, shared), 3);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(Text(list[0]), "z");
    EXPECT_EQ(Text(list[1]), "abc");
    EXPECT_EQ(Text(list[2]), "de");

    EXPECT_EQ(list.GetItem(99), nullptr);
    // Unlike GetItem, an index out of range gives an empty buffer here, even on a list with no
    // elements.
    EXPECT_EQ(list.GetItemNN(99).GetLength(), 0);
    EXPECT_EQ(Ze_BuffList().GetItemNN(0).GetLength(), 0);

    // Writing an element leaves the buffer it was added from alone.
    list.GetSafeItem(1)->Append(Bytes("!"), 1);
    // The insert at 0 moved this element from index 0 to 1.
    EXPECT_EQ(Text(list[1]), "abc!");
    EXPECT_EQ(Text(shared), "abc");
    EXPECT_EQ(list.GetSafeItem(4), nullptr);
}

TEST(BuffList, CopiesAndAppending) {
    Ze_BuffList a;
    a.Add(Bytes("one"), 3);
    Ze_BuffList b(a);
    b.GetSafeItem(0)->SetAt(0, 'O');
    EXPECT_EQ(Text(a[0]), "one");
    EXPECT_EQ(Text(b[0]), "One");
    // The result is the new count, one element plus one from b, not an index as with Add; a null
    // list adds nothing.
    EXPECT_EQ(a.Append(&b), 2);
    EXPECT_EQ(a.Append(nullptr), 2);
    EXPECT_EQ(Text(a[1]), "One");
}

TEST(BuffList, HandlerOrdersByBytesThenLength) {
    Ze_BufferHandler& h = Ze_Buffer::_ZeBufferHandler;
    Ze_Buffer empty;
    Ze_Buffer ab(Bytes("ab"), 2);
    Ze_Buffer ac(Bytes("ac"), 2);
    Ze_Buffer abc(Bytes("abc"), 3);
    Ze_Buffer high(Bytes("\xF0"), 1);
    EXPECT_EQ(h._CompareItem(&empty, &empty), 0);
    EXPECT_EQ(h._CompareItem(&ab, &ab), 0);
    EXPECT_LT(h._CompareItem(&ab, &ac), 0);
    // The shared bytes are equal, so the lengths 2 and 3 decide.
    EXPECT_LT(h._CompareItem(&ab, &abc), 0);
    EXPECT_GT(h._CompareItem(&abc, &ab), 0);
    // 0xF0 is 240 against 97 for 'a'; as a signed char it would be -16 and sort first.
    EXPECT_GT(h._CompareItem(&high, &ab), 0);  // bytes compare unsigned
    EXPECT_LT(h._CompareItem(&empty, &ab), 0);
}

}  // namespace
