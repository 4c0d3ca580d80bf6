// The dataset binary form: head, write modes, round trips with row states and
// originals, and refusal of damaged input.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "ze_codepage.h"

#include "dataset_fixture.h"
#include "ze_dataset.h"

using namespace ze_dataset_test;

namespace {

using Names = std::vector<std::u16string>;

// a(1) b(2) c(3) d(4) with tracking: b updated to 20, d deleted, e inserted.
Ze_Dataset Changed() {
    // Tracking is switched on after the four rows exist, so they start as normal rows and only the
    // later steps are recorded. Deleting d leaves three visible rows, so the appended e lands at
    // row 3. Its age is not set, which gives the saved form a record with an empty cell.
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"c", 3}, {u"d", 4}});
    ds.SetUpdate(1);
    ds.SetColumn(1, 1, 20);
    ds.DeleteRow(3);
    ds.SetColumn(ds.AppendRow(1), 0, Ze_WString(u"e"));
    return ds;
}

// Row block counts and row type words found by walking a saved form.
struct Walked {
    // One entry per block, the closing zero included, so a form with one block of four rows gives
    // 4, 0.
    std::vector<unsigned> counts;
    // Type words in the order they are stored. An original's type has 0x100 added, so the original
    // of an updated row shows as 0x104 beside the row's own 4.
    std::vector<unsigned> types;
};

// Finds the first row block by measuring the head instead of parsing it, then steps from record to
// record by their sizes. It expects a complete form saved from this same dataset at the start of
// the buffer, since it does not check lengths inside a record.
Walked Walk(const Ze_Dataset& ds, const Ze_Buffer& out) {
    // The head ends where the end mark of the same dataset without rows begins.
    Ze_Dataset empty(ds);
    // With tracking on, DeleteAll keeps the rows as deletion records, and a save with states would
    // write those as a block. Emptying again with tracking off leaves a form of just the head and
    // the end mark.
    empty.DeleteAll();
    empty.SetUpdate(0);
    empty.DeleteAll();
    Ze_Buffer bare;
    empty.Save(bare, ZE_DS_WRITE_STATES);
    const std::vector<unsigned char> b = Bytes(out);
    // The end mark is a four-byte zero count, so the bare length less 4 is the offset of the first
    // block count in the full form.
    std::size_t at = static_cast<std::size_t>(bare.GetLength()) - 4;
    Walked w;
    auto u16 = [&](std::size_t p) {
        return unsigned(b[p]) << 8 | b[p + 1];
    };
    while (at + 4 <= b.size()) {
        // Counts are stored high byte first: 00 00 00 04 gives 4.
        const unsigned n = unsigned(b[at]) << 24 | unsigned(b[at + 1]) << 16 | u16(at + 2);
        at += 4;
        w.counts.push_back(n);
        if (n == 0)
            break;
        for (unsigned k = 0; k < n; ++k) {
            // The type is the second word of a record, after the cell count. It is read before
            // skipRecord moves past the record.
            const unsigned type = u16(at + 2);
            // Cells of these tests: INTEGER or STRING, one each.
            auto skipRecord = [&] {
                const unsigned cells = u16(at);
                // A record opens with three words: cell count, type and original index.
                at += 6;
                for (unsigned c = 0; c < cells; ++c) {
                    const unsigned tag = u16(at);
                    at += 2;
                    // An integer has four bytes behind its tag, a string a two-byte length and its
                    // bytes. A cell with another tag, such as the unset age of e, takes up no more
                    // than the tag.
                    if (tag == ZE_VT_INTEGER)
                        at += 4;
                    else if (tag == ZE_VT_STRING)
                        at += 2 + u16(at);
                }
            };
            w.types.push_back(type);
            skipRecord();
            // The original follows its updated row as a full record but is not part of the block's
            // count. A block counted as 4 with one updated row therefore holds five records, and
            // without this step the walk would take the original for the next row.
            if (type == ZE_ROW_UPDATED) {
                w.types.push_back(u16(at + 2) | 0x100);  // the original copy
                skipRecord();
            }
        }
    }
    return w;
}

