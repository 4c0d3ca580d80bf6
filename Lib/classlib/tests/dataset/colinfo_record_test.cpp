// Column lists (type keywords, sorted lookup, binary form) and records (flags,
// binary form of every cell type, refusal of damaged or oversized input
// without losing a value slot).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ze_colinfo.h"
#include "ze_record.h"

namespace {

// Checks column lists, records and record lists mainly through their binary form. The helpers turn
// buffers into byte vectors and back, so a saved form can be compared with literal bytes, cut
// short or altered, and loaded again. The refusal tests save a good form first and then load every
// shorter prefix of it. Bytes gives an empty vector when the buffer has no data pointer, so empty
// buffers can be compared too.
std::vector<unsigned char> Bytes(const Ze_Buffer& b) {
    const unsigned char* p = b.GetPtr(0);
    return p ? std::vector<unsigned char>(p, p + b.GetLength()) : std::vector<unsigned char>();
}

Ze_Buffer BufferOf(const std::vector<unsigned char>& bytes) {
    return Ze_Buffer(bytes.data(), static_cast<long>(bytes.size()));
}

std::u16string Text(const Ze_WString& s) {
    // The conversion may give a null pointer, from which a std::u16string must not be built; null
    // is read as empty text.
    const char16_t* p = s;
    return p ? std::u16string(p) : std::u16string();
}

Ze_ColInfo Column(const char16_t* id, short type, short size, int orgIdx) {
    Ze_ColInfo c{Ze_WString(id)};
    c.type = type;
    c.size = size;
    c.orgIdx = orgIdx;
    return c;
}

// The keywords mix upper and lower case, and null gives 1, the same code as VARCHAR. As char gives
// 12 but VARCHAR gives 1, finding "char" somewhere inside a keyword must not count as a match.
TEST(ColList, TypeKeywordsMatchByLeadingCharacters) {
    const struct {
        const char16_t* keyword;
        int code;
    } cases[] = {{u"integer", 2}, {u"DateTime", 8}, {u"VARCHAR", 1}, {u"blob", 9}, {u"Currency", 5},
                 {u"decimal", 4}, {u"char", 12},    {u"url", 10},    {nullptr, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Ze_ColList::GetTypeNo(c.keyword), c.code);
    EXPECT_EQ(std::u16string(Ze_ColList::GetTypeStr(3)), u"STRING");
    EXPECT_EQ(std::u16string(Ze_ColList::GetTypeStr(9)), u"BLOB");
}

TEST(ColList, SortedListReplacesEqualIdAndFindsIgnoringCase) {
    Ze_ColList list;
    const Ze_ColInfo b = Column(u"b", 2, 4, 0), a = Column(u"A", 1, 8, 1), b2 = Column(u"B", 4, 0, 2);
    // Starts at a value that neither outcome uses, so the checks show that Add really sets it: 1
    // for a new entry, 0 for a replaced one.
    int added = -1;
    EXPECT_EQ(list.Add(&b, added), 0);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(list.Add(&a, added), 0);
    // Adding A moved b from index 0 to 1. B equals b when case is ignored, so it replaces that
    // entry: Add returns 1, the count stays 2 and the type at index 1 becomes 4.
    EXPECT_EQ(list.Add(&b2, added), 1);
    EXPECT_EQ(added, 0);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FindId(u"a"), 0);
    EXPECT_EQ(list[1].type, 4);
    EXPECT_EQ(list.FindId(u"zz"), -1);
    EXPECT_EQ(list.Add(nullptr), -1);

    // Constructed with 0, the list keeps the order of adding, so A stays at index 1 instead of
    // moving ahead of b.
    Ze_ColList unsorted(0);
    unsorted.Add(&b);
    unsorted.Add(&a);
    EXPECT_EQ(unsorted.FindId(u"A"), 1);
}

TEST(ColList, BinaryFormWalksOriginalIndexesAndFillsGaps) {
    Ze_ColList list(0);
    const Ze_ColInfo x = Column(u"x", 2, 4, 0), z = Column(u"z", 1, 10, 2);
    list.Add(&x);
    list.Add(&z);
    Ze_Buffer out;
    // Six bytes of head, seven for x (length 2, one character, type 2, size 2) and six for
    // original index 1, whose length, type and size are all zero. The two entries cover indexes 0
    // and 1; z, at index 2, lies beyond them.
    EXPECT_EQ(list.Save(out, 1252), 6 + 7 + 6);
    const std::vector<unsigned char> expected = {0xFF, 0x08, 0x07, 0xD0, 0x00, 0x02,  // head, count 2
                                                 0x00, 0x01, 'x',  0x00, 0x02, 0x00, 0x04,
                                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};  // index 1: no column
    EXPECT_EQ(Bytes(out), expected);

    Ze_ColList back;
    // Load returns the offset behind the last byte it read, which equals the buffer length when it
    // starts at 0.
    EXPECT_EQ(back.Load(out, 0, 1252), out.GetLength());
    // The entry without an id adds no column on loading, so one column comes back although the
    // stored count is 2.
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(Text(back[0].id), u"x");
    EXPECT_EQ(back[0].type, 2);
    EXPECT_EQ(back[0].size, 4);
    EXPECT_EQ(back[0].orgIdx, 0);
}

TEST(ColList, LoadRefusesDamagedInputAndEmptiesTheList) {
    Ze_ColList list(0);
    const Ze_ColInfo a = Column(u"abc", 1, 1, 0), b = Column(u"de", 2, 2, 1);
    list.Add(&a);
    list.Add(&b);
    Ze_Buffer good;
    list.Save(good, 0);
    const std::vector<unsigned char> bytes = Bytes(good);
    // Every cut short of the whole form is refused.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        Ze_ColList back;
        // The list holds a column beforehand, so a count of 0 afterwards proves that the failed
        // Load emptied it.
        back.Add(&a);
        const std::vector<unsigned char> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_LT(back.Load(BufferOf(part), 0, 0), 0) << cut;
        EXPECT_EQ(back.Count(), 0) << cut;
    }
    std::vector<unsigned char> wrongMagic = bytes;
    // Changes the second head byte from 0x08 to 0x09 and leaves the rest intact, so only the head
    // can cause the refusal.
    wrongMagic[1] = 0x09;
    Ze_ColList back;
    EXPECT_EQ(back.Load(BufferOf(wrongMagic), 0, 0), -1);
}

