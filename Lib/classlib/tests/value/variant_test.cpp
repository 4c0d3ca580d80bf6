// Values: construction, sharing, moving, clearing, object references, type
// names and the binary form.
#include "ze_variant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fake_var_object.h"
#include "variant_values.h"

namespace {

Ze_Buffer BufferOf(const std::vector<unsigned char>& bytes) {
    return Ze_Buffer(bytes.data(), static_cast<long>(bytes.size()));
}

// Looks at the whole object, so payload bytes left behind under an empty tag are found too, which
// a look at vt would miss.
bool AllZero(const Ze_Variant& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof(v); ++i)
        if (p[i] != 0)
            return false;
    return true;
}

// ---- construction, copying, clearing

TEST(Variant, ConstructionSetsTagAndPayload) {
    Ze_Variant empty;
    EXPECT_EQ(empty.vt, ZE_VT_EMPTY);
    EXPECT_TRUE(AllZero(empty));

    EXPECT_EQ(Ze_Variant(7).vt, ZE_VT_INTEGER);
    EXPECT_EQ(Ze_Variant(7).ToInteger(), 7);
    EXPECT_EQ(Ze_Variant(2.5).vt, ZE_VT_DECIMAL);
    EXPECT_EQ(Ze_Variant(Ze_Currency(1, 5000)).GetConstCurrency()->GetValue(), 15000);
    EXPECT_EQ(Ze_Variant(Ze_DateTime(2.25)).GetConstDateTime()->GetStoredValue(), 2.25);

    const Ze_Variant text(u"hello", 4);
    EXPECT_EQ(text.vt, ZE_VT_STRING);
    EXPECT_EQ(Text(*text.GetConstStr()), u"hell");
    EXPECT_EQ(Text(*Ze_Variant(u"whole").GetConstStr()), u"whole");

    Ze_Variant v;
    const unsigned char raw[] = {1, 2, 3};
    v.SetBinary(raw, 3);
    EXPECT_EQ(v.vt, ZE_VT_BINARY);
    EXPECT_EQ(Bytes(*v.GetConstBinary()), (std::vector<unsigned char>{1, 2, 3}));

    // Refused date parts leave day 0.
    v.SetDate(2003, 2, 29, 0, 0, 0);
    EXPECT_EQ(v.vt, ZE_VT_DATE);
    EXPECT_EQ(v.GetConstDateTime()->GetStoredValue(), 0.0);
    v.SetDate(-0.75);
    EXPECT_EQ(v.GetConstDateTime()->GetStoredValue(), -1.25);
}

TEST(Variant, CopiesShareTextAndBytes) {
    const Ze_WString text(u"shared");
    const Ze_Variant a(text);
    const Ze_Variant b(a);
    EXPECT_EQ(static_cast<const char16_t*>(*b.GetConstStr()), static_cast<const char16_t*>(text));

    Ze_Variant c;
    c.SetBinary(Ze_Buffer(reinterpret_cast<const unsigned char*>("ab"), 2));
    Ze_Variant d;
    d = c;
    EXPECT_EQ(d.GetConstBinary()->GetPtr(0), c.GetConstBinary()->GetPtr(0));
}

TEST(Variant, SetFromItselfAndFromNull) {
    Ze_Variant v(u"keep");
    const Ze_Variant& self = v;
    v = self;
    EXPECT_EQ(Text(v.ToString()), u"keep");
    Ze_Variant arr = Array({1, 2});
    arr.Set(arr);
    EXPECT_EQ(arr.GetConstArray()->Count(), 2);

    // A null pointer empties the value; assigning one to a list instead keeps its items.
    v = static_cast<const Ze_Variant*>(nullptr);
    EXPECT_EQ(v.vt, ZE_VT_EMPTY);
    Ze_Variant n(5);
    v = &n;
    EXPECT_EQ(v.ToInteger(), 5);
}