TEST(DatasetBinary, HeadOfAnEmptyDataset) {
    Ze_Dataset ds(1252, 1);
    ds.SetId(Ze_WString(u"d"));
    Ze_Buffer out;
    // The 27 bytes are 11 up to the end of the one-letter id, 6 for the constants, 6 for the
    // columns and 4 for the end mark. The buffer starts empty, so the end position returned is
    // also the length written.
    EXPECT_EQ(ds.Save(out, ZE_DS_WRITE_PLAIN), 27);
    const std::vector<unsigned char> expected = {0xFF, 0x01, 0x0B, 0xB8, 0x00, 0x00, 0x04, 0xE4, 0x00,
                                                 0x01, 'd',  0xFF, 0x10, 0x07, 0xD0, 0x00, 0x00,  // no constants
                                                 0xFF, 0x08, 0x07, 0xD0, 0x00, 0x00,              // no columns
                                                 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(out), expected);
}

TEST(DatasetBinary, WriteModes) {
    const Ze_Dataset ds = Changed();
    // Mode 0 writes the visible rows as normal ones, with no originals or deletions. Mode 1 keeps
    // states and originals and puts the deleted row in a block of its own. Mode 2 does the same
    // but leaves out the unchanged a and c, so its first block counts 2. Mode 7 gives the states
    // and originals without the deletion block.
    const struct {
        int mode;
        std::vector<unsigned> counts;
        std::vector<unsigned> types;
    } cases[] = {
        {0, {4, 0}, {1, 1, 1, 1}},
        {1, {4, 1, 0}, {1, 4, 0x104, 1, 2, 8}},
        {2, {2, 1, 0}, {4, 0x104, 2, 8}},
        {7, {4, 0}, {1, 4, 0x104, 1, 2}},
    };
    for (const auto& c : cases) {
        Ze_Buffer out;
        ASSERT_GT(ds.Save(out, c.mode), 0) << c.mode;
        const Walked w = Walk(ds, out);
        EXPECT_EQ(w.counts, c.counts) << c.mode;
        EXPECT_EQ(w.types, c.types) << c.mode;
    }
}

