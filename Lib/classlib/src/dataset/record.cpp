// Dataset records: cells with a row type, flags and an original index, the
// element handler, and writing the record form (record_load.cpp reads it).
#include <new>

#include "dataset/record_form.h"
#include "dataset/stream_bytes.h"
#include "ze_record.h"

namespace {

constexpr int kRecordsPerChunk = 128;

}  // namespace

Ze_RecordHandler Ze_Record::_ZeRecordHandler;
const Ze_Record Ze_Record::_ZeNullRecord;

// ---- handler

// The handler lives in static storage, so threads may keep stocks of its
// pool's slots: a dataset load makes a record per row. _InitItem builds
// the whole record, so its slots need no clearing.
Ze_RecordHandler::Ze_RecordHandler()
    : Ze_ListObjHandler("Ze_Record", static_cast<int>(sizeof(Ze_Record)), kRecordsPerChunk) {
    GetPool()->UseThreadStocks();
    GetPool()->BuildsElementsWhole();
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
    : Ze_VariantList(other), flags(other.flags), orgIdx(other.orgIdx), serial(other.serial) {}

Ze_Record& Ze_Record::operator=(const Ze_Record& other) {
    Ze_VariantList::operator=(other);
    flags = other.flags;
    orgIdx = other.orgIdx;
    serial = other.serial;
    return *this;
}

void Ze_Record::Clear() {
    Ze_VariantList::Clear();
    flags = ZE_ROW_NORMAL;
    orgIdx = -1;
    serial = 0;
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
    const unsigned orgWord = orgIdx < 0 ? ze_record_form::kNoOrgIdx : static_cast<unsigned>(orgIdx);
    const long start = out.GetLength();
    bool ok = Reserve(out, ze_record_form::kHeadSize + 16L * n) && PutU16(out, static_cast<unsigned>(n)) &&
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

void Ze_Record::InitWithMemory(Ze_Record* p) {
    if (p != nullptr)
        new (p) Ze_Record();
}

void Ze_Record::FreeWithMemory(Ze_Record* p) {
    if (p != nullptr)
        p->~Ze_Record();
}