TEST(Variant, SetFromAnItemOfItsOwnArray) {
    Ze_VariantList list;
    list.Add(Ze_Variant(u"inner"));
    list.Add(Ze_Variant(42));
    Ze_Variant v(list);
    list.Clear();  // the value holds the only reference to the items
    // The source lies inside the array this assignment releases. Its payload must be taken over
    // first, or the item is gone before it is read.
    v = (*v.GetConstArray())[0];
    EXPECT_EQ(Text(v.ToString()), u"inner");
    // The braces make the argument an object; with parentheses in their place the line would
    // declare a function.
    Ze_Variant w(Ze_VariantList{});
    w.GetArray()->Add(Ze_Variant(42));
    w = (*w.GetConstArray())[0];
    EXPECT_EQ(w.vt, ZE_VT_INTEGER);
    EXPECT_EQ(w.ToInteger(), 42);
}

TEST(Variant, MovesTakeThePayloadAndLeaveTheSourceEmpty) {
    Ze_Variant text(u"moved");
    Ze_Variant taken(std::move(text));
    EXPECT_TRUE(AllZero(text));
    EXPECT_EQ(Text(taken.ToString()), u"moved");

    // The source may be an item of the target's own array.
    Ze_Variant v(Ze_VariantList{});
    v.GetArray()->Add(Ze_Variant(u"inner"));
    // The payload has to leave the item before the old array goes, since releasing the array
    // destroys the item as well.
    v = std::move(*v.GetArray()->GetSafeItem(0));
    EXPECT_EQ(Text(v.ToString()), u"inner");

    // A moved object reference is released once, by its last holder.
    FakeVarObject owner(u"owner");
    FakeVarObject object(u"obj");
    {
        Ze_Variant a = ObjectValue(object, &owner);
        Ze_Variant b;
        // After the move a holds nothing, so at the end of the block b alone releases the object.
        // A counter of 2 would mean that both did.
        b = std::move(a);
        EXPECT_TRUE(AllZero(a));
        EXPECT_EQ(object.destroyed, 0);
    }
    EXPECT_EQ(object.destroyed, 1);
}

TEST(Variant, CopiedArrayItemsAreCopiedOnWrite) {
    Ze_Variant a = Array({1, 2});
    Ze_Variant b(a);
    // The copy shares its items with a, so this write needs a private item first; otherwise a
    // would read 99 as well.
    b.GetArray()->GetSafeItem(0)->Set(99);
    EXPECT_EQ(a.GetConstArray()->GetItemNN(0).ToInteger(), 1);
    EXPECT_EQ(b.GetConstArray()->GetItemNN(0).ToInteger(), 99);
}

TEST(Variant, ClearReturnsToAllZeroBytes) {
    // The loop works on copies, so Clear also has to let go of payloads that are still shared.
    // Currency -1 is stored as -10000, which sets bits in each of its eight bytes and so exposes a
    // byte that Clear misses.
    for (Ze_Variant v :
         {Ze_Variant(u"text"), Ze_Variant(3), Ze_Variant(1.5), Array({1}), Ze_Variant(Ze_Currency(-1, 0))}) {
        v.Clear();
        EXPECT_EQ(v.vt, ZE_VT_EMPTY);
        EXPECT_TRUE(AllZero(v));
    }
}

TEST(Variant, ObjectReferencesAreCountedAndReleasedOnce) {
    FakeVarObject owner(u"owner");
    FakeVarObject object(u"obj");
    {
        Ze_Variant a = ObjectValue(object, &owner);
        Ze_Variant b(a);
        Ze_Variant c;
        c = b;
        // Three values hold the object. Clearing two must not destroy it; c does so at the end of
        // the block.
        a.Clear();
        b.Clear();
        EXPECT_EQ(object.destroyed, 0);
    }
    EXPECT_EQ(object.destroyed, 1);

    // Without component or context the reference does not count.
    FakeVarObject loose;
    { Ze_Variant v = ObjectValue(loose); }
    EXPECT_EQ(loose.destroyed, 0);
    // A null object takes the component.
    Ze_Variant v;
    v.SetObject(nullptr, &owner, nullptr);
    EXPECT_EQ(v.GetConstObject()->GetObjectW(), &owner);
}

