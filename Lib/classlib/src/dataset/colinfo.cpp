// Column definitions and their element handler.
#include <new>

#include "ze_colinfo.h"
#include "ze_text.h"

namespace {

constexpr int kColumnsPerChunk = 64;

}  // namespace

Ze_ColInfoHandler Ze_ColInfo::_ZeColInfoHandler;
// GetItemNN hands out a reference to this one shared column when an index holds nothing, which is
// why it is const.
const Ze_ColInfo Ze_ColInfo::_ZeNullColInfo;

// ---- handler

Ze_ColInfoHandler::Ze_ColInfoHandler()
    : Ze_ListObjHandler("Ze_ColInfo", static_cast<int>(sizeof(Ze_ColInfo)), kColumnsPerChunk) {}

void* Ze_ColInfoHandler::_InitItem(void* memory) {
    return new (memory) Ze_ColInfo();
}

// Runs the destructor only; the bytes that _InitItem constructed into stay with whoever supplied
// them.
void Ze_ColInfoHandler::_FreeItem(void* element) {
    Ze_ColInfo::FreeWithMemory(static_cast<Ze_ColInfo*>(element));
}

void Ze_ColInfoHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_ColInfo*>(dst)->Set(*static_cast<const Ze_ColInfo*>(src));
}

// Only the ids are compared, unlike Compare below, so a key needs nothing but its id filled in.
int Ze_ColInfoHandler::_CompareItem(const void* element, const void* key) {
    return ze_stricmpW(static_cast<const Ze_ColInfo*>(element)->id, static_cast<const Ze_ColInfo*>(key)->id);
}

// ---- column

Ze_ColInfo& Ze_ColInfo::operator=(const Ze_ColInfo& other) {
    if (&other != this) {
        id = other.id;
        type = other.type;
        size = other.size;
        summ = other.summ;
        orgIdx = other.orgIdx;
        text = other.text;
    }
    return *this;
}

void Ze_ColInfo::Clear() {
    *this = Ze_ColInfo();
}

// The id decides first, then type, then size; summ, orgIdx and text never count. With equal id and
// type, sizes 10 and 4 give 6, so callers may rely on the sign but not on -1 or 1.
int Ze_ColInfo::Compare(const Ze_ColInfo& other) const {
    const int byId = ze_stricmpW(id, other.id);
    if (byId != 0)
        return byId;
    if (type != other.type)
        return type - other.type;
    return size - other.size;
}

int Ze_ColInfo::Compare(const char16_t* other) const {
    return ze_stricmpW(id, other);
}

void Ze_ColInfo::InitWithMemory(Ze_ColInfo* p) {
    if (p != nullptr)
        new (p) Ze_ColInfo();
}

void Ze_ColInfo::FreeWithMemory(Ze_ColInfo* p) {
    if (p != nullptr)
        p->~Ze_ColInfo();
}
