// Dataset records: cells with a row type, flags and an original index, the
// element handler, and the record form.
#include <new>

#include "dataset/stream_bytes.h"
#include "ze_record.h"

namespace {

constexpr int kRecordsPerChunk = 128;
constexpr unsigned kNoOrgIdx = 0xFFFF;
// The cell count, type word and original index in front of the cells.
constexpr long kRecordHeadSize = 6;
// The smallest cell: its type word.
constexpr long kMinCellSize = 2;

}  // namespace

Ze_RecordHandler Ze_Record::_ZeRecordHandler;
const Ze_Record Ze_Record::_ZeNullRecord;

// ---- handler

// The handler lives in static storage, so threads may keep stocks of its
// pool's slots: a dataset load makes a record per row.
Ze_RecordHandler::Ze_RecordHandler()
    : Ze_ListObjHandler("Ze_Record", static_cast<int>(sizeof(Ze_Record)), kRecordsPerChunk) {
    GetPool()->UseThreadStocks();
}

void* Ze_RecordHandler::_InitItem(void* memory) {
    return new (memory) Ze_Record();
}

void Ze_RecordHandler::_FreeItem(void* element) {
    Ze_Record::FreeWithMemory(static_cast<Ze_Record*>(element));
}

void Ze_RecordHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_Record*>(dst)->Assign(static_cast<const Ze_Record*>(src));
}

int Ze_RecordHandler::_CompareItem(const void* element, const void* key) {
    return element == key ? 0 : -1;
}

// ---- record

Ze_Record::Ze_Record(int n) {
    if (n > 0)
        AllocItems(n);
}

Ze_Record::Ze_Record(const Ze_Record& other) noexcept
    : Ze_VariantList(other), flags(other.flags), orgIdx(other.orgIdx) {}

Ze_Record& Ze_Record::operator=(const Ze_Record& other) {
    Ze_VariantList::operator=(other);
    flags = other.flags;
    orgIdx = other.orgIdx;
    return *this;
}

void Ze_Record::Clear() {
    Ze_VariantList::Clear();
    flags = ZE_ROW_NORMAL;
    orgIdx = -1;
}

void Ze_Record::Assign(const Ze_Record* other) {
    if (other == this)
        return;
    Clear();
    if (other != nullptr)
        *this = *other;
}

int Ze_Record::SetColumn(int i, const Ze_Variant* v) {
    if (i < 0)
        return -1;
    return Set(i, v, 1) < 0 ? -1 : 0;
}

int Ze_Record::Save(Ze_Buffer& out, int type, unsigned /*codePage*/) const {
    using namespace ze_stream;
    const int n = Count();
    if (n > kMaxCount16 || orgIdx < -1 || orgIdx > ZE_RECORD_MAX_ORGIDX)
        return kBadInput;
    const unsigned typeWord = type == -1 ? (flags & 0xFFFFu) : (static_cast<unsigned>(type) & 0xFFFFu);
    const unsigned orgWord = orgIdx < 0 ? kNoOrgIdx : static_cast<unsigned>(orgIdx);
    const long start = out.GetLength();
    bool ok = Reserve(out, kRecordHeadSize + 16L * n) && PutU16(out, static_cast<unsigned>(n)) &&
              PutU16(out, typeWord) && PutU16(out, orgWord);
    for (int i = 0; ok && i < n; ++i) {
        const Ze_Variant* cell = GetItem(i);
        ok = (cell != nullptr ? cell : &Ze_Variant::_ZeNullVariant)->Save(out, 0) >= 0;
    }
    if (!ok) {
        Truncate(out, start);
        return kBadInput;
    }
    return static_cast<int>(out.GetLength());
}

int Ze_Record::Load(const Ze_Buffer& in, int pos, unsigned /*codePage*/) {
    using namespace ze_stream;
    Clear();
    ByteReader reader(in, pos);
    unsigned n = 0, typeWord = 0, orgWord = 0;
    if (!reader.U16(n) || !reader.U16(typeWord) || !reader.U16(orgWord))
        return kBadInput;
    // Every cell takes at least its type word: refuse a count the input
    // cannot hold before making room for it.
    if (static_cast<long>(n) * kMinCellSize > reader.Remaining())
        return kBadInput;
    flags = typeWord;
    orgIdx = orgWord == kNoOrgIdx ? -1 : static_cast<int>(orgWord);
    if (n > 0)
        AllocItems(static_cast<int>(n));
    for (unsigned i = 0; i < n; ++i) {
        unsigned cellType = 0;
        if (!reader.U16(cellType)) {
            Clear();
            return kBadInput;
        }
        if (cellType == ZE_VT_EMPTY)
            continue;
        Ze_Variant* cell = Ze_VariantList::GetSafeItem(static_cast<int>(i), 0);
        const int next = cell != nullptr ? cell->Load(static_cast<unsigned short>(cellType), in, reader.Pos(), 0) : -1;
        if (next < 0) {
            Clear();
            return next;
        }
        reader.Seek(next);
    }
    return reader.Pos();
}

void Ze_Record::InitWithMemory(Ze_Record* p) {
    if (p != nullptr)
        new (p) Ze_Record();
}

void Ze_Record::FreeWithMemory(Ze_Record* p) {
    if (p != nullptr)
        p->~Ze_Record();
}