// ---- type names

TEST(Variant, TypeNames) {
    const Ze_Variant probe;
    // Case does not matter, and a size in brackets is ignored. Unknown names and a null pointer
    // give 0, which is also the tag of an empty value, so the result cannot tell these apart.
    const struct {
        const char16_t* name;
        int tag;
    } keywords[] = {
        {u"INTEGER", 3},    {u"int", 3},      {u"integral", 3}, {u"DECIMAL", 5},  {u"decimal(10)", 5},
        {u"STRING", 8},     {u"CURRENCY", 6}, {u"DATE", 7},     {u"DATETIME", 7}, {u"BLOB", 13},
        {u"ARRAY", 0x2000}, {u"null", 1},     {u"NULL", 1},     {u"BINARY", 0},   {u"object", 0},
        {u"DEC", 0},        {u"", 0},         {nullptr, 0},
    };
    for (const auto& k : keywords)
        EXPECT_EQ(probe.GetTypeNo(k.name), k.tag)
            << (k.name ? std::string(k.name, k.name + std::char_traits<char16_t>::length(k.name)) : "null");

    // The two directions do not mirror each other: GetTypeString calls tag 13 BINARY, a name for
    // which GetTypeNo gives 0, while BLOB is the name it accepts.
    const struct {
        unsigned short tag;
        const char16_t* name;
    } names[] = {
        {0, u"null"},       {1, u"null"},        {3, u"INTEGER"}, {5, u"DECIMAL"},
        {6, u"CURRENCY"},   {7, u"DATE"},        {8, u"STRING"},  {13, u"BINARY"},
        {0x2000, u"ARRAY"}, {0x4000, u"object"}, {2, u"UNKNOWN"}, {0xFFFF, u"UNKNOWN"},
    };
    for (const auto& n : names) {
        Ze_Variant v;
        v.vt = n.tag;
        EXPECT_EQ(std::u16string(v.GetTypeString()), n.name) << n.tag;
        // The tag was set by hand over an empty payload. It goes back before v is destroyed, so
        // that clean-up does not take that payload for text, an array or an object.
        v.vt = ZE_VT_EMPTY;
    }
}

// ---- binary form