TEST(ColList, SaveRefusesMoreColumnsThanTheCountHolds) {
    Ze_ColList list(0);
    // 0x10000 is one more than the two-byte count can hold (0xFFFF). The list must be unsorted
    // here: a sorted one would replace the entry each time, since every id is "c".
    for (int i = 0; i < 0x10000; ++i) {
        Ze_ColInfo c{Ze_WString(u"c")};
        c.orgIdx = i;
        list.Add(&c);
    }
    Ze_Buffer out;
    // Two bytes are already in the buffer; a length still at 2 shows that the refused Save
    // appended no partial form.
    out.Append(reinterpret_cast<const unsigned char*>("ab"), 2);
    EXPECT_EQ(list.Save(out, 0), -1);
    EXPECT_EQ(out.GetLength(), 2);
}

TEST(Record, FlagsKeepTheirOwnBits) {
    Ze_Record r;
    r.flags = 0x104;
    // Selection is bit 0x1000, so 0x104 becomes 0x1104 and then 0x104 again. Clearing the filter
    // removes 0x100 and leaves 0x004, and SetType(2) replaces that 4 rather than adding to it,
    // giving 0x002.
    r.SetSelect(1);
    EXPECT_EQ(r.flags, 0x1104u);  // the filter flag stays
    r.SetSelect(0);
    EXPECT_EQ(r.flags, 0x104u);
    r.SetFilter(0);
    r.SetType(2);
    EXPECT_EQ(r.flags, 0x002u);
    EXPECT_EQ(r.GetType(), 2);
}

TEST(Record, FormCarriesCellsFlagsAndOriginalIndex) {
    Ze_Record r;
    const Ze_Variant five(5), text(u"hi");
    r.SetColumn(0, &five);
    r.SetColumn(2, &text);  // cell 1 stays absent
    r.flags = 0x1002;
    r.orgIdx = 3;
    Ze_Buffer out;
    // The type argument -1 keeps the record's own type, so flags 0x1002 are written as they are.
    // The 20 bytes are 6 of head, 6 for the integer, 2 for the absent cell and 6 for the text.
    EXPECT_EQ(r.Save(out, -1, 0), 20);
    const std::vector<unsigned char> expected = {0x00, 0x03, 0x10, 0x02, 0x00, 0x03,  // 3 cells, flags, orgIdx
                                                 0x00, 0x03, 0x00, 0x00, 0x00, 0x05,  // INTEGER 5
                                                 0x00, 0x00,                          // absent
                                                 0x00, 0x08, 0x00, 0x02, 'h',  'i'};
    EXPECT_EQ(Bytes(out), expected);

    Ze_Record back;
    EXPECT_EQ(back.Load(out, 0, 0), out.GetLength());
    EXPECT_EQ(back.flags, 0x1002u);
    EXPECT_NE(back.GetSelect(), 0);
    EXPECT_EQ(back.GetType(), 2);
    EXPECT_EQ(back.orgIdx, 3);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.GetItem(0)->ToInteger(), 5);
    EXPECT_EQ(back.GetItem(1), nullptr);
    EXPECT_EQ(Text(back.GetItem(2)->ToString()), u"hi");

    Ze_Buffer typed;
    // An original index of -1 is stored as FF FF. The type argument 1 replaces the record's type 2
    // in the low flags byte, at offset 3.
    r.orgIdx = -1;
    r.Save(typed, 1, 0);
    EXPECT_EQ(Bytes(typed)[3], 0x01);
    EXPECT_EQ(Bytes(typed)[4], 0xFF);
    EXPECT_EQ(Bytes(typed)[5], 0xFF);
}