// One row ("a", 1) whose age is updated to 2: the bytes behind the head in
// each write mode. The updated row holds original index 0 and its original
// copy none; every mode writes the index as held.
TEST(DatasetBinary, RowBytesOfEachWriteMode) {
    // The row is added before tracking starts, so the change of its age makes it an updated row
    // and not an inserted one.
    Ze_Dataset ds = People({{u"a", 1}});
    ds.SetUpdate(1);
    ds.SetColumn(0, 1, 2);
    ASSERT_EQ(ds.GetOrgIdx(0), 0);

    using Bytes_ = std::vector<unsigned char>;
    const unsigned char S = ZE_VT_STRING, I = ZE_VT_INTEGER;
    const Bytes_ one = {0x00, 0x00, 0x00, 0x01};
    const Bytes_ end = {0x00, 0x00, 0x00, 0x00};
    // cells, type word, original index word, then each cell
    const Bytes_ normalRow = {0x00, 0x02, 0x00, ZE_ROW_NORMAL, 0x00, 0x00, 0, S, 0, 1, 'a', 0, I, 0, 0, 0, 2};
    const Bytes_ updatedRow = {0x00, 0x02, 0x00, ZE_ROW_UPDATED, 0x00, 0x00, 0, S, 0, 1, 'a', 0, I, 0, 0, 0, 2};
    // Differs from the updated row in two places: the index word is FF FF, which is -1 in sixteen
    // bits, and the age is the earlier 1.
    const Bytes_ original = {0x00, 0x02, 0x00, ZE_ROW_UPDATED, 0xFF, 0xFF, 0, S, 0, 1, 'a', 0, I, 0, 0, 0, 1};
    auto join = [](std::initializer_list<Bytes_> parts) {
        Bytes_ all;
        for (const Bytes_& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // Modes 1 and 2 agree here because the sole row is a changed one; an unchanged row would
    // appear in mode 1 alone.
    const struct {
        int mode;
        Bytes_ rows;
    } cases[] = {
        {0, join({one, normalRow, end})},
        {1, join({one, updatedRow, original, end})},
        {2, join({one, updatedRow, original, end})},
    };

    Ze_Dataset empty(ds);
    // Tracking goes off before the deletion, otherwise the removed row would be saved as a
    // deletion block and the head would measure too long.
    empty.SetUpdate(0);
    empty.DeleteAll();
    Ze_Buffer bare;
    empty.Save(bare, 1);
    const std::size_t head = static_cast<std::size_t>(bare.GetLength()) - end.size();
    for (const auto& c : cases) {
        Ze_Buffer out;
        ASSERT_GT(ds.Save(out, c.mode), 0) << c.mode;
        const Bytes_ all = Bytes(out);
        // The iterator arithmetic below is valid only if the form is at least as long as the head.
        ASSERT_GE(all.size(), head) << c.mode;
        EXPECT_EQ(Bytes_(all.begin() + static_cast<std::ptrdiff_t>(head), all.end()), c.rows) << c.mode;
    }
}

TEST(DatasetBinary, LoadRestoresStatesOriginalsAndDeletions) {
    const Ze_Dataset ds = Changed();
    Ze_Buffer out;
    // Three bytes ahead of the form show that Save appends and that both calls deal in positions
    // within the whole buffer: Load starts at 3 and must end where Save ended.
    out.Append(reinterpret_cast<const unsigned char*>("xyz"), 3);
    const int end = ds.Save(out, ZE_DS_WRITE_STATES);
    // Cells follow the column list's order: the reader keeps the writer's mode.
    Ze_Dataset back(0, 0);
    EXPECT_EQ(back.Load(out, 3), end);
    EXPECT_EQ(Text(back.GetId()), u"people");
    EXPECT_EQ(Column(back, 0), (Names{u"a", u"b", u"c", u"e"}));
    EXPECT_EQ(back.GetRowType(1), ZE_ROW_UPDATED);
    EXPECT_EQ(back.GetRowType(3), ZE_ROW_INSERTED);
    EXPECT_EQ(back.GetOrgColumn(1, 1)->ToInteger(), 2);
    EXPECT_EQ(back.GetColumn(1, 1)->ToInteger(), 20);
    EXPECT_EQ(back.GetDelRowCount(), 1);
    EXPECT_EQ(CellText(back.GetDelColumn(0, u"name")), u"d");
    // Reset works from what was loaded: b returns to its original 2, the inserted e goes, and d
    // comes back at its old place behind c.
    back.Reset();
    EXPECT_EQ(Column(back, 0), (Names{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(Column(back, 1), (Names{u"1", u"2", u"3", u"4"}));

    Ze_Buffer plain;
    ds.Save(plain, ZE_DS_WRITE_PLAIN);
    Ze_Dataset normal(0, 0);
    normal.Load(plain, 0);
    EXPECT_EQ(normal.GetRowType(1), ZE_ROW_NORMAL);
    // The index word is written in plain mode too, but no original comes with it. The loaded row
    // must therefore hold -1, and reading its original falls back to the current value, 20.
    EXPECT_EQ(normal.GetOrgIdx(1), -1);
    EXPECT_EQ(normal.GetOrgColumn(1, 1)->ToInteger(), 20);
}

TEST(DatasetBinary, DamagedInputIsRefusedAndLeavesAnEmptyDataset) {
    const Ze_Dataset ds = Changed();
    Ze_Buffer out;
    ds.Save(out, ZE_DS_WRITE_STATES);
    const std::vector<unsigned char> bytes = Bytes(out);
    // Tries each shorter prefix, from no bytes at all to a form lacking just the last byte of its
    // end mark. The target holds a row beforehand, so the zero counts prove that a failed load
    // clears old content as well as rows already read.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        Ze_Dataset back = People({{u"old", 1}});
        const std::vector<unsigned char> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_LT(back.Load(BufferOf(part), 0), 0) << cut;
        EXPECT_EQ(back.GetColCount(), 0) << cut;
        EXPECT_EQ(back.GetRowCountNF(), 0) << cut;
        EXPECT_EQ(back.GetOrgBuffCount(), 0) << cut;
    }
    std::vector<unsigned char> magic = bytes;
    // Changes the second byte of the head, which is 0x01 in a good form, so the refusal comes from
    // the head and not from a lack of bytes.
    magic[1] = 0x02;
    Ze_Dataset back;
    EXPECT_EQ(back.Load(BufferOf(magic), 0), -1);
}

// Rows are loaded into entries reserved from a block's count: a count the
// bytes cannot hold is refused like any other damage, leaving no rows.
TEST(DatasetBinary, ARowCountBeyondTheInputIsRefused) {
    const Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}});
    // This dataset is not tracked, so one DeleteAll leaves nothing to write but the head and the
    // end mark, whose position is where the count stands in the full form.
    Ze_Dataset head(ds);
    head.DeleteAll();
    Ze_Buffer bare, out;
    head.Save(bare, ZE_DS_WRITE_PLAIN);
    ds.Save(out, ZE_DS_WRITE_PLAIN);
    const std::size_t countAt = static_cast<std::size_t>(bare.GetLength()) - 4;
    // The form holds two rows. A claim of 3 is the nearest wrong count: the third record would
    // have to start in the four-byte end mark, which is shorter than a record's six opening bytes.
    // 0x7FFFFFFF is the largest count that is positive as an int.
    for (const unsigned claimed : {3u, 0x10000u, 0x7FFFFFFFu}) {
        std::vector<unsigned char> bytes = Bytes(out);
        for (int k = 0; k < 4; ++k)
            bytes[countAt + static_cast<std::size_t>(k)] = static_cast<unsigned char>(claimed >> (24 - 8 * k));
        Ze_Dataset back;
        EXPECT_LT(back.Load(BufferOf(bytes), 0), 0) << claimed;
        EXPECT_EQ(back.GetRowCountNF(), 0) << claimed;
    }
}

TEST(DatasetBinary, RefusesWhatTheFormCannotCarry) {
    Ze_Dataset ds = People({});
    for (int i = 0; i < 40000; ++i)
        ds.AppendRow(0);
    ds.SetUpdate(1);
    // A record has one sixteen-bit word for a position, and 39000 is above 32767, the largest
    // signed value it holds.
    ds.DeleteRow(39000);  // a deleted row remembers position 39000
    Ze_Buffer out;
    // The two bytes already in the buffer show that a refused save leaves earlier content in place
    // and adds nothing to it.
    out.Append(reinterpret_cast<const unsigned char*>("ab"), 2);
    EXPECT_EQ(ds.Save(out, ZE_DS_WRITE_STATES), -1);
    EXPECT_EQ(out.GetLength(), 2);
    EXPECT_GT(ds.Save(out, ZE_DS_WRITE_PLAIN), 2);  // the plain rows carry no position

    Ze_Dataset longId(0, 0);
    // 0x10000 characters are one more than 65535, the most a two-byte length can count.
    longId.SetId(Ze_WString(u'x', 0x10000));
    Ze_Buffer refused;
    EXPECT_EQ(longId.Save(refused, ZE_DS_WRITE_PLAIN), -1);
    EXPECT_EQ(refused.GetLength(), 0);
}

TEST(DatasetBinary, BlockByBlock) {
    const Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"c", 3}});
    Ze_Dataset head(ds);
    head.DeleteAll();
    Ze_Buffer out;
    head.Save(out, ZE_DS_WRITE_PLAIN);
    // With the end mark left in, a reader would stop before the blocks appended next.
    out.SetSize(out.GetLength() - 4);  // drop the end mark
    const int blocksAt = static_cast<int>(out.GetLength());
    ds.SaveNext(out, 0, 2);
    // A count of -1 takes the rows from the start index to the last, here just c.
    ds.SaveNext(out, 2, -1);
    // Starting behind the last row must append nothing, because a block counting no rows would
    // read as the end mark. The steps 2, 1, 0 further down, which finish exactly at the buffer's
    // end, confirm it.
    EXPECT_EQ(ds.SaveNext(out, 3, 1), static_cast<int>(out.GetLength()));
    const unsigned char end[4] = {0, 0, 0, 0};
    out.Append(end, 4);

    Ze_Dataset back;
    back.Load(out, 0);
    EXPECT_EQ(Column(back, 0), (Names{u"a", u"b", u"c"}));
    // LoadNext reads row blocks without a head, so the columns have to be there already; a copy
    // without rows supplies them.
    Ze_Dataset stepwise(ds);
    stepwise.DeleteAll();
    int more = -1;
    int pos = stepwise.LoadNext(out, blocksAt, more);
    // The last argument receives the number of rows in the block just read, and 0 once the end
    // mark is reached.
    EXPECT_EQ(more, 2);
    pos = stepwise.LoadNext(out, pos, more);
    EXPECT_EQ(more, 1);
    pos = stepwise.LoadNext(out, pos, more);
    EXPECT_EQ(more, 0);
    EXPECT_EQ(pos, static_cast<int>(out.GetLength()));
    EXPECT_EQ(stepwise.GetRowCount(), 3);
    // The position is now behind the end mark. The 7 is no result of an earlier step, so finding
    // it afterwards shows that a failed call leaves the argument alone, as it does the rows.
    more = 7;
    EXPECT_LT(stepwise.LoadNext(out, pos, more), 0);
    EXPECT_EQ(more, 7);
    EXPECT_EQ(stepwise.GetRowCount(), 3);
}

