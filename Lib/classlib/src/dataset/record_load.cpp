// Reading the record form: the row's cells are decoded straight into value
// slots taken a batch at a time, the common cell types (integers, decimals,
// texts) without a detour through the general value reader.
#include <cstdint>
#include <new>

#include "dataset/record_form.h"
#include "dataset/stream_bytes.h"
#include "ze_record.h"
#include "ze_slot_batch.h"
#include "ze_util.h"

namespace {

using ze_stream::ByteReader;

// Reads the payload of a cell whose tag has been read into an empty value;
// returns the position after it, or a negative result for damaged input.
// The common tags are decoded here as Ze_Variant::Load decodes them; the
// others go to it.
int ReadCell(unsigned short type, const Ze_Buffer& in, ByteReader& reader, Ze_Variant& cell) {
    switch (type) {
    case ZE_VT_INTEGER: {
        std::uint32_t v = 0;
        if (!reader.U32(v))
            return ze_stream::kBadInput;
        cell.Set(static_cast<int>(v));
        return reader.Pos();
    }
    case ZE_VT_DECIMAL: {
        const unsigned char* p = reader.Take(8);
        if (p == nullptr)
            return ze_stream::kBadInput;
        cell.Set(ze_bytetod(reinterpret_cast<const char*>(p)));
        return reader.Pos();
    }
    case ZE_VT_STRING: {
        unsigned count = 0;
        if (!reader.U16(count))
            return ze_stream::kBadInput;
        // The count is read back as a signed 16-bit number.
        const auto n = static_cast<std::int16_t>(count);
        const unsigned char* p = n >= 0 ? reader.Take(n) : nullptr;
        if (p == nullptr)
            return ze_stream::kBadInput;
        cell.Set(Ze_WString());
        if (n > 0)
            cell.GetStr()->Set(reinterpret_cast<const char*>(p), n, 0);
        return reader.Pos();
    }
    default: return cell.Load(type, in, reader.Pos(), 0);
    }
}

}  // namespace

int Ze_Record::Load(const Ze_Buffer& in, int pos, unsigned /*codePage*/) {
    using namespace ze_stream;
    Clear();
    ByteReader reader(in, pos);
    unsigned n = 0, typeWord = 0, orgWord = 0;
    if (!reader.U16(n) || !reader.U16(typeWord) || !reader.U16(orgWord))
        return kBadInput;
    // Every cell takes at least its type word: refuse a count the input
    // cannot hold before making room for it.
    if (static_cast<long>(n) * ze_record_form::kMinCellSize > reader.Remaining())
        return kBadInput;
    flags = typeWord;
    orgIdx = orgWord == ze_record_form::kNoOrgIdx ? -1 : static_cast<int>(orgWord);
    if (n == 0)
        return reader.Pos();
    // A fresh array of n null entries, private to this record.
    Ze_ObjBufData** cells = GetSafeList(static_cast<int>(n));
    if (cells == nullptr)
        return kBadInput;
    // Slots still unused when the row ends or fails go back with the batch;
    // cells already placed go with the record's Clear().
    Ze_ObjSlotBatch slots(*Ze_Variant::_ZeVariantHandler.GetPool());
    for (unsigned i = 0; i < n; ++i) {
        unsigned cellType = 0;
        if (!reader.U16(cellType)) {
            Clear();
            return kBadInput;
        }
        if (cellType == ZE_VT_EMPTY)
            continue;
        Ze_ObjBufData* slot = slots.Take(static_cast<int>(n - i));
        if (slot == nullptr) {
            Clear();
            return kBadInput;
        }
        auto* cell = new (slot->object()) Ze_Variant();
        cells[i] = slot;
        const int next = ReadCell(static_cast<unsigned short>(cellType), in, reader, *cell);
        if (next < 0) {
            Clear();
            return next;
        }
        reader.Seek(next);
    }
    return reader.Pos();
}
