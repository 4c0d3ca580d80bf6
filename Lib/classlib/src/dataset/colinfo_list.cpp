// The column list: lookup by id or original index, type keywords, and the
// binary form.
#include <vector>

#include "dataset/stream_bytes.h"
#include "ze_colinfo.h"
#include "ze_text.h"

namespace {

constexpr unsigned kColListMagic = 0xFF08;
constexpr unsigned kColListVersion = 2000;

struct TypeKeyword {
    int code;
    const char16_t* keyword;
    // With 3 for INT, a keyword such as "INTEGER" still matches, while DECIMAL needs all 7
    // characters.
    int compared;  // leading characters that decide
};

// GetTypeNo and GetTypeStr both scan from the top and take the first hit, so a new row must not
// share its compared characters with an earlier one.
constexpr TypeKeyword kTypeKeywords[] = {
    {ZE_COL_STRING, u"STRING", 5},     {ZE_COL_INT, u"INT", 3},   {ZE_COL_DECIMAL, u"DECIMAL", 7},
    {ZE_COL_CURRENCY, u"CURRENCY", 8}, {ZE_COL_DATE, u"DATE", 4}, {ZE_COL_CHAR, u"CHAR", 4},
    {ZE_COL_URL, u"URL", 3},           {ZE_COL_BLOB, u"BLOB", 4},
};

}  // namespace

Ze_ColList::Ze_ColList() : Ze_ObjList(&Ze_ColInfo::_ZeColInfoHandler, 1) {}

Ze_ColList::Ze_ColList(int sorted) : Ze_ObjList(&Ze_ColInfo::_ZeColInfoHandler, sorted) {}

Ze_ColList::Ze_ColList(const Ze_ColList& other) = default;

Ze_ColList& Ze_ColList::operator=(const Ze_ColList& other) {
    AssignList(other);
    return *this;
}

Ze_ColList::~Ze_ColList() = default;

const Ze_ColInfo* Ze_ColList::GetItem(int i) const {
    return static_cast<const Ze_ColInfo*>(Ze_ObjList::GetItem(i));
}

const Ze_ColInfo& Ze_ColList::GetItemNN(int i) const {
    const Ze_ColInfo* column = GetItem(i);
    return column != nullptr ? *column : Ze_ColInfo::_ZeNullColInfo;
}

// A linear scan, because a column's place in the list need not equal its original index. The first
// match wins when several columns carry the same orgIdx; null means none does.
const Ze_ColInfo* Ze_ColList::GetItemByOrgIdx(int orgIdx) const {
    for (int i = 0; i < Count(); ++i) {
        const Ze_ColInfo* column = GetItem(i);
        if (column != nullptr && column->orgIdx == orgIdx)
            return column;
    }
    return nullptr;
}

Ze_ColInfo* Ze_ColList::GetSafeItem(int i) {
    return static_cast<Ze_ColInfo*>(Ze_ObjList::GetSafeItem(i, 0));
}

// Searches with a temporary column that carries only the id, which is enough because the handler's
// _CompareItem looks at nothing else. A null id gives -1.
int Ze_ColList::FindId(const char16_t* id) const {
    if (id == nullptr)
        return -1;
    const Ze_ColInfo key{Ze_WString(id)};
    return FindItem(&key);
}

int Ze_ColList::Set(int i, const Ze_ColInfo& column) {
    return Ze_ObjList::Set(i, &column, 0);
}

int Ze_ColList::SetLink(int i, const Ze_ColInfo* column) {
    return Ze_ObjList::SetLink(i, const_cast<Ze_ColInfo*>(column), 0);
}

int Ze_ColList::Add(const Ze_ColInfo* column) {
    int added = 0;
    return Add(column, added);
}

// Whether the list grew is read from Count before and after the call, since the returned index
// alone does not say so. A null column returns -1 with added at 0.
int Ze_ColList::Add(const Ze_ColInfo* column, int& added) {
    added = 0;
    if (column == nullptr)
        return -1;
    const int before = Count();
    const int index = Ze_ObjList::Add(column);
    added = Count() > before ? 1 : 0;
    return index;
}

int Ze_ColList::AddLink(const Ze_ColInfo* column) {
    int added = 0;
    return AddLink(column, added);
}

int Ze_ColList::AddLink(const Ze_ColInfo* column, int& added) {
    added = 0;
    if (column == nullptr)
        return -1;
    const int before = Count();
    const int index = Ze_ObjList::AddLink(const_cast<Ze_ColInfo*>(column));
    added = Count() > before ? 1 : 0;
    return index;
}