TEST(VariantStream, SavesByteExactRecords) {
    Ze_Variant date;
    date.SetDate(2004, 1, 15, 0, 0, 0);
    Ze_Variant binary;
    const unsigned char raw[] = {0xDE, 0xAD};
    binary.SetBinary(raw, 2);
    Ze_Variant null;
    null.vt = ZE_VT_NULL;

    // A record is a two-byte tag, high byte first, then the payload in the same byte order. Text
    // carries a two-byte count and binary data a four-byte one; an array writes its tag alone,
    // without its items. Currency -1.5 is -15000, which ends in 0xC568.
    const struct {
        Ze_Variant value;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {Ze_Variant(Ze_Currency(u"-1.5")), {0x00, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC5, 0x68}},
        {Ze_Variant(u""), {0x00, 0x08, 0x00, 0x00}},
        {Ze_Variant(u"AB"), {0x00, 0x08, 0x00, 0x02, 'A', 'B'}},
        {Ze_Variant(-2), {0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xFE}},
        {Ze_Variant(1.0), {0x00, 0x05, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {date, {0x00, 0x07, 0x40, 0xE2, 0x8E, 0x20, 0, 0, 0, 0}},  // 38001.0
        {binary, {0x00, 0x0D, 0, 0, 0, 2, 0xDE, 0xAD}},
        {Array({1, 2}), {0x20, 0x00}},
        {Ze_Variant(), {0x00, 0x00}},
        {null, {0x00, 0x01}},
    };
    for (const auto& c : cases) {
        Ze_Buffer out;
        const unsigned char prefix[] = {0x55};
        out.Append(prefix, 1);
        // Save appends: the byte already in the buffer must stay, and the result is the new total
        // length, not the size of the record. An empty value adds 2 bytes and returns 3.
        const int end = c.value.Save(out, 1252);
        std::vector<unsigned char> expected{0x55};
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(Bytes(out), expected) << c.value.vt;
        EXPECT_EQ(end, static_cast<int>(expected.size()));
    }
}

TEST(VariantStream, RoundTripsEveryType) {
    Ze_Variant binary;
    const unsigned char raw[] = {0, 1, 0xFF};
    binary.SetBinary(raw, 3);
    Ze_Variant date;
    date.SetDate(1899, 12, 29, 6, 0, 0);
    // The currency is the smallest 64-bit count, -2^63 ten-thousandths, and the date lies before
    // day 0, where the stored double and the day count differ.
    const Ze_Variant values[] = {Ze_Variant(INT32_MIN),
                                 Ze_Variant(-0.1),
                                 Ze_Variant(Ze_Currency(u"-922337203685477.5808")),
                                 date,
                                 Ze_Variant(u"caf\u00e9"),
                                 binary,
                                 Ze_Variant(u"")};
    Ze_Buffer stream;
    for (const Ze_Variant& v : values)
        ASSERT_GT(v.Save(stream, 1252), 0);
    int offset = 0;
    for (const Ze_Variant& v : values) {
        Ze_Variant back;
        // Load returns where the next record starts, which chains the reads: the first record
        // takes 2 + 4 bytes, so the second begins at 6. The assertion below ends the test on -1
        // before that could serve as an offset.
        offset = back.Load(stream, offset, 1252);
        ASSERT_GT(offset, 0);
        EXPECT_EQ(back == v, 1) << v.vt;
    }
    EXPECT_EQ(offset, stream.GetLength());
}

TEST(VariantStream, LoadsArraysAndObjectsEmpty) {
    Ze_Variant v;
    EXPECT_EQ(v.Load(BufferOf({0x20, 0x00}), 0, 0), 2);
    EXPECT_EQ(v.vt, ZE_VT_ARRAY);
    EXPECT_EQ(v.GetConstArray()->Count(), 0);
    v.GetArray()->Add(Ze_Variant(1));  // a usable list
    EXPECT_EQ(v.Load(BufferOf({0x40, 0x00}), 0, 0), 2);
    EXPECT_EQ(v.vt, ZE_VT_OBJECT);
    EXPECT_EQ(v.GetConstObject()->GetObjectW(), nullptr);
    // A tag the system does not know carries nothing and converts like empty.
    EXPECT_EQ(v.Load(BufferOf({0x12, 0x34, 0x99}), 0, 0), 2);
    EXPECT_EQ(v.vt, 0x1234);
    EXPECT_EQ(v.ToInteger(), 0);
}

TEST(VariantStream, RejectsShortOrDamagedRecords) {
    // The tag left behind shows how far Load came. If the tag cannot be read, the value is empty;
    // if the payload is short, the tag stays with nothing behind it. The count 0x7FFFFFFF has to
    // be compared with the bytes that remain: added to the offset 6 it would overflow a 32-bit
    // int.
    const struct {
        std::vector<unsigned char> bytes;
        int offset;
        unsigned short tagLeft;
    } cases[] = {
        {{}, 0, ZE_VT_EMPTY},
        {{0x00}, 0, ZE_VT_EMPTY},
        {{0x00, 0x01}, 2, ZE_VT_EMPTY},  // offset at the end
        {{0x00, 0x01}, 3, ZE_VT_EMPTY},  // beyond it
        {{0x00, 0x01}, -1, ZE_VT_EMPTY},
        {{0x00, 0x03, 1, 2, 3}, 0, ZE_VT_INTEGER},
        {{0x00, 0x05, 1, 2, 3, 4, 5, 6, 7}, 0, ZE_VT_DECIMAL},
        {{0x00, 0x06, 1}, 0, ZE_VT_CURRENCY},
        {{0x00, 0x07}, 0, ZE_VT_DATE},
        {{0x00, 0x08, 0x00}, 0, ZE_VT_STRING},
        {{0x00, 0x08, 0x00, 0x03, 'a', 'b'}, 0, ZE_VT_STRING},
        {{0x00, 0x08, 0x80, 0x00, 'a'}, 0, ZE_VT_STRING},  // negative count
        {{0x00, 0x08, 0xFF, 0xFF}, 0, ZE_VT_STRING},
        {{0x00, 0x0D, 0, 0, 0}, 0, ZE_VT_BINARY},
        {{0x00, 0x0D, 0, 0, 0, 5, 1, 2}, 0, ZE_VT_BINARY},
        {{0x00, 0x0D, 0x80, 0, 0, 0, 1}, 0, ZE_VT_BINARY},  // negative count
        {{0x00, 0x0D, 0x7F, 0xFF, 0xFF, 0xFF, 1}, 0, ZE_VT_BINARY},
    };
    for (const auto& c : cases) {
        Ze_Variant v(u"previous");
        // An exact-size copy so that reading past the end is caught.
        const Ze_Buffer in = BufferOf(c.bytes);
        EXPECT_EQ(v.Load(in, c.offset, 1252), -1) << c.bytes.size() << " @" << c.offset;
        EXPECT_EQ(v.vt, c.tagLeft);
        EXPECT_EQ(v.ToInteger(), 0);
        EXPECT_EQ(Text(v.ToString()).find(u"previous"), std::u16string::npos);
    }
}

TEST(VariantStream, LoadWithAKnownTag) {
    const Ze_Buffer in = BufferOf({0x00, 0x00, 0x00, 0x2A});
    Ze_Variant v;
    // With the tag given, offset 0 is the payload itself: 0x0000002A is 42, and the result counts
    // just its four bytes.
    EXPECT_EQ(v.Load(ZE_VT_INTEGER, in, 0, 0), 4);
    EXPECT_EQ(v.ToInteger(), 42);
    // A null value whose tag ends the buffer: no payload, offset = length.
    EXPECT_EQ(v.Load(ZE_VT_NULL, in, 4, 0), 4);
    EXPECT_EQ(v.vt, ZE_VT_NULL);
    EXPECT_EQ(v.Load(BufferOf({0x00, 0x01}), 0, 0), 2);
    EXPECT_EQ(v.vt, ZE_VT_NULL);
    EXPECT_EQ(v.Load(ZE_VT_NULL, in, 5, 0), -1);
    EXPECT_EQ(v.vt, ZE_VT_EMPTY);
    // In an empty buffer offset 0 is already the end, so 0 is a success here; failure is -1.
    EXPECT_EQ(v.Load(ZE_VT_NULL, Ze_Buffer(), 0, 0), 0);
}

TEST(VariantStream, LongTextIsRefusedInsteadOfWrapping) {
    const std::u16string fits(32767, u'x');
    const std::u16string tooLong(32768, u'x');
    Ze_Buffer out;
    // The count is a signed 16-bit number, so 32767 bytes is the most a text record can carry,
    // 32771 with tag and count.
    EXPECT_EQ(Ze_Variant(fits.c_str()).Save(out, 1252), 2 + 2 + 32767);
    Ze_Variant back;
    EXPECT_EQ(back.Load(out, 0, 1252), out.GetLength());
    EXPECT_EQ(back.GetConstStr()->GetLength(), 32767);

    const long before = out.GetLength();
    // A refused text writes nothing, not even its tag, so the buffer still ends with a whole
    // record.
    EXPECT_EQ(Ze_Variant(tooLong.c_str()).Save(out, 1252), -1);
    EXPECT_EQ(out.GetLength(), before);
    // Counted in 8-bit bytes: 11000 characters of three UTF-8 bytes each.
    const std::u16string wide(11000, u'\uAC00');
    // 11000 * 3 = 33000 bytes is over the limit, although the character count is well below it.
    EXPECT_EQ(Ze_Variant(wide.c_str()).Save(out, 65001), -1);
    EXPECT_EQ(out.GetLength(), before);
}

TEST(VariantStream, TextTravelsInTheCodePage) {
    Ze_Buffer out;
    Ze_Variant(u"\u00e9").Save(out, 1252);
    EXPECT_EQ(Bytes(out), (std::vector<unsigned char>{0x00, 0x08, 0x00, 0x01, 0xE9}));
    Ze_Buffer utf8;
    Ze_Variant(u"\u00e9").Save(utf8, 65001);
    EXPECT_EQ(Bytes(utf8), (std::vector<unsigned char>{0x00, 0x08, 0x00, 0x02, 0xC3, 0xA9}));
    Ze_Variant back;
    // The record does not name its code page, so Load needs the one given to Save; read as 1252,
    // the two bytes would become two characters.
    back.Load(utf8, 0, 65001);
    EXPECT_EQ(Text(back.ToString()), u"\u00e9");
}

// ---- list

TEST(VariantList, ItemsAndNullEntries) {
    Ze_VariantList list;
    EXPECT_EQ(list.Add(Ze_Variant(1)), 0);
    EXPECT_EQ(list.Insert(0, Ze_Variant(u"first")), 0);
    // The last argument lets the list grow: it holds two items, so index 2 becomes a null entry
    // and the count 4. Without it, as with index 9 below, Set fails.
    EXPECT_EQ(list.Set(3, Ze_Variant(3), 1), 0);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetItem(2), nullptr);
    // For a missing entry GetItem returns a null pointer, but GetItemNN returns one shared null
    // value, so its result can be read without a check.
    EXPECT_EQ(&list.GetItemNN(2), &Ze_Variant::_ZeNullVariant);
    EXPECT_EQ(&list.GetItemNN(99), &Ze_Variant::_ZeNullVariant);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_LT(list.Set(9, Ze_Variant(9)), 0);
    EXPECT_EQ(list.GetSafeItem(9), nullptr);
    // GetSafeItem fills a null entry inside the list with an empty value but does not extend the
    // list, which is why index 9 gave a null pointer.
    Ze_Variant* created = list.GetSafeItem(2);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->vt, ZE_VT_EMPTY);
    EXPECT_EQ(list.Set(0, static_cast<const Ze_Variant*>(nullptr)), 0);
    EXPECT_EQ(list.GetItem(0), nullptr);
}

TEST(VariantList, LinksShareItemsAndAssignShareArrays) {
    Ze_VariantList a;
    a.Add(Ze_Variant(u"x"));
    Ze_VariantList b;
    // AddLink takes the item itself and not a copy, as the equal addresses show.
    b.AddLink(a.GetItem(0));
    EXPECT_EQ(b.GetItem(0), a.GetItem(0));

    Ze_VariantList c;
    // Assign and Append return the resulting count. A null pointer changes nothing, so both then
    // return the old 2.
    EXPECT_EQ(c.Assign(&a), 1);
    EXPECT_EQ(c.Append(&b), 2);
    EXPECT_EQ(c.Assign(nullptr), 2);
    EXPECT_EQ(c.Append(nullptr), 2);
    c += b;
    EXPECT_EQ(c.Count(), 3);
    c = &a;
    EXPECT_EQ(c.Count(), 1);
    c = static_cast<const Ze_VariantList*>(nullptr);
    EXPECT_EQ(c.Count(), 1);
}

}  // namespace
