// Reading the record form: the row's cells are decoded straight into value
// slots taken a batch at a time; integers, decimals and texts here, other
// types by the value's own reader.
#include <cstdint>
#include <cstring>
#include <new>

#include "dataset/record_form.h"
#include "dataset/stream_bytes.h"
#include "ze_buffer_batch.h"
#include "ze_plain_ascii.h"
#include "ze_record.h"
#include "ze_slot_batch.h"
#include "ze_util.h"

namespace {

// Integers and decimals, most cells, are built straight from the reader as
// Ze_Variant::Load reads them: a signed 32-bit integer, a double most
// significant byte first. False (nothing read) for other types and for a
// short record, which Ze_Variant::Load then handles.
bool PlaceNumber(unsigned cellType, ze_stream::ByteReader& reader, void* memory) {
    if (cellType == ZE_VT_INTEGER) {
        std::uint32_t value = 0;
        if (!reader.U32(value))
            return false;
        new (memory) Ze_Variant(static_cast<int>(value));
        return true;
    }
    if (cellType == ZE_VT_DECIMAL) {
        const unsigned char* bytes = reader.Bytes(8);
        if (bytes == nullptr)
            return false;
        new (memory) Ze_Variant(ze_bytetod(reinterpret_cast<const char*>(bytes)));
        return true;
    }
    return false;
}

// Puts the n bytes of plain ASCII text into target through a block of
// blocks when they fit one and the process code page leaves ASCII as it is;
// false when the text is to be converted.
bool PlaceAscii(const char* text, int n, Ze_BufferBatch& blocks, Ze_WString& target) {
    if (n > Ze_BufferBatch::kLongestText || !ze_plain_ascii::IsPlain(text, n) || !ze_plain_ascii::KeepsAscii(0))
        return false;
    char16_t* data = blocks.TakeText(target, n);
    if (data == nullptr)
        return false;
    ze_plain_ascii::Widen(text, n, data);
    return true;
}

// A text cell built straight from the reader as Ze_Variant::Load reads it:
// a signed 16-bit byte count, then the 8-bit text of the process code page.
// False (nothing read) for a count the record cannot hold, which
// Ze_Variant::Load then handles.
bool PlaceText(ze_stream::ByteReader& reader, void* memory, Ze_BufferBatch* blocks) {
    const int start = reader.Pos();
    const unsigned char* count = reader.Bytes(2);
    if (count == nullptr)
        return false;
    const auto n = static_cast<std::int16_t>(count[0] << 8 | count[1]);
    const unsigned char* bytes = n >= 0 ? reader.Bytes(n) : nullptr;
    if (bytes == nullptr) {
        reader.Seek(start);
        return false;
    }
    // The text is converted straight into the value's own string.
    auto* cell = new (memory) Ze_Variant(Ze_WString());
    const auto* text = reinterpret_cast<const char*>(bytes);
    if (n > 0 && (blocks == nullptr || !PlaceAscii(text, n, *blocks, *cell->GetStr())))
        cell->GetStr()->Set(text, n, 0);
    return true;
}

bool PlaceCell(unsigned cellType, ze_stream::ByteReader& reader, void* memory, Ze_BufferBatch* blocks) {
    return cellType == ZE_VT_STRING ? PlaceText(reader, memory, blocks) : PlaceNumber(cellType, reader, memory);
}

}  // namespace

int Ze_Record::Load(const Ze_Buffer& in, int pos, unsigned /*codePage*/) {
    return LoadCells(in, pos, nullptr);
}

int Ze_Record::Load(const Ze_Buffer& in, int pos, unsigned /*codePage*/, Ze_BufferBatch& blocks) {
    return LoadCells(in, pos, &blocks);
}

int Ze_Record::LoadCells(const Ze_Buffer& in, int pos, Ze_BufferBatch* blocks) {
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
    // A fresh array of n null entries, private to this record: a block of
    // the batch when it fits one.
    Ze_ObjBufData** cells = nullptr;
    const auto arrayBytes = static_cast<int>(n * sizeof(Ze_ObjBufData*));
    if (blocks != nullptr && GetListData() == nullptr && arrayBytes <= Ze_BufferBatch::kLargestBatched) {
        if (Ze_BufferData* block = blocks->Take(arrayBytes)) {
            std::memset(block->data(), 0, static_cast<std::size_t>(arrayBytes));
            AdoptListBuffer(block);
            cells = static_cast<Ze_ObjBufData**>(block->data());
        }
    }
    if (cells == nullptr)
        cells = GetSafeList(static_cast<int>(n));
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
        cells[i] = slot;
        if (PlaceCell(cellType, reader, slot->object(), blocks))
            continue;
        auto* cell = new (slot->object()) Ze_Variant();
        const int next = cell->Load(static_cast<unsigned short>(cellType), in, reader.Pos(), 0);
        if (next < 0) {
            Clear();
            return next;
        }
        reader.Seek(next);
    }
    return reader.Pos();
}
