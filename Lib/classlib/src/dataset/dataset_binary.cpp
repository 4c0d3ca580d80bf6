// The dataset binary form: a head (magic, version, code page, id, constant
// columns, columns), row blocks (a 32-bit count of record entries, each
// updated row followed by its original copy) and a zero count at the end.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "dataset/record_form.h"
#include "dataset/stream_bytes.h"
#include "ze_buffer_batch.h"
#include "ze_dataset.h"

namespace {

constexpr unsigned kDatasetMagic = 0xFF01;
constexpr unsigned kDatasetVersion = 3000;

}  // namespace

// ---- writing

int Ze_Dataset::SaveHead(Ze_Buffer& out) const {
    using namespace ze_stream;
    // The code page goes out as a plain number ahead of the first text, because LoadHead needs it
    // to decode the id and both column lists.
    if (!PutU16(out, kDatasetMagic) || !PutU16(out, kDatasetVersion) || !PutU32(out, m_codePage) ||
        !PutText16(out, m_id, m_codePage))
        return kBadInput;
    if (m_constColumns.Save(out, m_codePage) < 0 || m_columns.Save(out, m_codePage) < 0)
        return kBadInput;
    return static_cast<int>(out.GetLength());
}

int Ze_Dataset::SaveRecords(Ze_Buffer& out, int mode) const {
    using namespace ze_stream;
    const int count = m_records.Count();
    std::uint32_t entries = 0;
    // The count precedes the rows, so they are counted in a pass of their own. This test must
    // select the same rows as the loop below. An original copy is not counted: in mode 2, one
    // inserted and one updated row give a count of 2 followed by three records.
    for (int p = 0; p < count; ++p) {
        const int type = m_records[p].GetType();
        if (mode != 2 || type == ZE_ROW_INSERTED || type == ZE_ROW_UPDATED)
            ++entries;
    }
    // A zero count marks the end of the data, so an empty block must not be written at all.
    if (entries == 0)
        return static_cast<int>(out.GetLength());
    if (!PutU32(out, entries))
        return kBadInput;
    for (int p = 0; p < count; ++p) {
        const Ze_Record& record = m_records[p];
        const int type = record.GetType();
        if (mode == 0) {
            // Every row as a plain row without its original; the original
            // index word is written as held, as in the other modes.
            if (record.Save(out, ZE_ROW_NORMAL, m_codePage) < 0)
                return kBadInput;
            continue;
        }
        if (mode == 2 && type != ZE_ROW_INSERTED && type != ZE_ROW_UPDATED)
            continue;
        if (record.Save(out, type, m_codePage) < 0)
            return kBadInput;
        if (type == ZE_ROW_UPDATED) {
            const Ze_Record* original = m_orgBuffer.GetItem(record.orgIdx);
            // LoadData reads a second record after each updated row, so one must be written even
            // when no original is found; the null record then keeps the stream in step.
            const Ze_Record& copy = original != nullptr ? *original : Ze_Record::_ZeNullRecord;
            if (copy.Save(out, ZE_ROW_UPDATED, m_codePage) < 0)
                return kBadInput;
        }
    }
    return static_cast<int>(out.GetLength());
}

int Ze_Dataset::SaveData(Ze_Buffer& out, int mode) const {
    return SaveRecords(out, mode);
}

int Ze_Dataset::SaveDeleteData(Ze_Buffer& out) const {
    using namespace ze_stream;
    const std::uint32_t entries = static_cast<std::uint32_t>(GetDelRowCount());
    if (entries == 0)
        return static_cast<int>(out.GetLength());
    if (!PutU32(out, entries))
        return kBadInput;
    for (int k = 0; k < m_orgBuffer.Count(); ++k) {
        const Ze_Record& entry = m_orgBuffer[k];
        // The buffer also holds the originals of updated rows, which SaveRecords has to write
        // beside their rows, so only deleted entries go out here. Their number must equal the
        // GetDelRowCount written ahead of them.
        if (entry.GetType() == ZE_ROW_DELETED && entry.Save(out, ZE_ROW_DELETED, m_codePage) < 0)
            return kBadInput;
    }
    return static_cast<int>(out.GetLength());
}

int Ze_Dataset::Save(Ze_Buffer& out, int mode) const {
    using namespace ze_stream;
    const long start = out.GetLength();
    bool ok = SaveHead(out) >= 0 && SaveData(out, mode) >= 0;
    // Mode 0 saves the current rows only, so deleted rows are left out.
    if (ok && (mode == 1 || mode == 2))
        ok = SaveDeleteData(out) >= 0;
    ok = ok && PutU32(out, 0);
    // The helpers return on failure with their partial output still in the buffer; it is removed
    // here, once for all of them.
    if (!ok) {
        Truncate(out, start);
        return kBadInput;
    }
    return static_cast<int>(out.GetLength());
}

// Writes one block without a head or a closing zero count. A negative count means up to the last
// row; a start past the end, or a count of 0, adds nothing and returns the current length.
int Ze_Dataset::SaveNext(Ze_Buffer& out, int from, int count) const {
    using namespace ze_stream;
    const int total = m_records.Count();
    if (from < 0)
        from = 0;
    if (from >= total || count == 0)
        return static_cast<int>(out.GetLength());
    // Comparing with total - from avoids the overflow that from + count could cause. With 10 rows
    // and from at 7, a count of 5 ends at 10 and a count of 2 at 9.
    const int end = count < 0 || count > total - from ? total : from + count;
    const long start = out.GetLength();
    bool ok = PutU32(out, static_cast<std::uint32_t>(end - from));
    for (int p = from; ok && p < end; ++p) {
        // Works on a copy because the dataset is const here and its own row must keep its original
        // index.
        Ze_Record plain(m_records[p]);
        plain.orgIdx = -1;
        ok = plain.Save(out, ZE_ROW_NORMAL, m_codePage) >= 0;
    }
    if (!ok) {
        Truncate(out, start);
        return kBadInput;
    }
    return static_cast<int>(out.GetLength());
}