TEST(Record, LoadRefusesTruncatedInput) {
    Ze_Record r;
    const Ze_Variant d(2.5), s(u"abc");
    r.SetColumn(0, &d);
    r.SetColumn(1, &s);
    Ze_Buffer out;
    r.Save(out, 1, 0);
    const std::vector<unsigned char> bytes = Bytes(out);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        Ze_Record back;
        // A cell is set beforehand so that the count of 0 below shows the refused Load cleared the
        // record.
        back.SetColumn(0, &d);
        const std::vector<unsigned char> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_LT(back.Load(BufferOf(part), 0, 0), 0) << cut;
        EXPECT_EQ(back.Count(), 0) << cut;
    }
    // A cell count the bytes cannot hold.
    EXPECT_LT(Ze_Record().Load(BufferOf({0xFF, 0xFF, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x00}), 0, 0), 0);
}

// A row of every cell type, long enough that its value slots come in
// several batches: read back cell by cell as the value reader reads each
// cell, and written again to the very same bytes.
Ze_Record RowOfEveryCellType() {
    Ze_Buffer bytes;
    // The data contains a zero byte and 0xFF, so code that stops at a zero or mishandles high
    // bytes would change it on the way through.
    bytes.Set(reinterpret_cast<const unsigned char*>("\x01\x00\xff"), 3);
    const Ze_Variant cells[] = {Ze_Variant(-7),
                                Ze_Variant(2.5),
                                Ze_Variant(u""),
                                Ze_Variant(u"caf\u00e9"),
                                Ze_Variant(Ze_Currency(12.34)),
                                Ze_Variant().SetDate(2024, 2, 29, 13, 5, 9),
                                Ze_Variant().SetBinary(bytes),
                                Ze_Variant()};  // absent
    Ze_Record r;
    constexpr int kCells = 40;
    // The eight samples repeat five times. Empty ones are skipped, which leaves gaps at 7, 15, 23
    // and 31.
    for (int i = 0; i < kCells; ++i) {
        const Ze_Variant& v = cells[i % (sizeof cells / sizeof cells[0])];
        if (v.vt != ZE_VT_EMPTY)
            r.SetColumn(i, &v);
    }
    // Index 39 would be a gap as well (39 % 8 = 7), so it gets -7. Index 40 then holds an explicit
    // null value, which is a cell of its own and not an absent one, making 41 cells.
    r.SetColumn(kCells - 1, &cells[0]);
    Ze_Variant null;
    null.ChangeType(ZE_VT_NULL);
    r.SetColumn(kCells, &null);
    return r;
}

TEST(Record, LoadReadsEveryCellTypeAsTheValueReaderDoes) {
    const Ze_Record r = RowOfEveryCellType();
    Ze_Buffer out;
    ASSERT_GT(r.Save(out, 1, 0), 0);
    Ze_Record back;
    ASSERT_EQ(back.Load(out, 0, 0), out.GetLength());
    ASSERT_EQ(back.Count(), r.Count());
    int at = 6;  // behind the record head
    for (int i = 0; i < r.Count(); ++i) {
        Ze_Variant expected;
        // Load returns the offset behind the cell it read, so at steps through the same bytes that
        // the record was loaded from.
        at = expected.Load(out, at, 0);
        ASSERT_GT(at, 0) << i;
        const Ze_Variant& got = back.GetItemNN(i);
        EXPECT_EQ(got.vt, expected.vt) << i;
        EXPECT_EQ(Text(got.ToString()), Text(expected.ToString())) << i;
        // GetItemNN gives a reference even for an absent cell; GetItem must give null for exactly
        // those cells.
        EXPECT_EQ(back.GetItem(i) == nullptr, expected.vt == ZE_VT_EMPTY) << i;
    }
    Ze_Buffer again;
    back.Save(again, 1, 0);
    EXPECT_EQ(Bytes(again), Bytes(out));
}