TEST(DatasetBinary, ConstantsColumnsAndGroupsTravel) {
    Ze_Dataset ds = People({{u"a", 1}, {u"a", 2}});
    ds.AddConstColumn(u"k", Ze_Variant(u"K"));
    ds.SetGroupStr(Ze_WString(u"name"));
    Ze_Buffer out;
    ds.Save(out, ZE_DS_WRITE_PLAIN);
    Ze_Dataset back(0, 0);
    // The grouping is set on the target before loading. Load keeps it and builds the groups over
    // the rows it read, so the footer is made anew and not taken in as a data row.
    back.SetGroupStr(Ze_WString(u"name"));
    EXPECT_EQ(back.Load(out, 0), static_cast<int>(out.GetLength()));
    EXPECT_EQ(CellText(back.GetConstColumn(u"k")), u"K");
    EXPECT_EQ(back.GetColInfo(back.GetColIndex(u"age"))->type, ZE_COL_INT);
    EXPECT_EQ(back.GetRowCount(), 3);  // regrouped: two rows and their footer
}

// Texts, integers and decimals come back as they were saved, and the form
// read back is written again byte for byte, in each process code page the
// cells' texts may be in: plain ASCII of every length around the short-text
// bounds, empty, long, and texts beyond ASCII.
TEST(DatasetBinary, CellsRoundTripInEveryCodePage) {
    struct Case {
        unsigned int codePage;
        std::u16string beyondAscii;
    };
    const Case cases[] = {
        {1252, u"caf\u00e9 \u20ac"},
        {65001, u"\u4e2d\u6587 caf\u00e9 \U0001F600"},
        {1251, u"\u041f\u0440\u0438\u0432\u0435\u0442"},
        {932, u"\u65e5\u672c\u8a9e \uff71"},
        {936, u"\u4e2d\u6587"},
        {949, u"\ud55c\uad6d\uc5b4"},
        {950, u"\u4e2d\u6587"},
        {52936, u"\u4e2d\u6587 ~ x"},
    };
    const std::u16string ascii[] = {
        u"",
        u"a",
        u"item-12345",
        u"12345678",
        u"123456789",
        std::u16string(64, u'y'),
        std::u16string(65, u'z'),
        std::u16string(3000, u'w'),
        u"~{tilde}~",
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int as a
    // literal.
    const int integers[] = {0, -1, 2147483647, -2147483647 - 1};
    const double decimals[] = {0.0, -0.5, 1e300, 12345.125};
    // The code page is a setting of the whole process, so the earlier one is kept and set back at
    // the end for the tests that follow.
    const unsigned int previous = ZeSetLocaleCP(1252);
    for (const Case& c : cases) {
        ZeSetLocaleCP(c.codePage);
        SCOPED_TRACE(testing::Message() << "code page " << c.codePage);
        std::vector<std::u16string> texts(std::begin(ascii), std::end(ascii));
        texts.push_back(c.beyondAscii);
        texts.push_back(c.beyondAscii + std::u16string(70, u'a'));
        Ze_Dataset ds(0, 0);
        ds.AddColumn(u"t", ZE_COL_STRING, 20, ZE_SUMM_NONE);
        ds.AddColumn(u"i", ZE_COL_INT, 4, ZE_SUMM_NONE);
        ds.AddColumn(u"d", ZE_COL_DECIMAL, 8, ZE_SUMM_NONE);
        // There are 11 texts and four values in each number list, so the numbers repeat: row 5
        // gets -1 and -0.5.
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const int r = ds.AppendRow(0);
            ds.SetColumn(r, 0, Ze_WString(texts[k].c_str()));
            ds.SetColumn(r, 1, integers[k % std::size(integers)]);
            ds.SetColumn(r, 2, decimals[k % std::size(decimals)]);
        }
        Ze_Buffer out;
        ASSERT_GT(ds.Save(out, ZE_DS_WRITE_PLAIN), 0);
        Ze_Dataset back(0, 0);
        ASSERT_EQ(back.Load(out, 0), static_cast<int>(out.GetLength()));
        ASSERT_EQ(back.GetRowCount(), static_cast<int>(texts.size()));
        EXPECT_EQ(Column(back, 0), texts);
        for (int r = 0; r < back.GetRowCount(); ++r) {
            const auto k = static_cast<std::size_t>(r);
            EXPECT_EQ(back.GetColumn(r, 1)->GetInteger(), integers[k % std::size(integers)]) << r;
            EXPECT_EQ(back.GetColumn(r, 2)->GetDecimal(), decimals[k % std::size(decimals)]) << r;
        }
        // Saving the loaded dataset again also catches differences in the head or in cell types
        // that comparing values would miss.
        Ze_Buffer again;
        back.Save(again, ZE_DS_WRITE_PLAIN);
        EXPECT_EQ(Bytes(again), Bytes(out));
    }
    ZeSetLocaleCP(previous);
}