// A null source returns 0 and leaves this list as it was; it does not empty it.
int Ze_ColList::Assign(const Ze_ColList* other) {
    return other == nullptr ? 0 : AssignList(*other);
}

int Ze_ColList::Append(const Ze_ColList* other) {
    return other == nullptr ? 0 : AppendList(*other);
}

// Null and unknown keywords both fall back to the string type, so the caller cannot tell them from
// a real "STRING".
int Ze_ColList::GetTypeNo(const char16_t* keyword) {
    if (keyword == nullptr)
        return ZE_COL_STRING;
    for (const TypeKeyword& row : kTypeKeywords)
        if (ze_strnicmpW(keyword, row.keyword, row.compared) == 0)
            return row.code;
    return ZE_COL_STRING;
}

const char16_t* Ze_ColList::GetTypeStr(int type) {
    for (const TypeKeyword& row : kTypeKeywords)
        if (row.code == type)
            return row.keyword;
    return u"STRING";
}

// ---- binary form

int Ze_ColList::Save(Ze_Buffer& out, unsigned codePage) const {
    using namespace ze_stream;
    const int count = Count();
    // The count is stored in 16 bits, so a longer list is refused before anything is written.
    if (count > kMaxCount16)
        return kBadInput;
    // The first column (list order) of each original index.
    std::vector<const Ze_ColInfo*> byOrgIdx(static_cast<std::size_t>(count), nullptr);
    // Entries are written by original index, not list order. Three columns with orgIdx 2, 0 and 0
    // fill slot 2 with the first and slot 0 with the second, and leave slot 1 null. The range test
    // also keeps the vector access within bounds.
    for (int i = 0; i < count; ++i) {
        const Ze_ColInfo* column = GetItem(i);
        if (column != nullptr && column->orgIdx >= 0 && column->orgIdx < count &&
            byOrgIdx[static_cast<std::size_t>(column->orgIdx)] == nullptr)
            byOrgIdx[static_cast<std::size_t>(column->orgIdx)] = column;
    }
    // Remembered so that a failure halfway can cut the buffer back to what the caller passed in.
    const long start = out.GetLength();
    bool ok = PutU16(out, kColListMagic) && PutU16(out, kColListVersion) && PutU16(out, static_cast<unsigned>(count));
    for (const Ze_ColInfo* column : byOrgIdx) {
        if (!ok)
            break;
        // An empty id, type 0 and size 0 hold the place of an unused index, so that later entries
        // keep their positions.
        if (column == nullptr)
            ok = PutU16(out, 0) && PutU16(out, 0) && PutU16(out, 0);
        else
            ok = PutText16(out, column->id, codePage) && PutU16(out, static_cast<unsigned short>(column->type)) &&
                 PutU16(out, static_cast<unsigned short>(column->size));
    }
    if (!ok) {
        Truncate(out, start);
        return kBadInput;
    }
    // The length of the whole buffer, including what it held before this call, not the bytes added
    // here.
    return static_cast<int>(out.GetLength());
}

int Ze_ColList::Load(const Ze_Buffer& in, int pos, unsigned codePage) {
    using namespace ze_stream;
    // Emptied before the head is checked, so refused input leaves an empty list rather than the
    // old columns.
    Clear();
    ByteReader reader(in, pos);
    unsigned magic = 0, version = 0, count = 0;
    if (!reader.U16(magic) || magic != kColListMagic || !reader.U16(version) || !reader.U16(count))
        return kBadInput;
    for (unsigned i = 0; i < count; ++i) {
        Ze_ColInfo column;
        unsigned type = 0, size = 0;
        if (!reader.Text16(column.id, codePage) || !reader.U16(type) || !reader.U16(size)) {
            Clear();
            return kBadInput;
        }
        if (column.id.IsEmpty())
            continue;  // the entry of an original index no column held
        column.type = static_cast<short>(type);
        // The cast restores the sign that Save passed through an unsigned word: -1 is written as
        // 65535 and becomes -1 again.
        column.size = static_cast<short>(size);
        // The position in the stream is the original index, and skipped entries use up a number
        // too: ids "A", "" and "B" load as A with 0 and B with 2.
        column.orgIdx = static_cast<int>(i);
        Add(&column);
    }
    return reader.Pos();
}