// ---- reading

int Ze_Dataset::LoadHead(const Ze_Buffer& in, int pos) {
    using namespace ze_stream;
    ByteReader reader(in, pos);
    unsigned magic = 0, version = 0;
    std::uint32_t codePage = 0;
    Ze_WString id;
    // The order of these reads matters: the id is decoded with the code page read just before it.
    if (!reader.U16(magic) || magic != kDatasetMagic || !reader.U16(version) || !reader.U32(codePage) ||
        !reader.Text16(id, codePage))
        return kBadInput;
    m_codePage = codePage;
    if (!id.IsEmpty())
        m_id = id;
    int next = m_constColumns.Load(in, reader.Pos(), m_codePage);
    // A column list takes up at least its own head, so a position that has not moved forward
    // counts as bad input.
    if (next <= reader.Pos())
        return next < 0 ? next : kBadInput;
    const int columnsAt = next;
    next = m_columns.Load(in, columnsAt, m_codePage);
    if (next <= columnsAt)
        return next < 0 ? next : kBadInput;
    return next;
}

int Ze_Dataset::LoadData(const Ze_Buffer& in, int pos, int& more) {
    using namespace ze_stream;
    ByteReader reader(in, pos);
    std::uint32_t entries = 0;
    // The count is handed back through more, an int, so larger values are refused.
    if (!reader.U32(entries) || entries > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return kBadInput;
    more = static_cast<int>(entries);
    // Rows are loaded straight into reserved entries of the record list. The
    // reservation trusts the count only as far as the input could hold that
    // many record heads, so a damaged count cannot claim memory; entries that
    // end up unused (deleted rows, a short block) are dropped at the end.
    const int first = m_records.Count();
    const long fitting = reader.Remaining() / ze_record_form::kHeadSize;
    const int reserved = static_cast<int>(std::min<long>(static_cast<long>(entries), fitting));
    m_records.AllocItems(first + reserved);
    // Cell arrays and short texts of the block's rows, a run of blocks at a
    // time.
    Ze_BufferBatch blocks;
    // The next place for a kept row, which falls behind i when rows are deleted. Starting at 0,
    // the entries normal, deleted, inserted fill rows 0 and 1 and leave row at 2.
    int row = first;
    for (std::uint32_t i = 0; i < entries; ++i) {
        Ze_Record* record = m_records.GetSafeItem(row);
        if (record == nullptr)
            return kBadInput;
        int next = record->Load(in, reader.Pos(), m_codePage, blocks);
        if (next < 0)
            return next;
        reader.Seek(next);
        const int type = record->GetType();
        if (type == ZE_ROW_DELETED) {
            // Must come before Clear, which empties the entry so that the next record can be
            // loaded into the same place.
            if (m_orgBuffer.Add(record) < 0)
                return kBadInput;
            record->Clear();
            continue;
        }
        // The index word in the stream refers to the writer's buffer and means nothing here; only
        // updated rows get a new one below.
        record->orgIdx = -1;
        if (type == ZE_ROW_UPDATED) {
            Ze_Record original;
            next = original.Load(in, reader.Pos(), m_codePage, blocks);
            if (next < 0)
                return next;
            reader.Seek(next);
            // Row and original point at each other: if row 4's original lands at buffer index 2,
            // the original holds 4 and the row holds 2. Set before Add, so that the buffer's entry
            // carries it.
            original.orgIdx = row;
            record->orgIdx = m_orgBuffer.Add(&original);
            if (record->orgIdx < 0)
                return kBadInput;
        }
        ++row;
    }
    if (m_records.Count() > row)
        m_records.Delete(row, m_records.Count() - row);
    return reader.Pos();
}

int Ze_Dataset::Load(const Ze_Buffer& in, int pos) {
    const RowsChange change(*this);
    ClearAll();
    int next = LoadHead(in, pos);
    // Starts at 1 so that at least one block is read; the closing zero count sets it to 0 and ends
    // the loop, with next just behind that count.
    int more = 1;
    while (next >= 0 && more > 0)
        next = LoadData(in, next, more);
    if (next < 0) {
        ClearAll();
        return next;
    }
    Regroup();
    return next;
}

// Appends a single block behind the rows already present; more receives its entry count, 0 at the
// end mark.
int Ze_Dataset::LoadNext(const Ze_Buffer& in, int pos, int& more) {
    const RowsChange change(*this);
    if (!ze_stream::ByteReader(in, pos).Has(4))
        return ze_stream::kBadInput;  // no count: nothing read, nothing changed
    const int next = LoadData(in, pos, more);
    // Unlike the short input above, a failure here may have left half a block among the rows, so
    // the whole dataset is emptied, earlier rows included.
    if (next < 0) {
        ClearAll();
        return next;
    }
    // The index and filter state date from before the new rows, so both are reset before Regroup
    // runs.
    m_index.Clear();
    m_filterState = 0;
    Regroup();
    return next;
}