// Rows of few and of many cells, empty cells among them, come back whole.
TEST(DatasetBinary, NarrowAndWideRowsRoundTrip) {
    for (const int columns : {1, 31, 32, 33, 100}) {
        Ze_Dataset ds(0, 0);
        for (int c = 0; c < columns; ++c) {
            Ze_WString id(u"c");
            id += c;
            ds.AddColumn(id, c % 2 == 0 ? ZE_COL_INT : ZE_COL_STRING, 8, ZE_SUMM_NONE);
        }
        for (int r = 0; r < 3; ++r) {
            const int row = ds.AppendRow(0);
            // Rows 0 and 2 fill the even columns with integers, row 1 the odd ones with texts, so
            // filled and empty cells alternate: row 2, column 4 holds 2004 and row 1, column 3 the
            // text 1003. With a single column, row 1 is entirely empty.
            for (int c = r % 2; c < columns; c += 2) {
                if (c % 2 == 0)
                    ds.SetColumn(row, c, r * 1000 + c);
                else
                    ds.SetColumn(row, c, Ze_WString::FromInteger(r * 1000 + c));
            }
        }
        Ze_Buffer out;
        ASSERT_GT(ds.Save(out, ZE_DS_WRITE_PLAIN), 0);
        Ze_Dataset back(0, 0);
        ASSERT_EQ(back.Load(out, 0), static_cast<int>(out.GetLength())) << columns;
        for (int c = 0; c < columns; ++c)
            EXPECT_EQ(Column(back, c), Column(ds, c)) << columns << " columns, column " << c;
        Ze_Buffer again;
        back.Save(again, ZE_DS_WRITE_PLAIN);
        EXPECT_EQ(Bytes(again), Bytes(out)) << columns;
    }
}

// A text cell whose count reads as negative is damage, not an empty text.
TEST(DatasetBinary, ATextCountBelowZeroIsRefused) {
    const Ze_Dataset ds = People({{u"abc", 1}});
    Ze_Buffer out;
    ds.Save(out, ZE_DS_WRITE_PLAIN);
    std::vector<unsigned char> bytes = Bytes(out);
    // The cell as saved: tag, length 3, then the letters. Searching for all of it finds the length
    // word without computing its offset.
    const std::vector<unsigned char> text = {0x00, 0x08, 0x00, 0x03, 'a', 'b', 'c'};
    const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    ASSERT_NE(at, bytes.end());
    // The length becomes FF FF, which is -1 as a signed word.
    at[2] = 0xFF;
    at[3] = 0xFF;
    Ze_Dataset back;
    EXPECT_LT(back.Load(BufferOf(bytes), 0), 0);
    EXPECT_EQ(back.GetRowCountNF(), 0);
}

}  // namespace