// Every cut of a long row, and a text cell whose count reads negative, is
// refused; the value slots the refused rows took all go back to the pool
// (counted once the loading thread has handed its stock back).
TEST(Record, RefusedRowsGiveBackEveryValueSlot) {
    Ze_Buffer out;
    ASSERT_GT(RowOfEveryCellType().Save(out, 1, 0), 0);
    const std::vector<unsigned char> bytes = Bytes(out);
    Ze_ObjBufPool& values = *Ze_Variant::_ZeVariantHandler.GetPool();
    // The temporary row saved above is already destroyed here, so its cells do not distort the
    // starting count.
    const int usedBefore = values.CountUsedSlots();
    std::thread([&] {
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            Ze_Record back;
            const std::vector<unsigned char> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
            EXPECT_LT(back.Load(BufferOf(part), 0, 0), 0) << cut;
            EXPECT_EQ(back.Count(), 0) << cut;
        }
        // Two cells are announced: a valid INTEGER 1, then a text whose length FF FE reads as -2.
        // The first cell is good, so the refusal comes after a value has been read and has to be
        // given back.
        const std::vector<unsigned char> negativeText = {0x00, 0x02, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x03, 0x00,
                                                         0x00, 0x00, 0x01, 0x00, 0x08, 0xFF, 0xFE, 'a',  'b'};
        Ze_Record back;
        EXPECT_LT(back.Load(BufferOf(negativeText), 0, 0), 0);
        EXPECT_EQ(back.Count(), 0);
        // A complete row must still load on the same thread after all the refusals.
        EXPECT_EQ(back.Load(out, 0, 0), out.GetLength());
    }).join();
    EXPECT_EQ(values.CountUsedSlots(), usedBefore);
}

TEST(Record, SaveRefusesWhatTheWordsCannotHold) {
    Ze_Record r;
    // The original index is a signed two-byte word, in which FF FF stands for -1; 0x7FFF is
    // therefore the largest that fits and 0x8000 is refused.
    r.orgIdx = 0x8000;
    Ze_Buffer out;
    EXPECT_EQ(r.Save(out, 8, 0), -1);
    EXPECT_EQ(out.GetLength(), 0);
    r.orgIdx = 0x7FFF;
    EXPECT_GT(r.Save(out, 8, 0), 0);

    // The cell count is a two-byte word too, so 0x10000 cells are one too many, and nothing may be
    // written.
    Ze_Record wide(0x10000);
    Ze_Buffer wideOut;
    EXPECT_EQ(wide.Save(wideOut, 1, 0), -1);
    EXPECT_EQ(wideOut.GetLength(), 0);
}

TEST(RecList, InsertColumnShiftsOnlyLongEnoughRecords) {
    Ze_RecList list;
    Ze_Record shortRec(1), longRec;
    const Ze_Variant v[4] = {Ze_Variant(0), Ze_Variant(1), Ze_Variant(2), Ze_Variant(3)};
    for (int i = 0; i < 4; ++i)
        longRec.SetColumn(i, &v[i]);
    list.Add(&shortRec);
    list.Add(&longRec);
    Ze_RecList shared(list);
    // The long record 0, 1, 2, 3 becomes 0, 1, absent, 2, 3, so the old value 2 is now at index 3.
    // The short record ends before index 2 and keeps its single cell.
    list.InsertColumn(2);
    EXPECT_EQ(list[0].Count(), 1);
    ASSERT_EQ(list[1].Count(), 5);
    EXPECT_EQ(list[1].GetItem(2), nullptr);
    EXPECT_EQ(list[1].GetItem(3)->ToInteger(), 2);
    EXPECT_EQ(shared[1].Count(), 4);  // the copy keeps its own cells
}

TEST(RecList, NullEntriesBecomeRecordsOnWrite) {
    Ze_RecList list;
    // A null record is stored as an entry of its own at index 0. Reading it gives null from
    // GetItem and the shared null record from the index operator.
    EXPECT_EQ(list.Add(nullptr), 0);
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(&list[0], &Ze_Record::_ZeNullRecord);
    // GetSafeItem puts a real record, with flags 1, in place of the null entry. Index 1 is past
    // the end, so it gives null there instead of growing the list.
    Ze_Record* r = list.GetSafeItem(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->flags, 1u);
    EXPECT_EQ(list.GetSafeItem(1), nullptr);
}

}  // namespace
